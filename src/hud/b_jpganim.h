#pragma once
// The cut-scene window: one of two fixed animations of 240 × 180 JPEG frames from "pic\smlanti.mrg", each
// shown for its own time inside a framed window. While it plays it holds the focus and the modal state;
// after the last frame it calls the callback its opener left and closes itself. At most one plays.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/zor_graph.h"
#include "media/zor_jil.h"
#include "ui/zor_menu.h"

class Tzor_MrgFile;

class TB_JPGAnim : public Tzor_Form {
public:
    static constexpr int32_t FrameWidth = 240, FrameHeight = 180;
    static constexpr int32_t WindowLeft = 273, WindowTop = 130, WindowWidth = 254, WindowHeight = 194;

    explicit TB_JPGAnim(uint8_t aKind);
    ~TB_JPGAnim() override;

    // Makes, registers and shows the instance when there is none (opening again keeps its frame), then
    // gives it the focus and the modal state. Openers set `finished` right after.
    static TB_JPGAnim& Open(uint8_t aKind);
    // Ends the modal state and queues the window to be freed; no instance from then on.
    static void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // One frame on when the shown frame's time is over (never more than one), by the frame tick.
    void Step();
    void Step(uint32_t now);

    // The entry names of a kind in play order, the option frames by the simplified-glyph option.
    static std::vector<std::string> FrameNames(uint8_t aKind, bool simplified);
    // How long a frame stays once the frame index (0-based) is reached, given the delay until then.
    static uint32_t DelayAt(uint8_t aKind, int32_t index, uint32_t current);

    std::vector<int32_t> frameEntries;
    int32_t frameIndex = 0;
    uint32_t frameTick = 0;
    uint32_t frameDelay = 0;
    uint8_t kind = 0;
    std::function<void()> finished;
    Tzor_PlainPic framePicture;

private:
    void ShowFrame();
    std::unique_ptr<Tzor_MrgFile> archive_;
    TIJL_JpgToBmp decoder_;
    std::vector<uint8_t> decodeBuffer_;
    Tzor_Mem8bit background_;
    bool missingLogged_ = false;
};
