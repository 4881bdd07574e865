/*
 * Keeps the 800 x 600 view on a map point and finds free walk cells near a point. CenterOn places
 * the view and works out the scroll bounds from the map size; FollowView then moves the view
 * within those bounds, so the size must be set first and CenterOn run before FollowView. The cell
 * searches share one 101 x 101 grid: a build call fills it, FindFreeCellOnRing leaves its result
 * in the found fields as offsets from the grid's origin, and ReserveCellNear marks cells until the
 * next build.
 */
#include "world/zor_mapctrl.h"

#include <algorithm>
#include <climits>

#include "base/frametick.h"
#include "base/global.h"
#include "world/vosk_draw.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

uint8_t CurrentSceneKind() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneKind : 0;
}

int32_t WalkCellSize(uint8_t kind) { return kind == 0 ? 16 : kind == 1 ? 20 : 0; }

bool IsWalkCellBlocked(uint8_t kind, int32_t column, int32_t row) {
    if (kind == 0) {
        const auto* terrain = find<TVosk_Draw>();
        return terrain && terrain->IsCellBlocked(column, row);
    }
    if (kind == 1) {
        const auto& blocked = Tzor_MapCtrl::Hooks().interiorBlocked;
        return blocked && blocked(row, column);
    }
    return false;
}

MapCtrlHooks& Tzor_MapCtrl::Hooks() {
    static MapCtrlHooks hooks;
    return hooks;
}

namespace {

// One axis of the view: a map narrower than the screen is centred and never scrolls.
void CentreAxis(int32_t at, int32_t mapSize, int32_t screen, int32_t& lo, int32_t& hi, int32_t& view) {
    if (mapSize < screen) {
        lo = hi = view = -((screen - mapSize) / 2);
        return;
    }
    lo = 0;
    hi = mapSize - screen;
    // On a 2000-pixel map and an 800-pixel screen, a point at 100 gives -300, raised to 0; a point
    // at 1900 would need the map to reach 2300, so the view stops at 1200.
    view = at - screen / 2;
    if (view < 0) view = 0;
    else if (mapSize < at + screen / 2) view = mapSize - screen;
}


}  // namespace

void Tzor_MapCtrl::SetFocusPoint(int32_t x, int32_t y) {
    focusX = static_cast<float>(x) + 0.3f;
    focusY = static_cast<float>(y) + 0.6f;
}

void Tzor_MapCtrl::CenterOn(int32_t x, int32_t y) {
    SetFocusPoint(x, y);
    focusTick = FrameTick;
    CentreAxis(x, mapWidth, ViewWidth, viewMinX, viewMaxX, viewX);
    CentreAxis(y, mapHeight, ViewHeight, viewMinY, viewMaxY, viewY);
}

namespace {
// One axis of the follow: the character's screen position within the margins (wider on the side it
// walks towards), the pointer's or the arrow key's push, and the bounds.
struct FollowAxis {
    int32_t screen, lowEdge, highEdge;          // 800, 40, 760 across; 600, 100, 440 down
    uint8_t lowAhead;    // bits of the directions that keep more room on the low side
    int32_t lowAheadMargin;
    uint8_t highAhead;
    int32_t highAheadMargin;
    int32_t pushLowLimit, pushHighLimit;        // how far the push may go
    uint8_t pushLowKey, pushHighKey;            // the arrow-key requests
};

int32_t Follow(const FollowAxis& a, int32_t at, int32_t view, int32_t d, bool keepPlace, int32_t pointer,
               uint8_t request, int32_t lo, int32_t hi) {
    const int32_t s = at - view;
    int32_t m = s;
    const auto ahead = [d](uint8_t bits) { return d >= 0 && d < 8 && (bits >> d & 1) != 0; };
    // Between the two edges the figure keeps its place. Across, a point at 1000 with the view at
    // 970 stands at 30, below the low edge: it is put at 100 when the direction's bit is set,
    // giving view 900, otherwise at 40, giving 960.
    if (s < a.lowEdge) m = ahead(a.lowAhead) ? a.lowAheadMargin : a.lowEdge;
    else if (s > a.highEdge) m = ahead(a.highAhead) ? a.highAheadMargin : a.highEdge;
    view = keepPlace ? at - m : at - a.screen / 2;
    if (keepPlace) {
        // The push limits stop short of the edges by more than one push: across, a figure at 719
        // moves to 751, still under the edge at 760, so the next call does not pull the view back.
        if ((pointer <= 5 || request == a.pushLowKey) && m < a.pushLowLimit) view -= 32;
        else if ((pointer >= a.screen - 5 || request == a.pushHighKey) && m > a.pushHighLimit) view += 32;
    }
    // std::clamp needs a low bound that is not above the high one, hence the max.
    return std::clamp(view, lo, std::max(lo, hi));
}
}  // namespace

