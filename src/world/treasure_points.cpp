/*
 * Keeps one zero-filled table and searches it from the front, returning a copy of the first set
 * match.
 */
#include "world/treasure_points.h"

std::array<TreasurePoint, TreasurePointCount>& TreasurePoints() {
    static std::array<TreasurePoint, TreasurePointCount> points{};
    return points;
}

std::optional<TreasurePoint> FindTreasurePoint(int32_t x, int32_t y) {
    for (const TreasurePoint& p : TreasurePoints())
        if (p.map != 0 && p.x == x && p.y == y) return p;
    return std::nullopt;
}
