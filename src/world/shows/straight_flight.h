#pragma once
// A straight flight across the map at a walking character's pace: falling gifts and the dots of a text
// firework move this way, so the same truncation and odd-sum nudge apply to all of them.
#include <cstdint>

struct StraightFlight {
    int32_t startX = 0, startY = 0, targetX = 0, targetY = 0;
    int32_t speed = 0;  // pixels per 2000 ms

    // The position `elapsed` ms after the start; each coordinate stops on the target and never passes it.
    // True when both coordinates have reached the target (at once for a flight of no length).
    bool At(uint32_t elapsed, int32_t& x, int32_t& y) const;
};