void Tzor_MapCtrl::FollowView(int32_t x, int32_t y) {
    // Direction bits: 0 north .. 7 north-east.
    static constexpr FollowAxis Across{800, 40, 760, 0b00011111, 100, 0b11110001, 700, 720, 80, 4, 2};
    static constexpr FollowAxis Down{600, 100, 440, 0b11000111, 160, 0b01111100, 380, 400, 140, 3, 1};
    const auto* men = find<Tzor_ManManager>();
    const int32_t d = men ? men->GetOwnWalkDirection() : -1;
    // Without a pointer hook the middle of the screen is used, which touches no edge and so pushes
    // nothing.
    const auto [px, py] = Hooks().pointer ? Hooks().pointer() : std::pair<int32_t, int32_t>{400, 300};
    if (mapWidth > ViewWidth)
        viewX = Follow(Across, x, viewX, d, followViewOption, px, scrollDirection, viewMinX, viewMaxX);
    if (mapHeight > ViewHeight)
        viewY = Follow(Down, y, viewY, d, followViewOption, py, scrollDirection, viewMinY, viewMaxY);
    SetFocusPoint(x, y);
    focusTick = FrameTick;
    UpdateFireworks();
}

int16_t Tzor_MapCtrl::GridAt(int32_t column, int32_t row) const {
    if (column < 0 || row < 0 || column >= GridSize || row >= GridSize) return Terrain;
    return walkGrid_[static_cast<size_t>(column) * GridSize + static_cast<size_t>(row)];
}

void Tzor_MapCtrl::FillGrid(int32_t originColumn, int32_t originRow, int32_t skipId) {
    walkGrid_.fill(Free);
    gridOriginColumn = originColumn;
    gridOriginRow = originRow;
    const uint8_t kind = CurrentSceneKind();
    const int32_t c = WalkCellSize(kind);
    if (c == 0) return;
    auto cell = [this](int32_t col, int32_t row) -> int16_t& {
        return walkGrid_[static_cast<size_t>(col) * GridSize + static_cast<size_t>(row)];
    };
    // Characters count where they are going, so that two followers never pick one destination.
    if (const auto* men = find<Tzor_ManManager>()) {
        const Tzor_Man* own = men->OwnCharacter();
        for (int32_t i = 0; i < men->UsedCount(); ++i) {
            const Tzor_Man* man = men->GetMan(i);
            if (!man || (own && man->mapNumber != own->mapNumber) || man->id == skipId) continue;
            const int32_t col = man->destX / c - originColumn, row = man->destY / c - originRow;
            // The destination's sign is tested by itself because division rounds towards zero: -5
            // / 16 is 0 and would mark a cell of the map.
            if (man->destX >= 0 && man->destY >= 0 && col >= 0 && col < GridSize && row >= 0 && row < GridSize)
                cell(col, row) = Occupied;
        }
    }
    // Terrain is written last, so it replaces Occupied on a blocked cell.
    for (int32_t col = 0; col < GridSize; ++col)
        for (int32_t row = 0; row < GridSize; ++row)
            if (IsWalkCellBlocked(kind, originColumn + col, originRow + row)) cell(col, row) = Terrain;
}

void Tzor_MapCtrl::BuildWalkGridAt(int32_t originColumn, int32_t originRow) {
    FillGrid(originColumn, originRow, INT32_MIN);
}

void Tzor_MapCtrl::BuildWalkGridAroundOwn() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const int32_t c = WalkCellSize(CurrentSceneKind());
    if (!own || c == 0) return FillGrid(0, 0, INT32_MIN);
    // Starting 50 cells before the own character puts it in the middle of the 101, and its own
    // destination is not counted as taken.
    FillGrid(own->x / c - 50, own->y / c - 50, own->id);
}

