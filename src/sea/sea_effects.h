#pragma once
// The small animated things of a sea battle and a sea-base siege: impact fires (muzzle flashes, blasts,
// splashes, debris, snow bursts), the looping fires on a damaged ship's deck, the
// filling timer bar and the number that jumps above a facility when its strength changes. None of them
// owns itself: the ship manager, the ammunition and the windows that show them make, step, draw and free
// them. Times are the frame clock's milliseconds (FrameTick); the fires and numbers are drawn into the
// scene picture relative to the map view. Objects of one picture entry share its decoded picture while
// any of them lives: a thousand burning blasts hold one copy of each strip, not a thousand.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/hook.h"
#include "media/mmxutil.h"

class Tzor_MrgFile;
class Tzor_Mem8bit;
class Tzor_MemSur;
class Tzor_PlainPic;
namespace platform {
class Surface;
}

// A one-shot impact effect. Its frames lie one under another in one picture.
class TDask_AmmuFire {
public:
    // Frame size, frame count, picture entry and archive of each fire type.
    struct TypeInfo {
        int16_t width, height;
        uint8_t frames;
        const char* entry;
        // 0: the ship manager's pic\DaskShip.mrg, 1: its pic\DaskShip01.mrg, 2: pic\ItemNpc1.mrg (opened
        // for the load and closed again), 3: pic\DaskShip.mrg opened for the load.
        uint8_t archive;
    };
    // The row of a type, null for a type outside 1..12 and 14..16.
    static const TypeInfo* Info(uint8_t type);

    // Types 1..10 read their frames from the ship manager's two open archives (shipArchive for
    // DaskShip.mrg, shipArchive01 for DaskShip01.mrg); the others open theirs for the load. A type
    // outside the table raises RangeError, a missing archive or picture entry GeneralError: nothing is
    // made. A null archive (a manager made without its pictures) leaves the fire without a picture: it
    // runs its frames and draws nothing.
    TDask_AmmuFire(uint8_t type, Tzor_MrgFile* shipArchive, Tzor_MrgFile* shipArchive01);
    ~TDask_AmmuFire();
    TDask_AmmuFire(const TDask_AmmuFire&) = delete;
    TDask_AmmuFire& operator=(const TDask_AmmuFire&) = delete;

    // Advances the frames on the frame clock (nothing once finished). Types 7 and 8 throw eight small
    // splashes into the ship manager's fire slots as they end; types 1..10 attached to a ship follow it.
    void Step();
    // Step, then (unless finished) the frame added onto the target at the view-relative position,
    // clipped to the 800 x 490 above the bottom panel.
    void DrawOnSurface(Tzor_PlainPic& target, int32_t viewX, int32_t viewY);
    // Step, then (unless finished) the frame added into the scene picture.
    void DrawToScene(int32_t viewX, int32_t viewY);
    void DrawToSceneLayer2(int32_t viewX, int32_t viewY) { DrawToScene(viewX, viewY); }
    // The current frame's rectangle in the picture.
    PicRect FrameRect() const;

    uint8_t FireType = 0;
    uint32_t Id = 0;
    int32_t PosX = 0, PosY = 0;
    int16_t FrameWidth = 0, FrameHeight = 0;
    uint32_t FrameTime = 0;
    uint32_t PulseTime = 0;
    uint8_t Frame = 0;
    uint8_t Pulse = 0;
    uint8_t LastFrame = 0;
    std::shared_ptr<const Tzor_Mem8bit> Picture;
    uint8_t Finished = 0;
    int32_t AttachIndex = -1;
    int32_t EquipRow = -1;
    int32_t OffsetX = 0, OffsetY = 0;
    uint8_t FollowsNpcShip = 0;

private:
    void ThrowSplashes();
    void FollowShip();
    void DrawInto(Tzor_PlainPic& target, int32_t x, int32_t y);
};

// A fire burning on a damaged ship: it loops through its last frames and never finishes by itself.
class TDask_BoatFire {
public:
    // Type 1: "Ammu02", 230 x 210, 13 frames, loops 12 -> 4; type 2: "Ammu03", 250 x 210, 17 frames,
    // loops 16 -> 8; both from pic\DaskShip.mrg (the ship manager's archive). Another type raises
    // RangeError, a missing entry GeneralError; a null archive leaves it without a picture.
    TDask_BoatFire(uint8_t type, Tzor_MrgFile* shipArchive);
    ~TDask_BoatFire();
    TDask_BoatFire(const TDask_BoatFire&) = delete;
    TDask_BoatFire& operator=(const TDask_BoatFire&) = delete;

