#pragma once
// The inner-force contest (mini-game 29): six men stand in a row, each with a ring of inner force that
// drains at random, faster the longer a frame lags; a click on a man refills his ring by one step. A ring
// drained past level 15 knocks the men away (failure); holding out for 60 s wins. The game runs its
// draining and timing in Draw and ends itself 6 s after the outcome.
#include <array>
#include <cstdint>

#include "base/stopwatch.h"
#include "games/minigames/minigame_game.h"
#include "media/zor_graph.h"

class Tmirv_InterForce {
public:
    static constexpr const char* BackgroundArchive = "pic\\DaskGB3.mrg";
    static constexpr const char* SpriteArchive = "pic\\DaskGame4.mrg";
    static constexpr int32_t MenCount = 6, FallLevel = 15, RingCell = 35;
    static constexpr uint32_t DrainMs = 60, GameMs = 60'000, EndMs = 6000;

    struct ForceMan {
        int32_t X = 0, Y = 0;
        PicRect Box;
        uint8_t Level = 0;  // 0 full; above 15 he falls
        Tzor_Mem8bit StandPic, RingPic, FallPic;
    };

    explicit Tmirv_InterForce(const MiniGameArgs& args = {});

    void Draw();
    void MouseDown(const MiniGameMouse& m);
    void DrainForce();

    std::array<ForceMan, MenCount> Men;
    Tzor_PlainPic Background;
    Tzor_Mem8bit MasterPic, RoundPic;
    uint32_t LastDrain = 0;
    TquenTime WinClock;
    int32_t FallDX = 15, FallDY = 10;
    uint32_t StartTime = 0;
    uint8_t Won = 0;
    uint8_t Started = 0;
    uint8_t Fallen = 0;
    uint32_t FallTime = 0;
};

extern const MiniGameClass InterForceClass;
