// How children follow their parents: straight walks for other players' children, the own child's
// searches on the walk cells of the view (world maps and scenes) or on a building's diamond cells, and
// the per-frame step of every child.
#include <cstdlib>
#include <exception>

#include "base/filelog.h"
#include "base/global.h"
#include "net/netcommon.h"
#include "world/children/child_manager.h"
#include "world/children/child_services.h"
#include "world/children/kid_manager.h"
#include "world/man_util.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Falls back to the requested point itself when the search around it finds no spot. Callers that
// ignore found therefore still get a usable position, while those that must not stand on the
// requested point test found.
std::pair<int32_t, int32_t> FreeSpot(int32_t x, int32_t y, int32_t radius, uint8_t direction, bool& found) {
    int32_t fx = x, fy = y;
    found = FindFreeSpotAround(x, y, radius, direction, fx, fy);
    return found ? std::pair{fx, fy} : std::pair{x, y};
}

// An unfilled hook counts as not at sea.
bool SeaOn() {
    ChildHooks& h = TheChildHooks();
    return h.seaMode && h.seaMode();
}

// Without a map controller the origin is (0, 0), so path windows then start at the world's top
// left.
void ViewOrigin(int32_t& vx, int32_t& vy) {
    auto* map = find<Tzor_MapCtrl>();
    vx = map ? map->viewX : 0;
    vy = map ? map->viewY : 0;
}

constexpr int32_t LineStep = 6;
// How many slots ahead the per-frame step fetches a child.
constexpr int32_t PrefetchAhead = 8;

// The point n steps of LineStep pixels along the longer axis from a toward b.
StepPoint LinePoint(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t n) {
    // Only the longer axis gets a step and the other is passed as 0. From (0, 0) to (30, -12) the
    // x step is +6; from (0, 0) to (5, -12) the y step is -6. Equal lengths step along x.
    const int32_t dx = bx - ax, dy = by - ay;
    if (std::abs(dx) >= std::abs(dy)) return StepAlongLine(ax, ay, bx, by, dx >= 0 ? LineStep : -LineStep, 0, n);
    return StepAlongLine(ax, ay, bx, by, 0, dy >= 0 ? LineStep : -LineStep, n);
}

}  // namespace

void TDask_ChildManager::FollowParent(int32_t childId, int32_t x, uint8_t direction, int32_t y) {
    TDask_ChildMan* c = FindChild(childId);
    // A child in any state but 0 does not follow.
    if (!c || c->state != 0) return;
    bool found = false;
    const auto [px, py] = FreeSpot(x, y, 60, direction, found);
    // found is not tested: with no free spot the child walks to the given point itself.
    c->WalkTo(px, py);
}

void TDask_ChildManager::FollowOwnParent(int32_t x, int32_t y, uint8_t direction) {
    if (!ownChild || ownChild->state != 0) return;
    bool found = false;
    const auto [px, py] = FreeSpot(x, y, 60, direction, found);
    // The scene kind decides the way of walking: kind 0 searches the walk cells, kinds 1 and 8
    // walk straight, kind 6 searches the building's cells. Without a free spot the child stays put
    // in kinds 0, 1 and 8, but in kind 6 it heads for the given point.
    switch (CurrentSceneKind()) {
        case 0:
            if (found) PathOnWorldMap(px, py);
            break;
        case 1:
        case 8:
            if (found) ownChild->WalkTo(px, py);
            break;
        case 6: PathInInterior(px, py); break;
        default: break;
    }
}

void TDask_ChildManager::FollowOwnParentAtSea(int32_t x, int32_t y, uint8_t direction) {
    bool found = false;
    const auto [px, py] = FreeSpot(x, y, 60, direction, found);
    // A missing own child is handled in PathOnGrid, which returns at once.
    PathAtSea(px, py);
}

void TDask_ChildManager::JumpWithParent(int32_t parentId, int32_t x, int32_t y) {
    TDask_ChildMan* c = ChildOfParent(parentId);
    // The jump runs from where the child stands now to the given landing point, with no search for
    // a free spot.
    if (c && c->state == 0) c->StartJump(c->x, c->y, x, y);
}

void TDask_ChildManager::MoveOnBoat(int32_t mode, int32_t parentId, uint8_t direction, int32_t y, int32_t x) {
    TDask_ChildMan* c = ChildOfParent(parentId);
    if (!c) return;
    if (mode == 1) {
        bool found = false;
        const auto [px, py] = FreeSpot(x, y, 60, direction, found);
        c->SailTo(px, py);
    } else {
        // Other modes set the boat position directly instead of sailing to it.
        c->boatX = x;
        c->boatY = y;
    }
}

