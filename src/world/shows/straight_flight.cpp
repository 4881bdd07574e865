/*
 * Turns elapsed time into a point on a straight line by scaling the whole distance with the share
 * travelled, then truncates, nudges and clamps it so the flight ends exactly on its target.
 */
#include "world/shows/straight_flight.h"

#include <cmath>

namespace {

int32_t FlightClamp(int32_t value, int32_t start, int32_t target) {
    if (target > start) return value > target ? target : value;
    if (target < start) return value < target ? target : value;
    return target;
}

}  // namespace

bool StraightFlight::At(uint32_t elapsed, int32_t& x, int32_t& y) const {
    const int64_t dx = static_cast<int64_t>(targetX) - startX, dy = static_cast<int64_t>(targetY) - startY;
    if (dx == 0 && dy == 0) {
        x = targetX;
        y = targetY;
        return true;
    }
    const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    // Share of the way: speed 200 for 1000 ms over 400 pixels gives 200000 / 800000 = 0.25.
    const double scale = static_cast<double>(speed) * static_cast<double>(elapsed) / (length * 2000.0);
    // A long-running flight is far past its target: clamp before the value can leave the 32-bit range.
    const double fx = std::trunc(startX + static_cast<double>(dx) * scale);
    const double fy = std::trunc(startY + static_cast<double>(dy) * scale);
    auto bounded = [](double v, int32_t s, int32_t t) {
        const double lo = s < t ? s : t, hi = s < t ? t : s;
        return static_cast<int32_t>(v < lo - 1 ? lo - 1 : v > hi + 1 ? hi + 1 : v);
    };
    int32_t nx = bounded(fx, startX, targetX), ny = bounded(fy, startY, targetY);
    // An odd sum moves x one pixel right, (10, 5) to (11, 5); the clamp below can take that back
    // at the target.
    if (((nx + ny) & 1) != 0) ++nx;
    x = FlightClamp(nx, startX, targetX);
    y = FlightClamp(ny, startY, targetY);
    return x == targetX && y == targetY;
}
