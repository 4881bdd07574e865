#pragma once
// Fixed animations drawn on the battlefield beside the scripted effects: the joint-skill light, the
// special-skill banner over a fighter, and a named picture of the effect archives. All draw additively,
// keyed, onto the scene picture.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/stopwatch.h"
#include "media/mmxutil.h"
// Complete here: every file that holds an animation frees its picture.
#include "media/zor_graph.h"

class Tzor_PlainPic;
struct StatusShow;

// The picture effects and banners draw onto (the scene frame unless a hook says otherwise).
Tzor_PlainPic* KfScenePicture();

class TRALD_CooperateLight {
public:
    TRALD_CooperateLight();
    ~TRALD_CooperateLight();
    // Kinds 0 and 1 end by themselves, kind 2 loops; other kinds leave the light as it was.
    void Start(uint8_t kind);
    // Loads the kind's picture and restarts the frame stopwatch without showing the light; a light made
    // ahead of its first start stays idle until Start.
    void LoadPicture(uint8_t kind);
    void Draw();
    // The scene's per-frame step: draws the global light and frees it once it has ended, after its
    // draw has returned.
    static void DrawCurrent();

    std::unique_ptr<Tzor_Mem8bit> Picture;
    std::unique_ptr<TquenTime> Watch;
    uint8_t Frame = 0;
    PicRect SourceRect{};
    bool Active = false;
    bool Ended = false;  // a one-shot kind has played out; the global goes at the end of the frame step
    int32_t X = 0, Y = 0;
    uint8_t Kind = 0;
};

class TMyImage1 {
public:
    // Searches the manager's picture archives (KongFu2, 9, 8 … 3, KongFu) for the name.
    explicit TMyImage1(std::string_view name);
    ~TMyImage1();
    PicRect SourceRect{};
    std::unique_ptr<Tzor_Mem8bit> Picture;  // null when no archive holds the name
};

class TRALD_PureShow {
public:
    TRALD_PureShow();
    ~TRALD_PureShow();
    // Draws the banner of the fighter with `fighterId` at (x, y) from its status bytes, mode 2 the special
    // skill, mode 3 the inner art; a banner that has played clears the bytes it showed.
    void ShowStatus(int32_t mode, int32_t x, int32_t y, int32_t fighterId, uint8_t& specialStatus,
                    uint8_t& specialStatus2, uint8_t& innerStatus);
    // Frees the global banner player.
    static void Release();
    static void StatusText(uint8_t code, std::string& text);
    static std::string InnerArtText(uint8_t code);

    TquenTime Watch;
    TMyImage1 Image;

private:
    void Advance(StatusShow& e);
};
