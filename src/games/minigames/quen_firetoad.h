#pragma once
// Find the fire toad (mini-game 15): the figure walks through a field of fire toward the toad within
// 120 s. The arrow keys choose the heading (it keeps walking), holding Space or the left button makes it
// crouch, which stops it and hides it from two fluttering bats. Three frames in fire or a bat touching
// it upright is a failure, reaching the toad a success; the game ends itself 3 s after the outcome. All
// the logic runs in the drawing; the host gives it no update.
#include <array>
#include <cstdint>
#include <functional>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class TQuen_FireToadHandle {
public:
    static constexpr const char* BackgroundArchive = "pic\\ToadBG.mrg";
    static constexpr const char* SpriteArchive = "pic\\ToadPic.mrg";
    static constexpr int32_t Columns = 64, Rows = 48;
    static constexpr int32_t TimeLimitSeconds = 120;
    // The fire map, row 1 first: X fire, . safe.
    static const std::array<const char*, Rows> FireMap;

    struct Rect {
        int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool Overlaps(const Rect& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
        bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    };
    struct FireCell {
        Rect Box;
        bool Fire = false;
    };
    struct Bat {
        int32_t X = 0, Y = 0;
        Rect HitBox;
        int32_t Frame = 0;
        uint32_t FrameTick = 0, CourseTick = 0;
        int32_t Course = 0;
    };

    explicit TQuen_FireToadHandle(const MiniGameArgs& args = {});
    ~TQuen_FireToadHandle();

    void Draw();
    void KeyDown(uint16_t key, uint8_t shift = 0);
    void KeyUp(uint16_t key, uint8_t shift = 0);
    void MouseDown(const MiniGameMouse&) { Posture = 1; }
    void MouseUp(const MiniGameMouse&) { Posture = 0; }
    void MouseMove(const MiniGameMouse&) {}

    void BuildFireCells();
    void MoveBat(Bat& bat);
    // The fire cell (column c, row r, 1-based) whose inner square holds the point; {0, 0} when none.
    static std::pair<int32_t, int32_t> CellAt(int32_t x, int32_t y);
    bool IsFire(int32_t column, int32_t row) const;
    int32_t FeetX() const { return ManX + 19; }
    int32_t FeetY() const { return ManY + 35; }
    Rect BodyBox() const { return {ManX + 8, ManY + 3, ManX + 30, ManY + 27}; }

    // The chance source: a uniform value in 0 .. n-1 (the client's generator unless a test scripts it).
    std::function<uint32_t(uint32_t)> Random;

    std::array<Tzor_PlainPic, 3> Backgrounds;
    std::array<Tzor_Mem8bit, 4> ToadSprites;
    Tzor_Mem8bit WalkSprite, CrouchSprite, FallSprite, BatSprite;
    int32_t BackgroundIndex = 1, ToadFrame = 1;
    uint32_t BackgroundTimer = 0, ToadTimer = 0, WalkTimer = 0;
    static constexpr int32_t ToadX = 650, ToadY = 370;
    static constexpr Rect ToadBox{650, 370, 670, 390};
    int32_t ManX = 145, ManY = 440;
    int32_t Heading = 1;   // 1 up, 2 left, 3 down, 4 right
    int32_t Posture = 0;   // 0 upright, 1 crouching, 2 fallen
    int32_t WalkFrame = 1;
    int32_t Progress = 0;  // 0 standing, 1 walking, 2 over
    bool Success = false;
    int32_t FireSteps = 0;
    bool FallMarked = false;
    uint32_t FallTick = 0;
    std::array<FireCell, Columns * Rows> FireCells{};
    std::array<Bat, 2> Bats{};
    uint32_t StartTicks = 0;
    int32_t Remaining = TimeLimitSeconds;
    uint32_t OverTime = 0;
    bool OverRecorded = false;

private:
    void Fall(uint32_t now);
};

extern const MiniGameClass FireToadClass;
