#pragma once
// Kill the assassins (mini-games 30 and 61): the swordsman runs along a road while assassins come at him
// one after another. The first two kinds are cut down with a click on them in the half second between
// their arrival and their blow; the third throws a hidden weapon that only a jump (a click on the
// swordsman) escapes. Ten kills within 60 s win; a blow that lands, or the time running out, fails.
// The game runs all its timing in Draw; 3 s after the outcome it reports and ends itself. Game 61
// reports to the running event while the control panel's event state is 3.
#include <array>
#include <cstdint>

#include "base/stopwatch.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class Tmirv_KillAssassin {
public:
    static constexpr const char* BackgroundArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame4.mrg";
    static constexpr uint32_t StepMs = 300, CutWindowMs = 500, StayMs = 1500, NextMs = 1000, GameMs = 60'000,
                              EndMs = 3000;
    static constexpr int32_t KillsToWin = 10;
    static constexpr PicRect PlayerBox{130, 217, 294, 482};

    struct AssassinKind {
        std::array<std::array<int32_t, 2>, 5> places{};
        int32_t cellWidth = 0, cellHeight = 0;  // of the fifth picture's two cells
        PicRect hitBox;
        bool cuttable = true;
        std::array<Tzor_Mem8bit, 5> pictures;
    };

    explicit Tmirv_KillAssassin(const MiniGameArgs& args = {});

    void Draw();
    void MouseDown(const MiniGameMouse& m);

    Tzor_PlainPic Background;
    std::array<Tzor_PlainPic, 3> RoadPics;
    uint8_t RoadFrame = 0;
    std::array<Tzor_Mem8bit, 5> KillerPics;
    int32_t PlayerX = 80, PlayerY = 217;
    std::array<AssassinKind, 3> Kinds;
    Tzor_Mem8bit WeaponPic;
    int32_t WeaponX = 292, WeaponY = 255;
    uint8_t WeaponFlying = 0;
    Tzor_Mem8bit BloodPic;
    uint8_t Kind = 0;
    uint8_t Step = 0;
    uint8_t Arrived = 0;
    uint32_t ArrivalTime = 0;
    uint8_t Done = 0;
    uint32_t DoneTime = 0;
    uint8_t Struck = 0;
    uint8_t Hurt = 0;
    uint8_t Jumping = 0, Descending = 0;
    uint8_t Swinging = 0;
    uint32_t SwingTime = 0;
    uint8_t Bleeding = 0;
    uint16_t Kills = 0;
    uint8_t Over = 0;
    uint32_t OverTime = 0;
    uint8_t Failed = 0;
    uint32_t StartTime = 0;
    uint8_t Started = 0;
    uint8_t ClickCount = 0;
    TquenTime RoadClock, RunClock, StepClock, StrikeClock, WeaponClock, JumpClock, BloodClock;
    int32_t MiniGameId = 0;

private:
    void DrawAssassin(uint32_t now);
    void DrawSwordsman(uint32_t now);
    void Report();
};

extern const MiniGameClass KillAssassinClass;
