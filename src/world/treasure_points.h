#pragma once
// The fixed places where the two roaming treasure NPCs (60234, 60235) may stand: 104 points of map,
// x and y. The server names a place only by its x and y; the map comes from this table.
#include <array>
#include <cstdint>
#include <optional>

struct TreasurePoint {
    int32_t map = 0, x = 0, y = 0;
};

inline constexpr size_t TreasurePointCount = 104;

// The table as the game data fills it; a point with map 0 is not set and never matches.
std::array<TreasurePoint, TreasurePointCount>& TreasurePoints();
// The first set point at (x, y).
std::optional<TreasurePoint> FindTreasurePoint(int32_t x, int32_t y);
