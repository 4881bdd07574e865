// The own character's walks: a click or a walk order becomes a path over a small grid around the view
// (or around the two points), the first leg starts at once and each later leg starts in the first frame
// the character stands again.
#include <algorithm>
#include <cstdlib>

#include "base/frametick.h"
#include "base/global.h"
#include "world/housing_services.h"
#include "world/world_terrain.h"
#include "world/zor_directory.h"
#include "world/action_looks.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"
#include "player/zor_role.h"

namespace {

// "More than the period since its own tick" steps a counter and stores the tick.
bool Due(uint32_t& tick, uint32_t period) {
    if (FrameTick - tick <= period) return false;
    tick = FrameTick;
    return true;
}

}  // namespace

// A square walk window: its cells, its size and where its top-left cell lies on the scene.
struct Tzor_ManManager::SquareWindow {
    int32_t cellSize = 16;
    int32_t originColumn = 0, originRow = 0;
    int32_t ownX = 0, ownY = 0;  // where the own character stands (the display position on a ship)
    Tzor_FindPath* finder = nullptr;
    uint8_t kind = 0;            // whose blocked cells fill the grid
    bool objectsBlock = false;   // stalls block clicks, not walk orders
    bool display = false;        // legs walk the display position (on a ship)
    bool asGroup = true;         // a leading character walks its group in formation
};

void Tzor_ManManager::Tick() {
    // The shared animation counters the character drawing reads.
    if (Due(counterTicks[0], 200)) counters[0] = (counters[0] + 1) % 6;
    const auto* players = find<Tzor_PlayerManager>();
    for (size_t i = 0; i < 3; ++i)
        if (players && players->topThree[i] != 0 && Due(counterTicks[i + 1], 200))
            counters[i + 1] = counters[i + 1] + 1 == 13 ? 5 : counters[i + 1] + 1;
    if (Hooks().ranksPresent && Hooks().ranksPresent() && Due(counterTicks[4], 100))
        counters[4] = counters[4] + 1 == 17 ? 1 : counters[4] + 1;
    if (Due(counterTicks[5], 200)) counters[5] = (counters[5] + 1) % 4;

    const bool atSea = Hooks().seaSceneShown && Hooks().seaSceneShown();
    for (int32_t i = 0; i < UsedCount(); ++i) {
        try {
            if (Tzor_Man* man = GetMan(i)) {
                atSea ? man->StepDisplay() : man->Step();
                StepManLooks(*man, FrameTick);
            }
        } catch (const std::exception&) {
            // One character's failed step must not hold up the others.
        }
    }
    NextLeg();
}

void Tzor_ManManager::NextLeg() {
    Tzor_Man* own = OwnCharacter();
    if (!own || own->action != Tzor_Man::Standing || pathIndex < 1) return;
    const uint8_t kind = CurrentSceneKind();
    if (kind == 6 || kind == 8) {
        const auto& points = ownPath.waypoints;
        if (ownPath.cellSize == 0 && pathIndex < static_cast<int32_t>(points.size())) {
            const auto [wx, wy] = points[static_cast<size_t>(pathIndex)];
            StartLeg(wx, wy, false, true);
            ++pathIndex;
        } else {
            pathIndex = -1;
        }
        return;
    }
    if (kind != 0 && kind != 1) {
        pathIndex = -1;
        return;
    }
    const int32_t p = ++pathIndex;
    const int32_t c = ownPath.cellSize;
    if (c > 0 && p < static_cast<int32_t>(ownPath.turns.size())) {
        const auto [col, row] = ownPath.turns[static_cast<size_t>(p)];
        StartLeg((col + pathOriginColumn) * c + c / 2, (row + pathOriginRow) * c + c / 2, ownPath.display, true);
        return;
    }
    StartLeg(pathTargetX, pathTargetY, ownPath.display, true);
    pathIndex = -1;
}

