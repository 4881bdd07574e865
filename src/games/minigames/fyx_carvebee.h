#pragma once
// The needle game (mini-games 9 and 19): the player drags a golden needle's tip along a winding groove
// from its left end to its right, touching six checkpoints, while three hazards circle over the picture
// (bees in game 9; a snake, a centipede and a spider in game 19). Leaving the groove or touching a
// hazard freezes the needle and, some fifty frames later, costs one of five lives and puts the needle
// back on the last checkpoint reached. All six checkpoints within 300 seconds win. It works in whole
// screen coordinates.
#include <array>
#include <cstdint>
#include <string>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

// A rectangle of the game: a point is inside when left <= x < right and top <= y < bottom.
struct CarveBeeRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

class Tfyx_Needle {
public:
    Tfyx_Needle();
    void MoveTo(int32_t x, int32_t y);
    void Draw() const;

    Tzor_Mem8bit Picture;
    int32_t X = 0, Y = 250;  // the tip
    CarveBeeRect GrabBox{51, 287, 59, 295};
};

// A creature of game 19: a sheet of four frames across and eight directions down.
class Tfyx_Insect {
public:
    explicit Tfyx_Insect(uint8_t kind);
    void Reset();
    void SetPosition(int32_t x, int32_t y);
    void Draw();
    // The tip moved 87 pixels right, tested against the body.
    bool HitTest(int32_t x, int32_t y) const;

    Tzor_Mem8bit Sheet;
    uint8_t Kind = 1;
    uint8_t BodyStyle = 0;  // 0 a chain of seven boxes (snake, centipede), 1 one box (spider)
    int32_t X = 0, Y = 0;
    uint8_t Direction = 0;  // 0..7, the sheet row
    PicRect FrameRect{};
    std::array<CarveBeeRect, 7> Boxes{};
    CarveBeeRect BodyBox{};
    uint32_t FrameTick = 0;
    uint16_t FrameInterval = 300;
    uint8_t Frame = 1;  // 1..4
    uint8_t Active = 0;
};

class Tfyx_CarveBee {
public:
    enum : uint8_t { OnGroove = 0, OffGroove = 1, HazardHit = 2, OnCheckpoint = 4, Failed = 77, Won = 88, TimeOver = 99 };
    static constexpr int32_t PathSegments = 69, CheckpointCount = 6;
    static const std::array<CarveBeeRect, PathSegments> Path;
    static const std::array<CarveBeeRect, CheckpointCount> Checkpoints;
    static const std::array<std::pair<int32_t, int32_t>, CheckpointCount> MarkAt;
    // Where the needle goes back to by the highest checkpoint reached; the last lies on the groove inside
    // the last checkpoint's box, so a put-back there is a fair restart.
    static const std::array<std::pair<int32_t, int32_t>, CheckpointCount> PutBackAt;

    explicit Tfyx_CarveBee(const MiniGameArgs& args = {});
    ~Tfyx_CarveBee();
    Tfyx_CarveBee(const Tfyx_CarveBee&) = delete;
    Tfyx_CarveBee& operator=(const Tfyx_CarveBee&) = delete;

    void Update(const MiniGamePointer& pointer);
    void Draw();
    void MouseDown(const MiniGameMouse& m);
    void MouseUp(const MiniGameMouse& m);
    MiniGameFacts Facts() const;

    void PutNeedleBack();
    // The hazards of game 9 and of game 19, moved and drawn.
    void MoveBees();
    void MoveCreatures();
    // The groove index holding the tip, -1 off it.
    static int32_t SegmentAt(int32_t x, int32_t y);

    uint8_t Mode = 0;
    uint8_t State = OnGroove;
    std::array<uint8_t, CheckpointCount> Reached{};
    uint8_t Lives = 5;
    uint32_t EndTime = 0;
    uint32_t SecondsLeft = 300;
    uint8_t Dragging = 0;
    int32_t DragX = 0, DragY = 0, GrabDX = 0, GrabDY = 0;
    uint8_t HitFlag = 0;
    std::string HitText;
    uint32_t FaultFrames = 0;
    uint8_t EndPending = 0;
    uint32_t EndAt = 0;
    int32_t SoundCalls = 0;
    uint8_t CounterFrame = 0;
    int32_t CounterX = 655, CounterY = 355;
    uint32_t CounterTick = 0;
    uint16_t CounterInterval = 150;
    uint8_t BeeFrame = 0;
    uint32_t BeeTick = 0;
    uint16_t BeeInterval = 80;
    int32_t Phase1 = 0, Phase2 = 0, Phase3 = 0;
    int32_t Y1 = -20, Y2 = -5, Y3 = 70, X1 = 0, X2 = 0, X3 = 0;
    int32_t R1 = 0, R2 = 0, R3 = 0;
    std::array<CarveBeeRect, 3> BeeBox{};
    int32_t CY1 = -20, CY2 = -5, CY3 = 70, CX1 = 0, CX2 = 0, CX3 = 0;
    std::array<Tfyx_Insect, 3> Creatures{Tfyx_Insect(1), Tfyx_Insect(2), Tfyx_Insect(3)};
    Tfyx_Needle Needle;
    Tzor_PlainPic Background;
    Tzor_Mem8bit CounterPic, BeeSheet, FailPic, MarkPic, HazardHitPic, EdgeHitPic;

private:
    void DrawTimerPanel(bool faultLines);
    void FlyAway(int32_t step);
    void AdvanceCounter(uint32_t now);
    void DrawLives();
    void DrawBeeCell(int32_t x, int32_t y, int32_t direction, int32_t frame);
    void PlayStateSound();
    void ArmEnd(uint32_t now);
    bool ended_ = false;
    bool pointerShown_ = false;
};

extern const MiniGameClass CarveBeeClass;
