#pragma once
// The diamond cells of the house and headquarters interiors, in the interiors' own terms: cell (column c,
// row r) is the diamond inside the 96 x 32 box centred on the screen point
//   x = SpanX div 2 - viewX + 48 (r - c) - 48,   y = 16 (c + r) + 16 - SpanY div 2 - viewY
// (halving toward zero), for the grid's two spans and the view origin (map pixels of the screen's top-left
// corner). The battlefield's own cells (kesh.h) are the same diamonds with the two axes named the other
// way round and the view added instead of subtracted; both use PointInDiamondBox.
#include <cstdint>

struct InteriorCell {
    int32_t col = 0, row = 0;
    bool operator==(const InteriorCell&) const = default;
};
struct InteriorPoint {
    int32_t x = 0, y = 0;
    bool operator==(const InteriorPoint&) const = default;
};

// The screen point at the centre of the cell's box (clipped to int32 far outside any grid). Inline: the
// interiors place every piece they draw with it.
inline InteriorPoint InteriorCellToScreen(int64_t col, int64_t row, int32_t spanX, int32_t spanY, int32_t viewX,
                                          int32_t viewY) {
    const int64_t x = int64_t{spanX / 2} - viewX + 48 * (row - col) - 48;
    const int64_t y = 16 * (col + row) + 16 - int64_t{spanY / 2} - viewY;
    const auto clip = [](int64_t v) { return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); };
    return {clip(x), clip(y)};
}
// The containment test of every diamond cell, the battlefield's too: the point lies strictly inside the
// 96 x 32 box whose top-left corner is (left, top), and inside the diamond the box holds, whose slope
// factor is the decimal 0.333, as the servers' own hit tests have it. In thousandths the test is exact in
// integers: 333 dx + 1000 dy never equals 16,000 or 48,000 for 0 < dx < 96, so no rounding of 0.333 dx
// could move a pixel across an edge. Inline: the pointer's cell is asked every frame.
inline bool PointInDiamondBox(int64_t left, int64_t top, int64_t x, int64_t y) {
    if (!(left < x && x < left + 96 && top < y && y < top + 32)) return false;
    const int64_t dx = x - left, dy = y - top, slope = 333 * dx + 1000 * dy;
    return 16'000 < slope && slope < 48'000 && 3 * dy - 48 < dx && dx < 3 * dy + 48;
}
// True when the screen point lies strictly inside the cell's box and inside its diamond.
bool InteriorPointInCell(int64_t col, int64_t row, int32_t spanX, int32_t spanY, int32_t viewX, int32_t viewY,
                         int32_t x, int32_t y);
// The cell whose diamond holds the screen point: the estimate r = nearest(X/96 + Y/32 - SpanX/192 +
// SpanY/64), c = nearest(Y/16 + SpanY/32 - r - 1) for the map point (X, Y) (halves to even), kept when its
// diamond holds the point, else the first of its neighbours (c-1, r), (c, r-1), (c-1, r-1), (c-1, r+1),
// (c+1, r-1), (c+1, r+1), (c+1, r), (c, r+1) that does; negative results become 0. Results above the grid
// are not clamped (the callers treat them as outside).
InteriorCell InteriorScreenToCell(int32_t x, int32_t y, int32_t spanX, int32_t spanY, int32_t viewX, int32_t viewY);
