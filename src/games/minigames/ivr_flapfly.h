#pragma once
// The fly-stabbing game (mini-game 27): fifteen flies buzz above a figure's head; the Left, Up and Right
// arrow keys stab one fixed spot each, and a fly whose point lies in the struck spot dies and falls. All
// fifteen within 50 seconds win. One key press is one stab: the stab re-arms when that key is released.
#include <array>
#include <cstdint>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

struct FlyRect {
    int32_t Left, Top, Right, Bottom;
};

class Tivr_Fly : public Tzor_Mem8bit {
public:
    // The fly's point inside the rectangle.
    bool IsIn(const FlyRect& r) const { return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom; }
    // Moves by its direction, turns at the walls, and draws its wing-beat frame.
    void Step(uint32_t now);
    // Drawn without moving (hovering): the first frame of its direction.
    void DrawStill();
    void DrawFalling();

    uint32_t FlapAt = 0;
    int32_t X = 0, Y = 0;
    int32_t Direction = 1;  // 1..8
    uint32_t TurnAt = 0;
    bool Dead = false;
    bool Hovering = false;

private:
    void DrawFrame(bool leftFacing, int32_t frame);
};

class Tivr_FlapFly {
public:
    static constexpr const char* BackgroundArchive = "Pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "Pic\\DaskGame4.mrg";
    static constexpr int32_t FlyCountStart = 15;
    static constexpr uint16_t VkEscape = 27, VkLeft = 37, VkUp = 38, VkRight = 39;

    explicit Tivr_FlapFly(const MiniGameArgs& args = {});

    void Reset();
    void Update(const MiniGamePointer& pointer = {});
    void Draw();
    void KeyDown(uint16_t key, uint8_t shift = 0);
    void KeyUp(uint16_t key, uint8_t shift = 0);

    Tzor_PlainPic Background;
    Tzor_Mem8bit StandPic, StabLeftPic, StabUpPic, StabRightPic, HitPic, CounterIcon;
    int32_t Pose = 0;  // 0 standing, 1 left, 2 up, 3 right
    FlyRect StabLeft{}, StabUp{}, StabRight{};
    int32_t FlyCount = FlyCountStart;
    int32_t FliesLeft = FlyCountStart;
    int32_t HitSpot = 0;
    uint32_t StartedAt = 0;
    uint32_t LastStabAt = 0;
    uint32_t AllDeadAt = 0;
    bool Armed = true;
    std::array<Tivr_Fly, FlyCountStart> Flies;

private:
    bool ended_ = false;
};

extern const MiniGameClass FlapFlyClass;
