// The isometric conversions between screen points and battlefield cells.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/kesh.h"
#include "world/interior_cells.h"

namespace {

struct CellBox {
    int64_t left, top;
};

CellBox BoxOf(int64_t row, int64_t column, int32_t viewX, int32_t viewY, int32_t width, int32_t height) {
    return {int64_t{viewX} + width / 2 - 96 + 48 * (column - row), int64_t{viewY} - height / 2 + 16 * (row + column)};
}

bool InsideBox(const CellBox& box, int64_t x, int64_t y) { return PointInDiamondBox(box.left, box.top, x, y); }

}  // namespace

bool TKesh::PointInCell(int32_t row, int32_t column, int32_t x, int32_t y, int32_t viewX, int32_t viewY, int32_t width,
                        int32_t height) {
    return InsideBox(BoxOf(row, column, viewX, viewY, width, height), x, y);
}

std::pair<int32_t, int32_t> TKesh::ScreenToCell(int32_t x, int32_t y, int32_t viewX, int32_t viewY, int32_t width,
                                                int32_t height, int32_t highest) {
    const double px = x, py = y, vx = viewX, vy = viewY, w = width, h = height;
    // An estimate from the inverse of the cell placement (halves to even), then the cells around it
    // tested by their diamond; a huge estimate is held where the arithmetic stays exact.
    const auto nearest = [](double v) { return static_cast<int64_t>(std::nearbyint(std::clamp(v, -1e9, 1e9))); };
    const int64_t c = nearest(px / 96 + py / 32 - vy / 32 - w / 192 + 3 * h / 192 - vx / 96);
    const int64_t r = nearest(py / 16 - vy / 16 + h / 32 - static_cast<double>(c) - 1);
    static constexpr int8_t Around[9][2] = {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}};
    int64_t row = r, column = c;
    for (const auto& d : Around)
        if (PointInCell(static_cast<int32_t>(r + d[0]), static_cast<int32_t>(c + d[1]), x, y, viewX, viewY, width,
                        height)) {
            row = r + d[0];
            column = c + d[1];
            break;
        }
    // Every caller indexes the grid with the result, so a point beyond the field gives its edge cell.
    const int64_t top = std::clamp<int64_t>(highest, 0, 250);
    return {static_cast<int32_t>(std::clamp<int64_t>(row, 0, top)),
            static_cast<int32_t>(std::clamp<int64_t>(column, 0, top))};
}

std::pair<int32_t, int32_t> TKesh::CellCentre(int32_t row, int32_t column, int32_t viewX, int32_t viewY, int32_t width,
                                              int32_t height) {
    const CellBox box = BoxOf(row, column, viewX, viewY, width, height);
    const auto clip = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {clip(box.left + 48), clip(box.top + 16)};
}
