#pragma once
// The cell grid of a house or headquarters interior: 300 x 300 diamond cells over the interior's scene
// picture, the conversions between map positions and cells, the blocking bitmap with its tests, the view
// origin with its scrolling, the pointer and the cursor box. The house engine and the headquarters engine
// each hold one; they differ only in the overlay window and the editing scene kind.
#include <array>
#include <cstddef>
#include <cstdint>

#include "world/interior_cells.h"

enum class InteriorKind : uint8_t { House, Headquarters };

struct KCellRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const KCellRect&) const = default;
};

struct KSpans {
    int32_t x = 0, y = 0;
    bool operator==(const KSpans&) const = default;
};

class KCellGrid {
public:
    static constexpr int32_t GridCells = 300;
    static constexpr size_t BlockGroups = 38, GroupBytes = 301, BlockBytes = BlockGroups * GroupBytes;  // 11,438
    static constexpr int32_t ScreenWidth = 800, ViewHeight = 512;

    explicit KCellGrid(InteriorKind kind = InteriorKind::House);

    // The spans of a house: the scene's pixel size rounded down to 96 and 32.
    static KSpans HouseSpans(uint16_t sceneWidth, uint16_t sceneHeight);
    // The spans of a headquarters: its scene's first area rectangle, each side + 100.
    static KSpans HeadquartersSpans(int32_t left, int32_t top, int32_t right, int32_t bottom);

    InteriorKind Kind() const { return kind_; }
    // Fixes the grid origin (the interior's scene set-up).
    void SetSpans(KSpans spans) {
        SpanX = spans.x;
        SpanY = spans.y;
    }

    // The map point is the screen point for a view origin of 0. Inline: asked for every step of a walk.
    InteriorCell MapPosToCell(int32_t x, int32_t y) const { return InteriorScreenToCell(x, y, SpanX, SpanY, 0, 0); }
    InteriorPoint CellToMapPos(int32_t c, int32_t r) const;
    // True outside 0..299 or where the cell's bit is set; a bit lookup, nothing more.
    bool IsCellBlocked(int32_t c, int32_t r) const {
        if (c < 0 || r < 0 || c >= GridCells || r >= GridCells) return true;
        return (BlockBits[static_cast<size_t>(c / 8) * GroupBytes + static_cast<size_t>(r)] >> (7 - c % 8)) & 1;
    }
    bool IsBlockedAtMapPos(int32_t x, int32_t y) const;
    // blocked 1 sets the cell's bit, 0 clears it, other values do nothing. Cells outside columns 0..303 and
    // rows 0..300 (the bitmap's own extent) are left alone.
    void SetCellBlocked(int32_t c, int32_t r, int32_t blocked);
    void BlockAll() { BlockBits.fill(0xFF); }
    void FreeAll() { BlockBits.fill(0); }

    InteriorCell ScreenPosToCell(int32_t x, int32_t y) const;
    InteriorCell ViewOriginCell() const { return ScreenPosToCell(0, 0); }
    // The screen point of the cell's centre for the current view origin.
    InteriorPoint CellToScreenPos(int32_t c, int32_t r) const { return InteriorCellToScreen(c, r, SpanX, SpanY, ViewX, ViewY); }

    void SetPointer(int32_t x, int32_t y) {
        PointerX = x;
        PointerY = y;
    }
    // Sets the view origin, then clamps it.
    void SetView(int32_t x, int32_t y);
    // 0 <= ViewX <= SpanX - 800 and 0 <= ViewY <= SpanY - 512, the upper bound applied last (a span smaller
    // than the screen leaves a negative origin).
    void ClampView();
    // 1 up 32 px, 2 down 32 px, 3 left 96 px, 4 right 96 px; then clamps. Other directions only clamp.
    void ScrollView(int32_t direction);
    // The editing passes' scrolling at the screen's edges: x <= 5 left, x > 794 right, y <= 5 up, y > 506 down.
    void EdgeScroll();
    void UpdateCursorRect();

    // The blocked-cell overlay's half width: 200 cells for houses, 100 for headquarters.
    int32_t OverlayRadius() const { return kind_ == InteriorKind::House ? 200 : 100; }
    // The editing scene kind: 9 for houses, 7 for headquarters.
    uint8_t EditingSceneKind() const { return kind_ == InteriorKind::House ? 9 : 7; }
    // Calls mark(c, r) for every marked cell of the overlay window around the centre cell: blocked, or
    // (columnLimit >= 0, the outer headquarters maps) free beyond that column. Rows outer, columns inner;
    // only the cells whose box reaches the screen for the view (viewX, viewY) are visited, since the others
    // would draw nothing.
    template <class Mark>
    void ForEachOverlayCell(InteriorCell centre, int32_t viewX, int32_t viewY, int32_t columnLimit, Mark&& mark) const;

    int32_t SpanX = 0, SpanY = 0;
    int32_t ViewX = 0, ViewY = 0;
    int32_t PointerX = 0, PointerY = 0;
    KCellRect CursorRect{};
    // Cell (c, r) is bit 7 - c mod 8 of byte (c div 8) x 301 + r; a set bit is blocked.
    std::array<uint8_t, BlockBytes> BlockBits{};

private:
    InteriorKind kind_;
};

template <class Mark>
void KCellGrid::ForEachOverlayCell(InteriorCell centre, int32_t viewX, int32_t viewY, int32_t columnLimit,
                                   Mark&& mark) const {
    const int32_t radius = OverlayRadius();
    const int64_t c0 = int64_t{centre.col} - radius, r0 = int64_t{centre.row} - radius;
    // The screen position moves by (+48, +16) a row and (-48, +16) a column: stepped, not recomputed.
    const int64_t x0 = int64_t{SpanX / 2} - viewX + 48 * (r0 - c0) - 48, y0 = 16 * (c0 + r0) + 16 - int64_t{SpanY / 2} - viewY;
    for (int32_t i = 0; i <= 2 * radius; ++i) {
        const int64_t r = r0 + i;
        for (int32_t j = 0; j <= 2 * radius; ++j) {
            const int64_t c = c0 + j;
            const int64_t x = x0 + 48 * (i - j), y = y0 + 16 * (i + j);
            if (x + 48 <= 0 || x - 48 >= ScreenWidth || y + 17 <= 0 || y - 16 >= 600) continue;
            const bool outside = c < 0 || r < 0 || c >= GridCells || r >= GridCells;
            if (outside || IsCellBlocked(static_cast<int32_t>(c), static_cast<int32_t>(r)) || (columnLimit >= 0 && c > columnLimit))
                mark(static_cast<int32_t>(c), static_cast<int32_t>(r));
        }
    }
}
