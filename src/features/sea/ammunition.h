#pragma once
// A shot in flight between a ship and its target point.
#include <cstdint>

struct TDask_Ammunition {
    int32_t shooterId = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t shotId = 0;
    uint8_t ammunition = 0;
    uint8_t mode = 0;
    bool ownAimed = false;
    uint8_t variant = 0;
    bool finished = false;
};
