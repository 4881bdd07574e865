#pragma once
// One loaded skill effect: the page script of an effect entry (or one built for a self-created art),
// the pictures its sprites use, and the state of the run in progress. The martial-arts manager owns
// the handles and plays them once per frame.
//
// Every read of the script is checked: points past a path's end, pages past the last and picture slots
// past the picture list are skipped, never read.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/stopwatch.h"
#include "martial/kf_effect_cache.h"

class Tzor_MrgFile;

struct KFSprite {
    static constexpr size_t Bytes = 75;
    int16_t XOffset = 0, YOffset = 0;
    uint8_t NeedsPicture = 0;
    std::string Name;  // at most 50 bytes
    uint16_t PictureSlot = 0;
    uint8_t Reserved = 0;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TPageData {
    std::vector<KFSprite> Sprites;
    std::vector<std::string> Extras;  // the 77-byte extra records, kept as read
    uint8_t ResolvedCount = 0;
};

struct TFileType {
    uint8_t LastPage = 0;
    std::vector<TPageData> Pages;
    int16_t Speed = -1;
    uint8_t EffectType = 0;
    std::string Sound1, Sound2;  // at most 60 bytes
    int16_t Sound1Page = -1, Sound2Page = -1;
    std::array<uint8_t, 2> Reserved{};
    uint8_t LoopPage = 0;
};

// A picture an effect uses (number 0: none, its sprites are skipped).
using KFPicture = PictureRef;

class TQuen_KFHandle {
public:
    static constexpr int32_t LookupPairs = 100;
    static constexpr int32_t StepLength = 70;
    static constexpr int32_t PageCap = 79;

    TQuen_KFHandle();
    ~TQuen_KFHandle();

    // Reads an effect entry; false when it is cut short (the whole pages before the cut are kept and
    // logged). Resolves the pictures either way.
    bool LoadScript(Tzor_MrgFile& archive, int32_t entry, std::string_view name);
    // The same from the entry's bytes (tests and fuzzing; pictures are resolved by the caller).
    bool ParseScript(std::string_view entry, std::string_view name);
    // A self-created art from its four layer names, effect type and sound name.
    void BuildSelfCreated(const std::array<std::string, 4>& layers, uint8_t type, const std::string& sound);
    void ResolvePictures();
    int32_t LookupPicture(int32_t slot, std::string_view name);
    bool AdvanceFrame();
    bool DrawPage(int32_t x, int32_t y, int32_t targetX, int32_t targetY);
    void StepTowards(int32_t& walkX, int32_t& walkY, int32_t targetX, int32_t targetY);
    bool Play(int32_t casterX, int32_t casterY, int32_t targetX, int32_t targetY);
    // The same frame drawn as a plain keyed copy: every sprite shown whatever the light-effects switch,
    // the opening always at the caster, the spreading types always in groups of six.
    bool PlayPlain(int32_t casterX, int32_t casterY, int32_t targetX, int32_t targetY);
    bool DrawPagePlain(int32_t x, int32_t y);
    void AddVerticalPoints();
    void ResetRun();

    // The page count of a self-created layer name (1001..1080: 6, 1081..1208: 12, else 0).
    static int32_t LayerFrames(const std::string& name);

    std::array<uint8_t, 3> HeaderBytes{};
    std::array<std::array<int32_t, 2>, LookupPairs> PictureLookup{};  // slot, number
    int32_t PictureLookupNext = 0;
    std::vector<KFPicture> Pictures;
    TFileType Script;
    std::vector<int32_t> PathX, PathY;
    TquenTime PageWatch, SpareWatch;
    int32_t PageTimeBase = 15;
    int32_t CasterX = 0, CasterY = 0;
    int32_t WalkX = 0, WalkY = 0;
    int32_t BaseX = 0, BaseY = 0;
    int32_t Steps = 0;
    int32_t MirrorPhase = 0;
    float Distance = 0;
    int32_t DistanceWhole = 0;
    bool NeedsPath = true;
    int32_t PathIndex = 0;
    bool AlwaysShown = false;
    bool SoundOnceDone = false, PageSoundDone = false;
    bool InOpening = true;
    int32_t TotalPages = 0;
    int32_t Page = 0;

private:
    const TPageData* PageAt(int32_t page) const;
    void BuildPath(int32_t casterX, int32_t casterY, int32_t targetX, int32_t targetY);
    // Draws the sprites of the current page; false when one lay off the screen area.
    bool DrawSprites(int32_t x, int32_t y);
    void DrawSpritesPlain(int32_t x, int32_t y);
    void PageSounds(bool wholly);
    bool PathPoint(size_t i, int32_t& x, int32_t& y) const;
    // The draws of one frame along the path: groups of m points from index m × PathIndex.
    bool DrawGroups(int32_t casterX, int32_t casterY, int32_t targetX, int32_t targetY, int32_t m);
    // The travelling phase of one frame.
    bool Travel(int32_t casterX, int32_t casterY, int32_t targetX, int32_t targetY);
    // The draw of one page in the run being played: additive, or plain during PlayPlain.
    bool DrawRunPage(int32_t x, int32_t y, int32_t targetX, int32_t targetY);

    bool plainRun_ = false;
};