void Tzor_ManManager::StartLeg(int32_t x, int32_t y, bool display, bool asGroup) {
    Tzor_Man* own = OwnCharacter();
    if (!own) return;
    const ManManagerHooks& h = Hooks();
    if (display) {
        own->WalkDisplayTo(x, y);
        if (h.shipWalk) h.shipWalk(x, y);
        return;
    }
    if (asGroup && own->groupLeader == own->id && h.groupWalk) h.groupWalk(x, y);
    else own->WalkTo(x, y);
    if (h.requestWalk) h.requestWalk(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

void Tzor_ManManager::WalkSquare(const SquareWindow& w, int32_t x, int32_t y) {
    Tzor_FindPath& f = *w.finder;
    const int32_t c = w.cellSize;
    const int32_t oc = w.ownX / c - w.originColumn, orow = w.ownY / c - w.originRow;
    const int32_t tc = x / c - w.originColumn, tr = y / c - w.originRow;
    auto single = [&](int32_t px, int32_t py) {
        StartLeg(px, py, w.display, w.asGroup);
        pathIndex = -1;
    };
    if (oc == tc && orow == tr) return single(x, y);
    // A window that does not hold both cells cannot lay a path between them.
    const auto inside = [&](int32_t col, int32_t row) { return col >= 0 && row >= 0 && col < f.Columns() && row < f.Rows(); };
    if (!inside(oc, orow) || !inside(tc, tr)) return;
    for (int32_t i = 0; i < f.Rows(); ++i)
        for (int32_t j = 0; j < f.Columns(); ++j) {
            const int32_t col = w.originColumn + j, row = w.originRow + i;
            const bool blocked = IsWalkCellBlocked(w.kind, col, row) || (w.objectsBlock && IsBlockedByObject(col, row));
            f.SetCell(j, i, blocked ? Tzor_FindPath::Blocked : Tzor_FindPath::Free);
        }
    f.StraightPath(oc, orow, tc, tr);
    const bool hasLine = f.PathLength() >= 2;
    const GridCell last = hasLine ? f.Path().back() : GridCell{};
    if (hasLine && last == GridCell{tc, tr}) return single(x, y);
    const auto centre = [&](GridCell cell) {
        single((cell.Column + w.originColumn) * c + c / 2, (cell.Row + w.originRow) * c + c / 2);
    };
    if (f.GetCell(tc, tr) == Tzor_FindPath::Blocked || !f.Search(oc, orow, tc, tr)) {
        if (hasLine) centre(last);
        return;
    }
    f.BuildTurnList();
    if (f.TurnCount() <= 1) return single(x, y);
    const auto path = f.Path();
    const auto turns = f.TurnList();
    ownPath = {};
    ownPath.cellSize = c;
    ownPath.display = w.display;
    for (int32_t at : turns)
        if (at >= 0 && at < static_cast<int32_t>(path.size()))
            ownPath.turns.emplace_back(path[static_cast<size_t>(at)].Column, path[static_cast<size_t>(at)].Row);
    const auto [fc, fr] = ownPath.turns.size() > 1 ? ownPath.turns[1] : std::pair<int32_t, int32_t>{tc, tr};
    StartLeg((fc + w.originColumn) * c + c / 2, (fr + w.originRow) * c + c / 2, w.display, w.asGroup);
    pathTargetX = x;
    pathTargetY = y;
    pathOriginColumn = w.originColumn;
    pathOriginRow = w.originRow;
    pathIndex = 1;
}

bool Tzor_ManManager::IsBlockedByObject(int32_t column, int32_t row) {
    const auto& blocked = Hooks().blockedByObject;
    return blocked && blocked(column, row);
}

// The window of a click: its top-left cell is the view's.
Tzor_ManManager::SquareWindow Tzor_ManManager::ViewWindow(int32_t cellSize, uint8_t kind) const {
    SquareWindow w;
    auto* map = find<Tzor_MapCtrl>();
    auto* finders = find<WalkFinders>();
    const Tzor_Man* own = OwnCharacter();
    if (!map || !finders || !own) return w;
    w.cellSize = cellSize;
    w.originColumn = map->viewX / cellSize;
    w.originRow = map->viewY / cellSize;
    w.ownX = own->x;
    w.ownY = own->y;
    w.finder = kind == 0 ? &finders->World[0] : &finders->Interior[0];
    w.kind = kind;
    return w;
}

void Tzor_ManManager::ClickWalkWorld(int32_t x, int32_t y) {
    // The race map is walked only by the race's entrants (the race-map flag of the own role).
    const Tzor_Man* own = OwnCharacter();
    const auto* role = find<Tzor_Role>();
    if (own && own->mapNumber == 6457 && !(role && role->aspectFlags[0] != 0)) return;
    SquareWindow w = ViewWindow(16, 0);
    w.objectsBlock = true;
    if (w.finder) WalkSquare(w, x, y);
}

void Tzor_ManManager::ClickWalkInterior(int32_t x, int32_t y) {
    const SquareWindow w = ViewWindow(20, 1);
    if (w.finder) WalkSquare(w, x, y);
}

void Tzor_ManManager::ClickWalkOnShip(int32_t x, int32_t y) {
    SquareWindow w = ViewWindow(20, 1);
    if (!w.finder) return;
    w.ownX = OwnCharacter()->displayX;
    w.ownY = OwnCharacter()->displayY;
    w.display = true;
    w.asGroup = false;
    WalkSquare(w, x, y);
}

void Tzor_ManManager::ShipWalkTo(int32_t mapX, int32_t mapY) {
    if (Hooks().seaSceneShown && Hooks().seaSceneShown()) ClickWalkOnShip(mapX, mapY);
    else if (Hooks().sailShip) Hooks().sailShip(mapX, mapY);
}

void Tzor_ManManager::WalkInterior(int32_t mapX, int32_t mapY) {
    // The home maps' furniture and doors take their clicks before the floor does.
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t map = scene ? scene->sceneNumber : 0;
    const bool homeMap = (map >= 21000 && map <= 21009) || (map >= 22000 && map <= 22006);
    if (homeMap && TheHousingServices().PressHousingMap(mapX, mapY)) return;
    ClickWalkInterior(mapX, mapY);
}

namespace {
// The window of a walk order, centred on the pair; false when the pair lies too far apart for one.
bool CentreOnPair(int32_t a, int32_t b, int32_t size, int32_t& origin) {
    const int32_t d = std::abs(a - b);
    if (d > size - 1) return false;
    origin = std::min(a, b) - (size - d) / 2;
    return true;
}
}  // namespace

void Tzor_ManManager::WalkOrder(int32_t x, int32_t y, int32_t cellSize, uint8_t kind, int32_t columns, int32_t rows) {
    Tzor_Man* own = OwnCharacter();
    auto* finders = find<WalkFinders>();
    if (!own || !finders) return;
    SquareWindow w;
    w.cellSize = cellSize;
    w.ownX = own->x;
    w.ownY = own->y;
    w.finder = kind == 0 ? &finders->World[0] : &finders->Interior[0];
    w.kind = kind;
    w.asGroup = false;
    const int32_t oc = own->x / cellSize, orow = own->y / cellSize, tc = x / cellSize, tr = y / cellSize;
    if ((oc == tc && orow == tr) || !CentreOnPair(oc, tc, columns, w.originColumn) ||
        !CentreOnPair(orow, tr, rows, w.originRow)) {
        StartLeg(x, y, false, false);
        pathIndex = -1;
        return;
    }
    WalkSquare(w, x, y);
}

void Tzor_ManManager::WalkToWorld(int32_t x, int32_t y) {
    WalkOrder(x, y, 16, 0, WalkFinders::WorldColumns, WalkFinders::WorldRows);
}

void Tzor_ManManager::WalkToInterior(int32_t x, int32_t y) {
    WalkOrder(x, y, 20, 1, WalkFinders::InteriorColumns, WalkFinders::InteriorRows);
}
