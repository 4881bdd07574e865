/*
 * Turns pointer and map positions into cells and back, keeps the blocking bits and moves the view
 * over the interior. The conversions use the spans, so these must be set first, and the methods
 * that move the view end in ClampView. The cursor box is worked out from the pointer and the view,
 * so it must be updated after either changes.
 */
#include "housing/house_grid.h"

#include <algorithm>

KCellGrid::KCellGrid(InteriorKind kind) : kind_(kind) { BlockAll(); }

KSpans KCellGrid::HouseSpans(uint16_t sceneWidth, uint16_t sceneHeight) {
    // A 1000 x 700 scene gives 960 x 672: the integer division drops the part cell.
    return {96 * (sceneWidth / 96), 32 * (sceneHeight / 32)};
}

KSpans KCellGrid::HeadquartersSpans(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const auto span = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v + 100, INT32_MIN, INT32_MAX)); };
    return {span(int64_t{right} - left), span(int64_t{bottom} - top)};
}

InteriorPoint KCellGrid::CellToMapPos(int32_t c, int32_t r) const { return InteriorCellToScreen(c, r, SpanX, SpanY, 0, 0); }

bool KCellGrid::IsBlockedAtMapPos(int32_t x, int32_t y) const {
    const InteriorCell cell = MapPosToCell(x, y);
    return IsCellBlocked(cell.col, cell.row);
}

void KCellGrid::SetCellBlocked(int32_t c, int32_t r, int32_t blocked) {
    if (c < 0 || r < 0 || c >= static_cast<int32_t>(BlockGroups * 8) || r >= static_cast<int32_t>(GroupBytes)) return;
    // Cell (10, 5) is bit 0x20 of byte 1 * 301 + 5 = 306. IsCellBlocked reads the same layout, so
    // the two must change together.
    uint8_t& byte = BlockBits[static_cast<size_t>(c / 8) * GroupBytes + static_cast<size_t>(r)];
    const auto bit = static_cast<uint8_t>(0x80 >> (c % 8));
    if (blocked == 1) byte |= bit;
    else if (blocked == 0) byte &= static_cast<uint8_t>(~bit);
}

InteriorCell KCellGrid::ScreenPosToCell(int32_t x, int32_t y) const {
    return InteriorScreenToCell(x, y, SpanX, SpanY, ViewX, ViewY);
}

void KCellGrid::SetView(int32_t x, int32_t y) {
    ViewX = x;
    ViewY = y;
    ClampView();
}

void KCellGrid::ClampView() {
    const auto clampOne = [](int32_t v, int32_t span, int32_t screen) {
        if (v < 0) v = 0;
        const int64_t high = int64_t{span} - screen;
        // With a span of 768, high is 768 - 800 = -32, and the view ends at -32, not 0.
        if (v > high) v = static_cast<int32_t>(std::max<int64_t>(high, INT32_MIN));
        return v;
    };
    ViewX = clampOne(ViewX, SpanX, ScreenWidth);
    ViewY = clampOne(ViewY, SpanY, ViewHeight);
}

void KCellGrid::ScrollView(int32_t direction) {
    switch (direction) {
        case 1: ViewY -= 32; break;
        case 2: ViewY += 32; break;
        case 3: ViewX -= 96; break;
        case 4: ViewX += 96; break;
        default: break;
    }
    ClampView();
}

void KCellGrid::EdgeScroll() {
    // The four tests are independent, so a pointer in a corner scrolls both ways at once.
    if (PointerX <= 5) ViewX -= 96;
    if (PointerX > 794) ViewX += 96;
    if (PointerY <= 5) ViewY -= 32;
    if (PointerY > 506) ViewY += 32;
    ClampView();
}

void KCellGrid::UpdateCursorRect() {
    const InteriorCell cell = ScreenPosToCell(PointerX, PointerY);
    const InteriorPoint p = CellToScreenPos(cell.col, cell.row);
    CursorRect = {p.x - 48, p.y - 16, p.x + 48, p.y + 16};
}