void TDask_ChildManager::PlaceOnBoat(int32_t parentId, int32_t x, int32_t y) {
    TDask_ChildMan* c = ChildOfParent(parentId);
    if (!c) return;
    bool found = false;
    // No direction is passed in, so the search uses the fixed direction 6.
    const auto [px, py] = FreeSpot(x, y, 60, 6, found);
    c->boatX = px;
    c->boatY = py;
}

void TDask_ChildManager::SetChildBoat(int32_t parentId, int32_t value) {
    if (TDask_ChildMan* c = ChildOfParent(parentId)) c->boat = value;
}

void TDask_ChildManager::BoardCart(const Tzor_Man& parent, int32_t cartValue) {
    TDask_ChildMan* c = ChildOfParent(parent.id);
    if (!c || c->state != 0) return;
    bool found = false;
    const auto [px, py] = FreeSpot(parent.x, parent.y, 40, parent.direction, found);
    c->PlaceAt(px, py, 4);
    // A cartValue of -1 means the child takes over the parent's own cart value.
    c->cart = cartValue == -1 ? parent.cart : cartValue;
}

bool TDask_ChildManager::IsCellTaken(int32_t column, int32_t row) const {
    ChildHooks& h = TheChildHooks();
    // While the hook is unfilled no cell counts as taken, so only the walk cells block a path.
    return h.cellTaken && h.cellTaken(column, row);
}

void TDask_ChildManager::PathOnWorldMap(int32_t x, int32_t y) { PathOnGrid(x, y, 16, false); }

void TDask_ChildManager::PathAtSea(int32_t x, int32_t y) { PathOnGrid(x, y, 20, true); }

// Tries the cheap ways first: same cell, then a clear straight line, then a full search. Only a
// search with turns leaves a path for Update to continue; every other outcome starts at most one
// walk and sets pathStep to -1.
void TDask_ChildManager::PathOnGrid(int32_t x, int32_t y, int32_t cell, bool sea) {
    if (!ownChild) return;
    TDask_ChildMan& c = *ownChild;
    auto walk = [&](int32_t px, int32_t py) { sea ? c.SailTo(px, py) : c.WalkTo(px, py); };
    try {
        int32_t vx = 0, vy = 0;
        ViewOrigin(vx, vy);
        // Cells are counted from the one under the view origin. With 16-pixel cells and a view at
        // x 1600, ox is 100; a child at x 1850 is in world cell 115, so cc is 15.
        const int32_t ox = vx / cell, oy = vy / cell;
        const int32_t fromX = sea ? c.boatX : c.x, fromY = sea ? c.boatY : c.y;
        const int32_t cc = fromX / cell - ox, cr = fromY / cell - oy;
        const int32_t tc = x / cell - ox, tr = y / cell - oy;
        pathCell_ = cell;
        if (cc == tc && cr == tr) {
            walk(x, y);
            pathStep = -1;
            return;
        }
        // Both windows cover about the same area: 51 x 39 cells of 16 pixels are 816 x 624, 41 x
        // 31 cells of 20 pixels are 820 x 620. The finder is resized only when the size differs
        // from its present one.
        const int32_t columns = sea ? 41 : 51, rows = sea ? 31 : 39;
        if (finder_.Columns() != columns || finder_.Rows() != rows) finder_.SetSize(columns, rows);
        // Every cell is written again on each call, because the view and the taken cells can have
        // changed since the last search.
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t col = 0; col < columns; ++col) {
                bool blocked;
                if (sea) blocked = kidsvc::SceneBlocked(ox + col, oy + r);
                else blocked = IsWalkCellBlocked(0, ox + col, oy + r) || IsCellTaken(ox + col, oy + r);
                finder_.SetCell(col, r, blocked ? Tzor_FindPath::Blocked : Tzor_FindPath::Free);
            }
        const int32_t half = cell / 2;
        auto centre = [&](const GridCell& g) { return std::pair{(ox + g.Column) * cell + half, (oy + g.Row) * cell + half}; };
        finder_.StraightPath(cc, cr, tc, tr);
        const auto straight = finder_.Path();
        // The line counts as clear only when its last cell is the target cell; a line that ends
        // earlier was stopped on the way.
        if (straight.size() >= 2 && straight.back() == GridCell{tc, tr}) {
            walk(x, y);
            pathStep = -1;
            return;
        }
        auto toLastFree = [&] {
            // The line is computed again because a search may have run on the same finder since. A
            // line of fewer than two cells starts no walk.
            finder_.StraightPath(cc, cr, tc, tr);
            const auto line = finder_.Path();
            if (line.size() >= 2) {
                const auto [px, py] = centre(line.back());
                walk(px, py);
            }
            pathStep = -1;
        };
        if (finder_.GetCell(tc, tr) != Tzor_FindPath::Free) return toLastFree();
        if (!finder_.Search(cc, cr, tc, tr)) return toLastFree();
        finder_.BuildTurnList();
        if (finder_.TurnCount() <= 1) {
            walk(x, y);
            pathStep = -1;
            return;
        }
        // Turn list entries are indexes into the path. Entry 0 is skipped, and the first leg goes
        // to entry 1.
        const GridCell first = finder_.Path()[static_cast<size_t>(finder_.TurnList()[1])];
        const auto [px, py] = centre(first);
        walk(px, py);
        // The exact pixel target is kept so that the last leg can end there and not at a cell
        // centre.
        pathTargetX = x;
        pathTargetY = y;
        // The origin is stored because the view may scroll before the later turns are walked, and
        // the path's cells only make sense relative to the origin they were searched with.
        pathOriginColumn = ox;
        pathOriginRow = oy;
        // This is the turn being walked now; Update raises it before it reads the next one.
        pathStep = 1;
    } catch (const std::exception&) {
        // If the search throws, the child walks straight to the target and no path stays active.
        walk(x, y);
        pathStep = -1;
    }
}

