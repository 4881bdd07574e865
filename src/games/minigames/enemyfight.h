#pragma once
// Dodging arrows (id 3): seven archers wander over the upper left of a courtyard and shoot arrows that fly
// down and to the right; the player's figure follows the pointer inside a triangular yard and must not be
// hit for 60 s. TEnemyFight keeps the background, archers and clock, TArrow the arrows, TPlayer the
// figure and the decision; TDodgeArrows is what the host holds: the archer records and the three parts,
// driven in the host's order (the figure first on the tick, the archers first on the frame).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "games/minigames/dask_frame.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

struct ArcherRecord {
    int32_t DestX = 0, DestY = 0;
    int32_t DirX = 0, DirY = 0;
    int32_t X = 0, Y = 0;
    int32_t StartX = 0, StartY = 0;
    int16_t ShotCount = 0;
    uint8_t Shooting = 0;
    uint8_t ShotFrame = 0;
    uint32_t LegAt = 0, FlightAt = 0, ShotAt = 0;
    int32_t ArrowX = 0, ArrowY = 0;
    int32_t ArrowStartX = 0, ArrowStartY = 0;
    uint8_t ArrowOut = 0;
};

constexpr size_t ArcherCount = 7;
using ArcherArray = std::array<ArcherRecord, ArcherCount>;

class TPlayer;

class TArrow {
public:
    explicit TArrow(ArcherArray& archers);
    void Update(int32_t secondsLeft);
    void Draw();

    Tzor_Mem8bit ArrowPic;
    int16_t Speed = 40;
    uint8_t Started = 0;
    uint32_t StartedAt = 0;

private:
    ArcherArray& archers_;
};

class TEnemyFight {
public:
    TEnemyFight(ArcherArray& archers, TPlayer& player);
    void Update();
    void Draw();
    void SortArchersByDepth();
    // A random waypoint of archer i's group.
    static std::pair<int32_t, int32_t> Waypoint(size_t archer);

    Tzor_PlainPic Background;
    Tzor_Mem8bit ArcherPic;
    int32_t SecondsLeft = 62;
    uint32_t SecondAt = 0;
    int16_t WalkSpeed = 20;
    int32_t WalkFrame = 1;
    uint32_t WalkFrameAt = 0;
    std::vector<int32_t> DrawOrder;  // archer indexes; one empty (-1) entry until a hit sorts them
    std::unique_ptr<TArrow> Arrows;
    TDask_Number Board;

private:
    void NewDestination(ArcherRecord& a, size_t index, uint32_t now);
    void DrawArcher(const ArcherRecord& a, bool walking);
    ArcherArray& archers_;
    TPlayer& player_;
};

class TPlayer {
public:
    explicit TPlayer(const ArcherArray& archers);
    void Update(int32_t x, int32_t y, int32_t secondsLeft);
    void Draw(const TEnemyFight& fight);
    void CheckArrowHit();

    Tzor_Mem8bit PlayerPic;
    int32_t X = 0, Y = 0, OldX = 0, OldY = 0;
    int32_t AnchorX = 54, AnchorY = 72;
    int32_t DX = 0, DY = 0;
    int32_t Speed = 50;
    uint32_t DrawnAt = 0;
    int16_t WalkFrame = 1, HitFrame = 0;
    uint32_t WalkFrameAt = 0, HitFrameAt = 0;
    uint8_t Hit = 0;
    uint8_t Pending = 1;
    uint32_t EndAt = 0;

private:
    const ArcherArray& archers_;
};

class TDodgeArrows {
public:
    explicit TDodgeArrows(const MiniGameArgs& args = {});
    void Update(const MiniGamePointer& pointer);
    void Draw();

    ArcherArray Archers{};
    std::unique_ptr<TPlayer> Player;
    std::unique_ptr<TEnemyFight> Fight;
};

extern const MiniGameClass DodgeArrowsClass;
