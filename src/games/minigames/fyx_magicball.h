#pragma once
// The falling-ball duel (mini-game 20): the player's well (left, steered by the arrow keys) against a
// computer opponent's (right). Each well is 15 rows by 8 columns; one ball at a time falls into each.
// A landed ball's same-coloured group of four or more vanishes, the balls above drop and may set off
// more groups; a group of six or more pushes stones into the other well from below. After two minutes
// both wells rise by a row of stones every minute. The side whose ball rests in the top row loses.
#include <array>
#include <cstdint>
#include <string>

#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

// One cell of a well, a falling ball or a preview. The picture is the colour's, shared by all balls.
struct Tfyx_Ball {
    uint8_t Colour = 1;  // 1..7, 10 stone
    uint8_t Look = 2;    // 1 resting, 2 falling or empty, 3 member of the last search's group
    uint32_t AnimTick = 0;
    uint16_t AnimInterval = 300;
    uint8_t AnimFrame = 1;
    uint8_t Filled = 0, Shown = 0;
    uint8_t Unvisited = 1;
    bool Holds() const { return Filled == 1 && Shown == 1; }
    void Reset(uint32_t now);
};

struct Tfyx_BallBoom {
    uint8_t Variant = 1;  // 1..4
    int32_t X = 0, Y = 0;
    uint32_t AnimTick = 0;
    uint16_t AnimInterval = 150;
    uint8_t AnimFrame = 1;  // 1..6
    uint8_t Placed = 0, Playing = 1;
};

class Tfyx_MagicBall {
public:
    static constexpr int32_t Rows = 15, Columns = 8, BlastsPerWell = 20;
    static constexpr uint8_t StoneColour = 10;
    // A group search queues a cell once per member that reaches it before its own turn, so a well can
    // need more entries than it has cells: the queue holds four per cell and never grows past that.
    static constexpr int32_t QueueCapacity = Rows * Columns * 4;
    enum : uint8_t { Running = 4, Over = 5 };
    enum : uint8_t { PlayerTopFilled = 0, OpponentTopFilled = 1, BothTopFilled = 2, Undecided = 255 };

    explicit Tfyx_MagicBall(const MiniGameArgs& args = {});
    ~Tfyx_MagicBall();
    Tfyx_MagicBall(const Tfyx_MagicBall&) = delete;
    Tfyx_MagicBall& operator=(const Tfyx_MagicBall&) = delete;

    void Update(const MiniGamePointer& = {});
    void Draw();
    // The arrow keys act on the player's well; the scene's key routing calls it.
    void KeyDown(uint16_t key, uint8_t shift);
    // -1 while running; over: 1 when the player lost, 0 when the player won (equal scores win).
    int32_t GetOutcome() const;
    MiniGameFacts Facts() const;

    // The steps of the update, public for tests and measurements.
    void UpdateSpeed(uint32_t now);
    void RaiseWells(uint32_t now);
    void AdvanceFall(uint32_t now);
    void StepWells(uint32_t now);
    void LandingCheck(int32_t w, uint32_t now);
    void NextBall(int32_t w);
    void CascadeCheck(int32_t w, uint32_t now);
    // The group search from a cell: true when balls vanished.
    bool SearchGroup(int32_t w, int32_t row, int32_t column);
    void RunOpponent(uint32_t now);
    // The opponent's wanted column for the falling ball's colour.
    int32_t ChooseTarget() const;
    bool MoveBlocked(int32_t w, int32_t column) const;
    // Moves every column of the well in `columns` up a row and puts a stone in its bottom row.
    void PushStones(int32_t w, int32_t columns);
    void PlayPendingSound();

    Tfyx_Ball& Cell(int32_t w, int32_t row, int32_t column) { return Wells[size_t(w)][size_t(row)][size_t(column)]; }
    const Tfyx_Ball& Cell(int32_t w, int32_t row, int32_t column) const {
        return Wells[size_t(w)][size_t(row)][size_t(column)];
    }
    int32_t CellX(int32_t w, int32_t column) const { return OriginX + WellX[size_t(w)] + CellSize * column; }
    int32_t CellY(int32_t row) const { return OriginY + WellY + CellSize * row; }

    std::array<std::array<std::array<Tfyx_Ball, Columns>, Rows>, 2> Wells{};
    std::array<Tfyx_Ball, 2> Falling{}, Preview{};
    std::array<std::array<Tfyx_BallBoom, BlastsPerWell>, 2> Blasts{};
    Tzor_PlainPic Background;
    // The pictures of colours 1..7 (index k) and of the stone (index 0); two frames stacked.
    std::array<Tzor_Mem8bit, 8> BallPics;
    std::array<Tzor_Mem8bit, 4> BlastPics;  // variants 1..4, six frames stacked
    uint8_t PlayerSide = 0;
    int32_t OriginX = 75, OriginY = 0;
    int32_t CellSize = 25;
    std::array<int32_t, 2> WellX{70, 367};
    int32_t WellY = 38;
    int32_t MinColumn = 0, MaxColumn = 7;
    int32_t FloorY = 350;
    std::array<int32_t, 2> Column{3, 3};
    std::array<int32_t, 2> FallY{0, 0};
    std::array<uint16_t, 2> StepInterval{150, 150};
    std::array<uint8_t, 2> StepPixels{1, 1};
    std::array<uint32_t, 2> LastStep{};
    uint32_t StartTick = 0;
    int32_t ElapsedSeconds = 0;
    uint8_t OpponentOn = 0;
    uint32_t DecideTick = 0, DropTick = 0;
    uint16_t DecideInterval = 500, DropInterval = 100;
    int32_t TargetColumn = 0;
    uint32_t RiseTick = 0, RiseInterval = 60000;
    int32_t RiseAfter = 120;
    std::string MusicName = "Fight";
    std::string SoundName;
    uint8_t SoundRepeats = 0;
    uint8_t EndSoundOn = 1;
    uint16_t EndFrames = 0;
    std::array<uint32_t, 2> PopTick{};
    uint16_t CascadeDelay = 300;
    std::array<uint8_t, 2> WellState{1, 1};
    uint8_t Outcome = Undecided;
    uint8_t GameState = Running;
    uint8_t PopAbove = 3, StonesAbove = 5;
    std::array<std::array<std::pair<uint8_t, uint8_t>, QueueCapacity>, 2> Queue{};
    std::array<int32_t, 2> QueueCount{}, QueueHead{}, QueueTail{};
    std::array<int32_t, 2> BlastCount{};
    std::array<std::array<uint8_t, Columns>, 2> ColumnHit{};
    std::array<int32_t, 2> Score{};

private:
    void DrawBall(const Tfyx_Ball& b, int32_t x, int32_t y, uint32_t now);
    void SettleColumn(int32_t w, int32_t column);
    bool ended_ = false;
};

// The entry name and archive of a colour's picture (stone: 10).
std::string MagicBallEntry(uint8_t colour);
const char* MagicBallArchive(uint8_t colour);

extern const MiniGameClass MagicBallClass;
