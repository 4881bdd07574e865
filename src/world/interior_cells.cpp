#include "world/interior_cells.h"

#include <algorithm>
#include <cmath>

namespace {
int32_t InteriorClipToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

bool InteriorPointInCell(int64_t col, int64_t row, int32_t spanX, int32_t spanY, int32_t viewX, int32_t viewY,
                         int32_t x, int32_t y) {
    // The battlefield's box with its axes swapped: its column is our row, and its view is added.
    const auto clip = [](int64_t v) { return static_cast<int64_t>(std::clamp<int64_t>(v, -(1 << 28), 1 << 28)); };
    const int64_t battleRow = clip(col), battleColumn = clip(row);
    const int64_t left = int64_t{InteriorClipToInt32(-int64_t{viewX})} + spanX / 2 - 96 + 48 * (battleColumn - battleRow);
    const int64_t top = int64_t{InteriorClipToInt32(-int64_t{viewY})} - spanY / 2 + 16 * (battleRow + battleColumn);
    return PointInDiamondBox(left, top, x, y);
}

namespace {
// Floor division for |a| < 192 * 2^24: lifted to a positive number first, so that it costs a multiply.
int64_t InteriorFloorDiv(int64_t a, int64_t b) {
    constexpr int64_t Lift = int64_t{1} << 24;
    return static_cast<int64_t>(static_cast<uint64_t>(a + Lift * b) / static_cast<uint64_t>(b)) - Lift;
}

// The estimate in integers: r = nearest(N / 192) and c = nearest(M / 32) for the whole numbers
// N = 2 X + 6 Y - SpanX + 3 SpanY and M = 2 Y + SpanY - 32 r - 32. Away from an exact half the rounding
// cannot depend on how the sum is formed, so this is the estimate below without its long double
// arithmetic. The sum for c is exact in long double (its terms are sixteenths and thirty-seconds), so a
// half there goes to even as nearbyint takes it; a half for r (a sum of ninety-sixths, rounded) and
// coordinates far outside any grid give false, and the caller takes the long double road.
bool InteriorExactEstimate(int64_t mx, int64_t my, int64_t spanX, int64_t spanY, int64_t& r, int64_t& c) {
    constexpr int64_t Near = int64_t{1} << 24;
    if (mx <= -Near || mx >= Near || my <= -Near || my >= Near || spanX <= -Near || spanX >= Near || spanY <= -Near ||
        spanY >= Near)
        return false;
    const int64_t n = 2 * mx + 6 * my - spanX + 3 * spanY;
    if (InteriorFloorDiv(n, 192) * 192 + 96 == n) return false;
    r = InteriorFloorDiv(n + 96, 192);
    const int64_t m = 2 * my + spanY - 32 * r - 32, whole = InteriorFloorDiv(m, 32);
    c = whole * 32 + 16 == m ? whole + (whole & 1) : InteriorFloorDiv(m + 16, 32);
    return true;
}
}  // namespace

InteriorCell InteriorScreenToCell(int32_t x, int32_t y, int32_t spanX, int32_t spanY, int32_t viewX, int32_t viewY) {
    int64_t r = 0, c = 0;
    // The cell under the pointer is asked for every frame and for every step of a walk, so the cell the
    // grid's own axes give is tried first. No two diamonds hold the same whole pixel (an edge where
    // 0.333 dx + dy is 48 belongs to the upper cell only, as the lower one's sum there is below 16), and
    // the estimate's neighbourhood below always holds the diamond holding the point, checked over every
    // residue of the point and the spans (192 x 64 each). So a diamond that holds the point is the answer
    // the neighbourhood search would give; only points on no diamond take the estimate.
    constexpr int64_t Near = int64_t{1} << 24;
    const int64_t px = int64_t{x} + viewX, py = int64_t{y} + viewY;
    if (px > -Near && px < Near && py > -Near && py < Near && spanX > -Near && spanX < Near && spanY > -Near &&
        spanY < Near && viewX > -Near && viewX < Near && viewY > -Near && viewY < Near) {
        const int64_t dx = px - (spanX / 2 - 48), dy = py - (16 - spanY / 2);
        const int64_t col = InteriorFloorDiv(3 * dy - dx + 48, 96), row = InteriorFloorDiv(dx + 3 * dy + 48, 96);
        // The cell's box as InteriorPointInCell places it; no clip is needed this near.
        const int64_t left = spanX / 2 - 96 + 48 * (row - col) - int64_t{viewX};
        const int64_t top = 16 * (col + row) - spanY / 2 - int64_t{viewY};
        if (PointInDiamondBox(left, top, x, y))
            return {InteriorClipToInt32(std::max<int64_t>(col, 0)), InteriorClipToInt32(std::max<int64_t>(row, 0))};
    }
    if (!InteriorExactEstimate(int64_t{x} + viewX, int64_t{y} + viewY, spanX, spanY, r, c)) {
        const long double mx = static_cast<long double>(x) + viewX, my = static_cast<long double>(y) + viewY;
        // Far outside any grid the estimate is held where the arithmetic stays exact.
        const auto nearest = [](long double v) { return static_cast<int64_t>(std::nearbyint(std::clamp<long double>(v, -1e8L, 1e8L))); };
        r = nearest(mx / 96 + my / 32 - static_cast<long double>(spanX) / 192 + static_cast<long double>(spanY) / 64);
        c = nearest(my / 16 + static_cast<long double>(spanY) / 32 - static_cast<long double>(r) - 1);
    }
    static constexpr int8_t Around[9][2] = {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}};
    int64_t col = c, row = r;
    for (const auto& d : Around)
        if (InteriorPointInCell(c + d[0], r + d[1], spanX, spanY, viewX, viewY, x, y)) {
            col = c + d[0];
            row = r + d[1];
            break;
        }
    return {InteriorClipToInt32(std::max<int64_t>(col, 0)), InteriorClipToInt32(std::max<int64_t>(row, 0))};
}