bool TDask_ChildManager::LineClear(const BuildingGrid& g, int32_t ax, int32_t ay, int32_t bx, int32_t by) const {
    const int32_t n = std::max(std::abs(bx - ax), std::abs(by - ay)) / LineStep;
    for (int32_t i = 1; i <= n; ++i) {
        const StepPoint p = LinePoint(ax, ay, bx, by, i);
        if (g.IsBlockedAtMapPos(p.x, p.y)) return false;
    }
    return true;
}

void TDask_ChildManager::PathInInterior(int32_t x, int32_t y, const BuildingGrid* grid) {
    if (!ownChild) return;
    const BuildingGrid* g = grid ? grid : CurrentBuilding();
    TDask_ChildMan& c = *ownChild;
    if (!g) {
        c.WalkTo(x, y);
        pathStep = -1;
        return;
    }
    const BuildingCell from = g->MapPosToCell(c.x, c.y), to = g->MapPosToCell(x, y);
    if (from == to) {
        c.WalkTo(x, y);
        pathStep = -1;
        return;
    }
    // The 28 x 28 window is anchored nine rows above the cell under the view origin. Grid rows follow
    // the cell's u and grid columns its v, the order MapPosToCell gives, so one rule maps both ways.
    int32_t vx = 0, vy = 0;
    ViewOrigin(vx, vy);
    const BuildingCell origin = g->MapPosToCell(vx, vy);
    const int32_t au = origin.u, av = origin.v - 9;
    diamond_.Reset();
    for (int32_t i = 0; i < 28; ++i)
        for (int32_t j = 0; j < 28; ++j) diamond_.SetCell(i, j, g->IsCellBlocked(au + i, av + j) ? 1 : 0);
    // Cleared before the search, so that an empty list afterwards means there is nowhere to walk.
    waypoints_.clear();
    const bool found = diamond_.Search(from.u - au, from.v - av, to.u - au, to.v - av);
    if (found) {
        // Pull the string along the found cells: a cell whose centre the anchor sees replaces the last
        // visible point; one it cannot see turns the last visible point into a waypoint.
        int32_t anchorX = c.x, anchorY = c.y;
        // Plain variables, not a structured binding: clang 14 refuses a lambda that captures a binding.
        const std::pair<int32_t, int32_t> snapped = g->SnapToCellCentre(c.x, c.y);
        // The last visible point starts as the centre of the child's own cell. If the first cell
        // visited is hidden from the child, that centre becomes the first waypoint.
        int32_t lastX = snapped.first, lastY = snapped.second;
        auto visit = [&](int32_t px, int32_t py) {
            if (LineClear(*g, anchorX, anchorY, px, py)) {
                lastX = px;
                lastY = py;
                return;
            }
            // For centres A, B, C, D where the anchor sees A to C but not D, C becomes a waypoint
            // and the new anchor, and D the last visible point.
            waypoints_.push_back({lastX, lastY});
            anchorX = lastX;
            anchorY = lastY;
            lastX = px;
            lastY = py;
        };
        // The turn points run from the goal toward the start; the cells between two turn points lie on
        // one straight step, so they are walked cell by cell.
        const auto turns = diamond_.TurnPoints();
        DiamondCell at{from.u - au, from.v - av};
        for (size_t k = turns.size(); k-- > 0;) {
            const DiamondCell t = turns[k];
            while (!(at == t)) {
                // Each axis moves by one cell or not at all, so going from row 3 to row 6 visits
                // 4, 5 and 6.
                at.Row += (t.Row > at.Row) - (t.Row < at.Row);
                at.Column += (t.Column > at.Column) - (t.Column < at.Column);
                const auto [px, py] = g->CellToMapPos(au + at.Row, av + at.Column);
                visit(px, py);
            }
        }
        // The target is seldom a cell centre, so it needs its own sight test. It is added last in
        // either case, so a found path has at least one waypoint.
        if (!LineClear(*g, anchorX, anchorY, x, y)) waypoints_.push_back({lastX, lastY});
        waypoints_.push_back({x, y});
    } else {
        // No way round: walk straight on up to the first blocked point.
        const int32_t n = std::max(std::abs(x - c.x), std::abs(y - c.y)) / LineStep;
        for (int32_t i = 1; i <= n; ++i) {
            const StepPoint p = LinePoint(c.x, c.y, x, y, i);
            if (g->IsBlockedAtMapPos(p.x, p.y)) break;
            // Each clear point replaces the one before, leaving only the furthest. If the first
            // point is blocked, the list stays empty and the child does not move.
            waypoints_.clear();
            waypoints_.push_back({p.x, p.y});
        }
    }
    if (waypoints_.empty()) {
        pathStep = -1;
        return;
    }
    c.WalkTo(waypoints_[0].X, waypoints_[0].Y);
    // Waypoint 0 is already being walked, so here pathStep is the index of the next one, unlike on
    // the grid, where it is the current turn.
    pathStep = waypoints_.size() >= 2 ? 1 : -1;
}