// Takes map cells but stores grid offsets. Each of the four runs leaves one corner to another run,
// so radius 1 tests 8 cells once each; the first free one wins, beginning at the top left corner.
// After a miss foundCount is 0 and the other found fields still hold an older result.
void Tzor_MapCtrl::FindFreeCellOnRing(int32_t column, int32_t row, int32_t r) {
    foundCount = 0;
    if (r < 1 || r > 50) return;
    auto test = [&](int32_t col, int32_t rw) {
        const int32_t gc = col - gridOriginColumn, gr = rw - gridOriginRow;
        if (gc < 0 || gc >= GridSize || gr < 0 || gr >= GridSize) return false;
        if (GridAt(gc, gr) < 0) return false;
        foundColumn = gc;
        foundRow = gr;
        foundCount = 1;
        return true;
    };
    for (int32_t c = column - r; c <= column + r - 1; ++c)
        if (test(c, row - r)) return;
    for (int32_t rw = row - r + 1; rw <= row + r; ++rw)
        if (test(column - r, rw)) return;
    for (int32_t c = column + r; c >= column - r + 1; --c)
        if (test(c, row + r)) return;
    for (int32_t rw = row + r - 1; rw >= row - r; --rw)
        if (test(column + r, rw)) return;
}

// The search starts at ring 1, so the point's own cell is not tried. The rebuild wipes earlier
// Reserved marks. When no ring has a free cell, the point stays unchanged.
bool Tzor_MapCtrl::FindFreeCellNear(uint16_t& x, uint16_t& y, int32_t rings) {
    const int32_t c = WalkCellSize(CurrentSceneKind());
    if (c == 0) return true;
    const int32_t col = x / c, row = y / c;
    BuildWalkGridAt(col - 50, row - 50);
    for (int32_t r = 1; r <= rings && r <= 50; ++r) {
        FindFreeCellOnRing(col, row, r);
        if (foundCount == 0) continue;
        // The offset inside the cell is kept: 330 in 16-pixel cells is cell 20 plus 10, so a free
        // cell 19 gives 314.
        x = static_cast<uint16_t>((foundColumn + gridOriginColumn) * c + x % c);
        y = static_cast<uint16_t>((foundRow + gridOriginRow) * c + y % c);
        return true;
    }
    return false;
}

// Does not rebuild the grid, so marks from earlier calls count and points placed one after another
// get separate cells. The grid must have been built in the same scene kind, since the cell size is
// read anew here.
void Tzor_MapCtrl::ReserveCellNear(uint16_t& x, uint16_t& y, int32_t rings) {
    const int32_t c = WalkCellSize(CurrentSceneKind());
    if (c == 0) return;
    const int32_t col = x / c, row = y / c;
    const int32_t gc = col - gridOriginColumn, gr = row - gridOriginRow;
    if (gc < 0 || gc >= GridSize || gr < 0 || gr >= GridSize) return;
    auto cell = [this](int32_t a, int32_t b) -> int16_t& {
        return walkGrid_[static_cast<size_t>(a) * GridSize + static_cast<size_t>(b)];
    };
    if (cell(gc, gr) >= 0) {
        cell(gc, gr) = Reserved;
        return;
    }
    for (int32_t r = 1; r <= rings && r <= 50; ++r) {
        FindFreeCellOnRing(col, row, r);
        if (foundCount == 0) continue;
        x = static_cast<uint16_t>((foundColumn + gridOriginColumn) * c + x % c);
        y = static_cast<uint16_t>((foundRow + gridOriginRow) * c + y % c);
        cell(foundColumn, foundRow) = Reserved;
        return;
    }
}

void Tzor_MapCtrl::SnapToFreeWorldCell(int32_t& x, int32_t& y) const {
    // The order decides: the eight neighbours, then the rest of the 5 x 5 square, then the cells
    // three steps straight out.
    static constexpr std::array<std::pair<int8_t, int8_t>, 28> Offsets{{
        {1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {2, 0}, {0, -2},
        {-2, 0}, {0, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}, {1, 2},
        {2, 2}, {2, -2}, {-2, 2}, {-2, -2}, {3, 0}, {0, -3}, {-3, 0}, {0, 3},
    }};
    const int32_t a = x / 16, b = y / 16;
    // A point on a free cell keeps its exact pixels, a moved one goes to the cell's middle: (100,
    // 50) is cell (6, 3), and with (7, 3) free it becomes (120, 56). If all 28 are blocked it
    // stays.
    if (!IsWalkCellBlocked(0, a, b)) return;
    for (auto [da, db] : Offsets) {
        if (IsWalkCellBlocked(0, a + da, b + db)) continue;
        x = (a + da) * 16 + 8;
        y = (b + db) * 16 + 8;
        return;
    }
}
