#pragma once
// A scene that only counts the ends a game asks for, standing in for the host in a game's own tests.
#include <cstdint>

#include "world/scene_minigames.h"

struct EndCounter final : NoSceneMiniGames {
    int32_t ends = 0;
    void EndMiniGame() override { ++ends; }
};