void TDask_ChildManager::Update() {
    // Read once, so all children step in the same mode within a frame.
    const bool sea = SeaOn();
    for (int32_t i = 0; i < slotCount; ++i) {
        TDask_ChildMan* c = children_[static_cast<size_t>(i)].get();
        // Each child lives in its own allocation: ask for a later one while this one steps.
        if (i + PrefetchAhead < slotCount)
            if (const TDask_ChildMan* later = children_[static_cast<size_t>(i + PrefetchAhead)].get())
                __builtin_prefetch(later);
        if (!c) continue;
        // Caught per child, so that one failing step does not keep the others from moving.
        try {
            if (sea) c->StepInBoat();
            else c->Step(c == ownChild);
        } catch (const std::exception& e) {
            LogError(std::string("child step: ") + e.what());
        }
    }
    if (auto* t = kidsvc::Travels()) t->RemoveStale();
    const ChildHooks& h = TheChildHooks();
    // The next leg starts only once the own child stands still again; a pathStep below 1 means no
    // path is active.
    if (!ownChild || ownChild->action != TDask_ChildMan::Standing || pathStep < 1) return;
    TDask_ChildMan& c = *ownChild;
    switch (CurrentSceneKind()) {
        case 0: {
            ++pathStep;
            // With four turn entries, PathOnGrid walks entry 1, this walks 2 and 3, and at 4 the
            // child goes to the exact target and the path ends.
            if (pathStep >= finder_.TurnCount()) {
                if (sea) {
                    c.SailTo(pathTargetX, pathTargetY);
                    if (h.sendBoatWalkTarget) h.sendBoatWalkTarget(pathTargetX, pathTargetY);
                } else {
                    c.WalkTo(pathTargetX, pathTargetY);
                }
                pathStep = -1;
                return;
            }
            const GridCell g = finder_.Path()[static_cast<size_t>(finder_.TurnList()[static_cast<size_t>(pathStep)])];
            const int32_t px = (pathOriginColumn + g.Column) * 16 + 8, py = (pathOriginRow + g.Row) * 16 + 8;
            if (sea) {
                c.SailTo(px, py);
                if (h.sendBoatWalkTarget) h.sendBoatWalkTarget(px, py);
            } else {
                c.WalkTo(px, py);
            }
            break;
        }
        case 1: {
            ++pathStep;
            if (pathStep >= finder_.TurnCount()) {
                c.WalkTo(pathTargetX, pathTargetY);
            } else {
                const GridCell g = finder_.Path()[static_cast<size_t>(finder_.TurnList()[static_cast<size_t>(pathStep)])];
                c.WalkTo((pathOriginColumn + g.Column) * 20 + 10, (pathOriginRow + g.Row) * 20 + 10);
            }
            pathStep = -1;
            break;
        }
        case 6:
        case 8:
            // The index is used first and raised afterwards. With three waypoints, 1 and 2 are
            // walked from here, and at 3 the path ends.
            if (pathStep < static_cast<int32_t>(waypoints_.size())) {
                c.WalkTo(waypoints_[static_cast<size_t>(pathStep)].X, waypoints_[static_cast<size_t>(pathStep)].Y);
                ++pathStep;
            } else {
                pathStep = -1;
            }
            break;
        // A path left over from another scene kind is dropped.
        default: pathStep = -1; break;
    }
}