    uint8_t LoopFrame() const { return FireType == 1 ? 4 : 8; }
    void Step();
    // Step, the frame added into the scene picture, then the glow.
    void Draw(int32_t viewX, int32_t viewY, const Tzor_MemSur* glow0, const Tzor_MemSur* glow1);
    // The glow picture Glow (of the two) merged into the scene picture by per-pixel maximum, its top-left
    // at (PosX - viewX, PosY - viewY + 50), clipped to the 800 x 600 screen.
    void DrawGlow(int32_t viewX, int32_t viewY, const Tzor_MemSur* glow0, const Tzor_MemSur* glow1) const;

    uint8_t FireType = 0;
    uint32_t Id = 0;
    int32_t PosX = 0, PosY = 0;
    int16_t FrameWidth = 0, FrameHeight = 0;
    uint32_t FrameTime = 0, GlowTime = 0;
    uint8_t Frame = 0;
    uint8_t Glow = 0;
    uint8_t LastFrame = 0;
    std::shared_ptr<const Tzor_Mem8bit> Picture;
    uint8_t Finished = 0;
};

// A bar that fills over a number of seconds: style 3 a worker place's job of the shipyard, style 4 the
// ship control panel's gun loading. Its owner draws it with its own pictures.
class TDask_TimeBar {
public:
    struct Rect {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    // A duration of 0 or less gives a bar that is full at once.
    void Start(uint8_t style, const Rect& barRect, int16_t duration, uint16_t fillColour, uint16_t frameColour, const Rect& frameRect);
    // Advances the fill to the frame clock (Done once full).
    void Advance();
    int32_t FillWidth() const { return FillRect.right - FillRect.left; }

    uint16_t FillColour = 0, FrameColour = 0;
    Rect FrameRect, FillRect, RestRect, BarRect;
    uint32_t StartTime = 0, Elapsed = 0;
    int16_t Duration = 0;
    uint8_t Style = 0;
    int32_t FullWidth = 0;
    int32_t Step = 0;
    int32_t FillStart = 0;
    double Rate = 0;
    uint8_t Done = 0;
};

// One digit of a jumping number: its 15 x 15 cell of the "613" picture of pic\FlashPic02.mrg.
class TWemo_SingleNumJump {
public:
    TWemo_SingleNumJump();
    ~TWemo_SingleNumJump();
    TWemo_SingleNumJump(const TWemo_SingleNumJump&) = delete;
    TWemo_SingleNumJump& operator=(const TWemo_SingleNumJump&) = delete;

    void SetDigit(uint8_t digit);
    // Drawn lifted by the jump table at its step, then one step on (up to the last).
    void Draw(int32_t viewX, int32_t viewY, bool pictureDigits, char glyph);

    int32_t PosX = 0, PosY = 0;
    std::shared_ptr<const Tzor_Mem8bit> Picture;
    PicRect SourceRect;
    int32_t JumpStep = 0;
};

// A number that jumps up above a sea-base facility when its strength changes, shown for 2000 ms after
// its first draw. Reusable: each Show restarts it.
class TWemo_HitNumJump {
public:
    static constexpr int32_t DigitSlots = 6;
    static constexpr int32_t Largest = 999'999;
    static constexpr std::array<int32_t, 22> JumpTable{0, 0, 0, 0, 0, 5, 15, 25, 35, 45, 50, 45, 35, 25, 15, 5, 10, 20, 25, 20, 10, 0};

    // Loads the digit picture of every digit; when the archive lacks it the digits are drawn as text.
    TWemo_HitNumJump();
    ~TWemo_HitNumJump();
    TWemo_HitNumJump(const TWemo_HitNumJump&) = delete;
    TWemo_HitNumJump& operator=(const TWemo_HitNumJump&) = delete;

    // Six digit places, units first at (x + 60, y) and each higher one 15 px to the left and one jump
    // step later. A magnitude above 999,999 shows as 999,999; a negative value shows its minus sign in
    // front of its highest digit.
    void Show(int32_t value, int32_t x, int32_t y);
    void Draw(int32_t viewX, int32_t viewY);

    int32_t Value = 0;
    uint8_t Done = 0;
    uint32_t ShownAt = 0;
    uint8_t DigitCount = 0;  // digits shown, 1..6
    bool Negative = false;
    std::array<std::unique_ptr<TWemo_SingleNumJump>, DigitSlots> Digits;
    // The minus sign of a negative value: placed and jumping like a seventh digit.
    int32_t SignX = 0, SignY = 0, SignStep = 0;

private:
    bool drawn_ = false;
};
