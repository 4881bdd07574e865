#include "world/zor_mapctrl.h"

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
    view = at - screen / 2;
    if (view < 0) view = 0;
    else if (mapSize < at + screen / 2) view = mapSize - screen;
}

bool AnyOf(int32_t d, std::initializer_list<int32_t> codes) {
    for (int32_t c : codes)
        if (c == d) return true;
    return false;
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

void Tzor_MapCtrl::FollowView(int32_t x, int32_t y) {
    const auto* men = find<Tzor_ManManager>();
    const int32_t d = men ? men->GetOwnWalkDirection() : -1;
    const auto [px, py] = Hooks().pointer ? Hooks().pointer() : std::pair<int32_t, int32_t>{400, 300};
    if (mapWidth > ViewWidth) {
        const int32_t s = x - viewX;
        int32_t m = s;
        if (s < 40) m = AnyOf(d, {0, 1, 2, 3, 4}) ? 100 : 40;
        else if (s > 760) m = AnyOf(d, {0, 4, 5, 6, 7}) ? 700 : 760;
        viewX = followViewOption ? x - m : x - 400;
        if (followViewOption) {
            if ((px <= 5 || scrollDirection == 4) && m < 720) viewX -= 32;
            else if ((px >= 795 || scrollDirection == 2) && m > 80) viewX += 32;
        }
        viewX = std::clamp(viewX, viewMinX, std::max(viewMinX, viewMaxX));
    }
    if (mapHeight > ViewHeight) {
        const int32_t s = y - viewY;
        int32_t m = s;
        if (s < 100) m = AnyOf(d, {0, 1, 2, 6, 7}) ? 160 : 100;
        else if (s > 440) m = AnyOf(d, {2, 3, 4, 5, 6}) ? 380 : 440;
        viewY = followViewOption ? y - m : y - 300;
        if (followViewOption) {
            if ((py <= 5 || scrollDirection == 3) && m < 400) viewY -= 32;
            else if ((py >= 595 || scrollDirection == 1) && m > 140) viewY += 32;
        }
        viewY = std::clamp(viewY, viewMinY, std::max(viewMinY, viewMaxY));
    }
    SetFocusPoint(x, y);
    focusTick = FrameTick;
    if (Hooks().updateFireworks) Hooks().updateFireworks();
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
            if (man->destX >= 0 && man->destY >= 0 && col >= 0 && col < GridSize && row >= 0 && row < GridSize)
                cell(col, row) = Occupied;
        }
    }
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
    FillGrid(own->x / c - 50, own->y / c - 50, own->id);
}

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

bool Tzor_MapCtrl::FindFreeCellNear(uint16_t& x, uint16_t& y, int32_t rings) {
    const int32_t c = WalkCellSize(CurrentSceneKind());
    if (c == 0) return true;
    const int32_t col = x / c, row = y / c;
    BuildWalkGridAt(col - 50, row - 50);
    for (int32_t r = 1; r <= rings && r <= 50; ++r) {
        FindFreeCellOnRing(col, row, r);
        if (foundCount == 0) continue;
        x = static_cast<uint16_t>((foundColumn + gridOriginColumn) * c + x % c);
        y = static_cast<uint16_t>((foundRow + gridOriginRow) * c + y % c);
        return true;
    }
    return false;
}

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
    static constexpr std::array<std::pair<int8_t, int8_t>, 28> Offsets{{
        {1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {2, 0}, {0, -2},
        {-2, 0}, {0, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}, {1, 2},
        {2, 2}, {2, -2}, {-2, 2}, {-2, -2}, {3, 0}, {0, -3}, {-3, 0}, {0, 3},
    }};
    const int32_t a = x / 16, b = y / 16;
    if (!IsWalkCellBlocked(0, a, b)) return;
    for (auto [da, db] : Offsets) {
        if (IsWalkCellBlocked(0, a + da, b + db)) continue;
        x = (a + da) * 16 + 8;
        y = (b + db) * 16 + 8;
        return;
    }
}
