#pragma once
// The sprite the three pet-shark games share: a sheet of equally wide frames side by side, a frame
// animation, and nine movement kinds that move the sprite inside its owner game's playfield and cut it
// at the playfield's edges. The owner is a plain description of the game (which game, its playfield and
// the pointer the window manager stored last); a kind that belongs to another game does nothing.
// Pictures come from "pic\BolkGame.mrg" through a cache the game owns, so forty bombs share one sheet.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/uipaint.h"

class Tzor_Mem8bit;
class Tzor_MrgFile;

enum class SharkOwnerKind : uint8_t { None, Training, Feeding, Race };

// The owner game as its sprites see it.
struct SharkField {
    SharkOwnerKind kind = SharkOwnerKind::None;
    int32_t L = 0, T = 0, R = 0, B = 0;
    // The pointer as the window manager stored it at the last move, in screen coordinates.
    int32_t pointerX = 0, pointerY = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= L && x < R && y >= T && y < B; }
};

// The shark games' pictures, read once each from the table games' archive.
class SharkSheets {
public:
    SharkSheets();
    ~SharkSheets();
    SharkSheets(const SharkSheets&) = delete;
    SharkSheets& operator=(const SharkSheets&) = delete;
    // An entry that is not there gives an empty picture, which draws nothing.
    std::shared_ptr<const Tzor_Mem8bit> Get(std::string_view entry);
    Tzor_MrgFile& Archive() { return *archive_; }

private:
    std::unique_ptr<Tzor_MrgFile> archive_;
    std::map<std::string, std::shared_ptr<const Tzor_Mem8bit>, std::less<>> cache_;
};

// Whether a corner of the w x h rectangle at (x, y) lies in the area: how the shark games test a touch.
bool SharkCornerIn(const UiRect& area, int32_t x, int32_t y, int32_t w, int32_t h);
// Draws a whole keyed picture (nothing for a missing or empty one).
void SharkDrawPicture(const Tzor_Mem8bit* picture, int32_t x, int32_t y);
// A truncated product that stays inside the int32 range (NaN gives 0).
int32_t SharkTrunc(double v);

class TBolk_GameUnit;
// Whether a w x h rectangle at (x, y) would touch one of the visible sprites units[1..last] other than
// units[slot] (w and h are that slot's current size).
template <class Units>
bool SharkOverlapsAny(const Units& units, int32_t last, int32_t slot, int32_t x, int32_t y);

class TBolk_GameUnit {
public:
    // `sheets` may be null (a sprite without a picture); an empty name loads nothing.
    TBolk_GameUnit(SharkSheets* sheets, std::string_view picture, int32_t frameCount, const SharkField* owner);

    void Setup(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, uint8_t kind);
    void Launch(int32_t x, int32_t y, int32_t speed);
    void SpawnAs(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, std::string_view picture);
    // One animation and movement step.
    void Update();
    void Draw() const;

    std::shared_ptr<const Tzor_Mem8bit> Picture;
    // The second copy of a looping strip draws the same picture again.
    bool Picture2 = false;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    int32_t Speed = 0;
    int32_t StepFactor = 0;
    double RealSpeed = 0;
    int32_t X2 = 0;
    uint8_t Kind = 0;
    uint8_t Visible = 0;
    uint8_t Frozen = 0;
    UiRect SrcRect, SrcRect2;
    const SharkField* Owner = nullptr;
    uint8_t FrameCount = 1;
    uint8_t Frame = 0;
    uint32_t LastFrameTime = 0;
    uint32_t FrameInterval = 300;
    uint32_t LastStepTime = 0;
    int32_t CentreX = 0, CentreY = 0;
    int32_t TargetX = 0, TargetY = 0;
    uint8_t Tag = 0;

private:
    void MoveStrip(const SharkField& f);
    void MoveSlideRight(const SharkField& f);
    void MoveFollow(const SharkField& f);
    void MoveFall(const SharkField& f);
    void MoveSideways(const SharkField& f);
    void MoveRacer(const SharkField& f, uint32_t now);
    void MoveJump(const SharkField& f, uint32_t now);
    // The pointer step of kinds 3 and 5; false when the target is reached.
    bool StepTowardTarget();
    void DrawSlice(int32_t x, int32_t y, const UiRect& src) const;

    SharkSheets* sheets_ = nullptr;
};

// The shark sheet of a colour byte; a colour outside 1..4 takes the black sheet.
std::string_view SharkSheetOfColour(int32_t colour);
// Sends [159] + payload (the shark games' requests).
void SendSharkGame(std::initializer_list<uint8_t> payload);

template <class Units>
bool SharkOverlapsAny(const Units& units, int32_t last, int32_t slot, int32_t x, int32_t y) {
    const TBolk_GameUnit& me = *units[static_cast<size_t>(slot)];
    for (int32_t j = 1; j <= last; ++j) {
        const TBolk_GameUnit& o = *units[static_cast<size_t>(j)];
        if (j != slot && o.Visible && SharkCornerIn({o.X, o.Y, o.X + o.Width, o.Y + o.Height}, x, y, me.Width, me.Height))
            return true;
    }
    return false;
}
