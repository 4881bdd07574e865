// The own character's walks inside houses and headquarters: the diamond finder lays a path over the
// building's cells below the view, and the path is straightened into waypoints wherever a straight line
// between two of its turns stays on free ground.
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/global.h"
#include "net/netcommon.h"
#include "world/world_terrain.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

using BuildPoint = std::pair<int32_t, int32_t>;

// The points of the line from a towards b, 6 pixels apart along the longer axis (x on a tie); the start
// point is not among them, the end point only when the length is a multiple of 6. `visit` returns false
// to stop the walk; the result says whether the walk ran to its end.
template <class Visit> bool BuildLineSteps(BuildPoint a, BuildPoint b, Visit visit) {
    const int32_t dx = b.first - a.first, dy = b.second - a.second;
    const bool alongY = std::abs(dy) > std::abs(dx);
    const int32_t length = alongY ? std::abs(dy) : std::abs(dx);
    const int32_t sx = alongY ? 0 : (dx < 0 ? -6 : 6), sy = alongY ? (dy < 0 ? -6 : 6) : 0;
    for (int32_t k = 1; k <= length / 6; ++k) {
        const StepPoint p = StepAlongLine(a.first, a.second, b.first, b.second, sx, sy, k);
        if (!visit(BuildPoint{p.x, p.y})) return false;
    }
    return true;
}

bool BuildLineClear(const BuildingGrid& b, BuildPoint from, BuildPoint to) {
    if (from == to) return true;
    return BuildLineSteps(from, to, [&](BuildPoint p) { return !b.IsBlockedAtMapPos(p.first, p.second); });
}

}  // namespace

void Tzor_ManManager::ClickWalkBuilding(int32_t x, int32_t y) {
    const BuildingGrid* b = CurrentBuilding();
    const Tzor_Man* own = OwnCharacter();
    auto* map = find<Tzor_MapCtrl>();
    auto* finders = find<WalkFinders>();
    if (!b || !own || !map || !finders) return;
    const BuildingCell o = b->MapPosToCell(own->x, own->y), t = b->MapPosToCell(x, y);
    if (o == t) {
        StartLeg(x, y, false, true);
        pathIndex = -1;
        return;
    }
    static constexpr int32_t N = WalkFinders::BuildingSize;
    const BuildingCell view = b->MapPosToCell(map->viewX, map->viewY);
    const int32_t p0 = view.u, q0 = view.v - 9;
    // The finder knows only the cells of its window: a click that leaves it is refused.
    const auto inside = [&](BuildingCell c) { return c.u >= p0 && c.u < p0 + N && c.v >= q0 && c.v < q0 + N; };
    if (!inside(o) || !inside(t)) return;
    Tzor_FindDiamondPath& f = finders->Building[0];
    f.Reset();
    for (int32_t i = 0; i < N; ++i)
        for (int32_t j = 0; j < N; ++j) f.SetCell(j, i, b->IsCellBlocked(p0 + j, q0 + i) ? 1 : 0);

    std::vector<BuildPoint> points;
    const BuildPoint start{own->x, own->y}, click{x, y};
    if (f.Search(o.u - p0, o.v - q0, t.u - p0, t.v - q0)) {
        BuildPoint s = start, k = b->SnapToCellCentre(own->x, own->y);
        const auto turns = f.TurnPoints();
        for (size_t e = turns.size(); e-- > 1;) {
            const BuildPoint tp = b->CellToMapPos(p0 + turns[e].Row, q0 + turns[e].Column);
            if (!BuildLineClear(*b, s, tp)) {
                points.push_back(k);
                s = k;
            }
            k = tp;
        }
        if (!BuildLineClear(*b, s, click)) points.push_back(k);
        points.push_back(click);
    } else {
        // No way round: as far towards the click as the straight line stays free.
        BuildLineSteps(start, click, [&](BuildPoint p) {
            if (b->IsBlockedAtMapPos(p.first, p.second)) return false;
            points.assign(1, p);
            return true;
        });
    }
    if (points.empty()) return;
    ownPath = {};
    ownPath.waypoints = std::move(points);
    pathTargetX = x;
    pathTargetY = y;
    const auto [fx, fy] = ownPath.waypoints[0];
    StartLeg(fx, fy, false, true);
    pathIndex = ownPath.waypoints.size() >= 2 ? 1 : -1;
}
