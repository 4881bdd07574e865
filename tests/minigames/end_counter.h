#pragma once
// A scene that only counts the ends a game asks for, standing in for the host in a game's own tests.
#include <cstdint>

#include "world/games_services.h"

struct EndCounter final : NoGamesServices {
    int32_t ends = 0;
    void EndMiniGame() override { ++ends; }
};
