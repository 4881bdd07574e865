/*
 * Finds the interior cell under a screen point by reusing the battlefield's diamond test with
 * swapped axes and a negated view. InteriorScreenToCell solves the diamond formula for an
 * estimate, then lets InteriorPointInCell confirm it or one of its eight neighbours. Nothing is
 * stored between calls.
 */
#include "battle/interior_cells.h"

#include <algorithm>
#include <cmath>

#include "battle/kesh.h"

namespace {
int32_t InteriorClipToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

bool InteriorPointInCell(int64_t col, int64_t row, int32_t spanX, int32_t spanY, int32_t viewX, int32_t viewY,
                         int32_t x, int32_t y) {
    // The battlefield's test with its axes swapped: its column is our row, and its view is added.
    const auto clip = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -(1 << 28), 1 << 28)); };
    return TKesh::PointInCell(clip(col), clip(row), x, y, InteriorClipToInt32(-int64_t{viewX}), InteriorClipToInt32(-int64_t{viewY}),
                              spanX, spanY);
}

InteriorCell InteriorScreenToCell(int32_t x, int32_t y, int32_t spanX, int32_t spanY, int32_t viewX, int32_t viewY) {
    const long double mx = static_cast<long double>(x) + viewX, my = static_cast<long double>(y) + viewY;
    // Far outside any grid the estimate is held where the arithmetic stays exact.
    const auto nearest = [](long double v) { return static_cast<int64_t>(std::nearbyint(std::clamp<long double>(v, -1e8L, 1e8L))); };
    // At a cell's centre this is exact: spans 960 and 640, view 0 and point (576, -192) give 6 - 6
    // - 5 + 10 = row 5, then column -12 + 20 - 5 - 1 = 2.
    const int64_t r = nearest(mx / 96 + my / 32 - static_cast<long double>(spanX) / 192 + static_cast<long double>(spanY) / 64);
    const int64_t c = nearest(my / 16 + static_cast<long double>(spanY) / 32 - static_cast<long double>(r) - 1);
    static constexpr int8_t Around[9][2] = {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}};
    int64_t col = c, row = r;
    for (const auto& d : Around)
        if (InteriorPointInCell(c + d[0], r + d[1], spanX, spanY, viewX, viewY, x, y)) {
            col = c + d[0];
            row = r + d[1];
            break;
        }
    // A point on a diamond's edge may match no cell, and the estimate then stands. Negatives
    // become 0, but there is no upper bound, so the caller must check the grid's size.
    return {InteriorClipToInt32(std::max<int64_t>(col, 0)), InteriorClipToInt32(std::max<int64_t>(row, 0))};
}
