/*
 * Turns map points, map numbers and chat bytes into the small answers the character code asks for.
 * A direction comes from the signs of four line tests. A ring of eight points, numbered like the
 * directions, feeds the search for a free spot beside a character, which picks its walk test by
 * the kind of scene. Apart from the hook table the link walk calls through, nothing here keeps
 * state between calls.
 */
#include "world/man_util.h"

#include <cmath>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "world/chat_text.h"
#include "world/children/child_manager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {
int32_t Sign(long double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Which ring point each facing tries first: behind the character, then round to the front.
constexpr std::array<std::array<uint8_t, 8>, 8> FreeSpotOrder{{
    {3, 5, 2, 6, 1, 7, 4, 0}, {5, 4, 6, 3, 7, 2, 0, 1}, {6, 5, 7, 4, 0, 3, 1, 2}, {7, 6, 0, 5, 1, 4, 2, 3},
    {7, 1, 6, 2, 5, 3, 0, 4}, {1, 0, 2, 7, 3, 6, 4, 5}, {2, 1, 3, 0, 4, 7, 5, 6}, {3, 2, 4, 1, 5, 0, 6, 7},
}};
}  // namespace

// The signs tell on which side of four lines through the second point the first one lies; slopes
// of K and 1/K cut the plane into eight sectors. The result is where the first point lies as seen
// from the second: (0,0) against (10,0) gives e = -10, f = 0, all four signs -1, hence 2. Equal
// points make every sign 0 and give 0.
uint8_t DirectionSector(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    constexpr long double K = 0.41421L;
    const long double e = static_cast<long double>(x1) - x2, f = static_cast<long double>(y2) - y1;
    const int32_t A = Sign(K * e - f), B = Sign(e - K * f), C = Sign(e + K * f), D = Sign(K * e + f);
    uint8_t s = 0;
    if (D >= 0 && C < 0) s = 1;
    if (A <= 0 && D < 0) s = 2;
    if (B <= 0 && A > 0) s = 3;
    if (C <= 0 && B > 0) s = 4;
    if (D <= 0 && C > 0) s = 5;
    if (A >= 0 && D > 0) s = 6;
    if (B >= 0 && A < 0) s = 7;
    return s;
}

// The opposite sector, so the way from the first point to the second: (0,0) to (10,0) is (2 + 4) %
// 8 = 6. Equal points give 4.
uint8_t DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return static_cast<uint8_t>((DirectionSector(x1, y1, x2, y2) + 4) % 8);
}

RingPoints RingPointsOnEllipse(int32_t x, int32_t y, int32_t R) {
    // Worked on a circle with y doubled and halved again at the end. Only px and py are rounded
    // and the other diagonals mirror them, so both sides stay level: (100,100) with R = 50 gives
    // px = 135, py = 235, so point 5 is (135,117) and point 1 is (65,82).
    const int64_t gx = x, gy = 2 * static_cast<int64_t>(y);
    const long double d = std::sqrt(static_cast<long double>(R) * R / 2);
    auto round = [](long double v) { return static_cast<int64_t>(std::nearbyint(v)); };
    const int64_t px = round(gx + d), py = round(gy + d);
    const std::array<std::pair<int64_t, int64_t>, 8> ground{{
        {gx, gy - R}, {2 * gx - px, 2 * gy - py}, {gx - R, gy}, {2 * gx - px, py},
        {gx, gy + R}, {px, py}, {gx + R, gy}, {px, 2 * gy - py},
    }};
    RingPoints out;
    for (size_t i = 0; i < 8; ++i) {
        out.x[i] = static_cast<int32_t>(ground[i].first);
        out.y[i] = static_cast<int32_t>(ground[i].second / 2);
    }
    return out;
}

namespace {
// Inside a building a spot must be walkable from where the own child stands (from the centre while
// there is no child), on the building's own cells.
bool FindFreeSpotInBuilding(int32_t x, int32_t y, int32_t radius, int32_t facing, int32_t& freeX, int32_t& freeY) {
    const BuildingGrid* b = CurrentBuilding();
    const auto* map = find<Tzor_MapCtrl>();
    if (!b || !map) return false;
    const auto* kids = find<TDask_ChildManager>();
    const TDask_ChildMan* child = kids ? kids->ownChild : nullptr;
    const BuildingCell start = child ? b->MapPosToCell(child->x, child->y) : b->MapPosToCell(x, y);
    const RingPoints ring = RingPointsOnEllipse(x, y, radius);
    // The facing indexes the table unchecked: FindFreeSpotAround has already held it to 0..7.
    for (uint8_t k : FreeSpotOrder[static_cast<size_t>(facing)]) {
        const BuildingCell c = b->MapPosToCell(ring.x[k], ring.y[k]);
        if (!map->CanReachInBuilding(start.v, start.u, c.v, c.u)) continue;
        freeX = ring.x[k];
        freeY = ring.y[k];
        return true;
    }
    return false;
}
}  // namespace

bool FindFreeSpotAround(int32_t x, int32_t y, int32_t radius, int32_t facing, int32_t& freeX, int32_t& freeY) {
    if (facing < 0 || facing > 7) return false;
    const uint8_t kind = CurrentSceneKind();
    if (kind == 6 || kind == 8) return FindFreeSpotInBuilding(x, y, radius, facing, freeX, freeY);
    if (kind != 0 && kind != 1) return false;
    const RingPoints ring = RingPointsOnEllipse(x, y, radius);
    for (uint8_t k : FreeSpotOrder[static_cast<size_t>(facing)]) {
        const int32_t px = ring.x[k], py = ring.y[k];
        const int32_t c = WalkCellSize(kind), col = px / c, row = py / c;
        // On kind 0 a cell outside the grid is passed over before the walk test is asked about it.
        if (kind == 0 && (col < 1 || col > 12800 || row < 1 || row > 9600)) continue;
        if (IsWalkCellBlocked(kind, col, row)) continue;
        freeX = px;
        freeY = py;
        return true;
    }
    return false;
}

int32_t CityGroupOfMap(int32_t m) {
    // Map 1305 gives 13 by its hundreds, 7000 gives 7 by its thousands, 9804 gives 7 by exception,
    // and 1234 gives -1.
    const int32_t h = m / 100;
    if (h == 13 || h == 28 || h == 33 || h == 81 || h == 107) return h;
    if (m % 1000 == 0) return m / 1000;
    if (m == 9852) return h;
    if (m == 9804) return 7;
    return -1;
}

int32_t GetSceneCityGroup() {
    const auto* scene = find<Tzor_SceneCtrl>();
    // Without a scene the map counts as 0, which yields group 0 and not -1.
    return CityGroupOfMap(scene ? scene->sceneNumber : 0);
}

uint8_t PetMoodFromValue(uint8_t v) {
    if (v < 25) return 3;
    if (v < 50) return 4;
    if (v <= 75) return 0;
    if (v <= 100) return 2;
    return 0;
}
bool IsPetSick(uint8_t health) { return health == 1; }

ItemLinkHooks& TheItemLinkHooks() {
    static ItemLinkHooks hooks;
    return hooks;
}

std::string ResolveItemLinks(std::string_view text, bool onlyKnown) {
    std::string out(text);
    ItemLinkHooks& h = TheItemLinkHooks();
    for (size_t zero = out.find('\0'); zero != std::string::npos; zero = out.find('\0', zero)) {
        // Too few bytes left for a whole link; a later zero byte would have fewer still, so the
        // walk can end here.
        if (out.size() - zero < chattext::LinkBytes) break;
        chattext::Descriptor d{};
        for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<uint8_t>(out[zero + 1 + i]);
        std::string shown;
        if (!onlyKnown || h.known(d)) shown = "【"_gbk + h.nameOf(chattext::ItemOf(d)) + "】"_gbk;
        out.replace(zero, chattext::LinkBytes, shown);
        // Searching on after the replacement: a name never counts as a link of its own.
        zero += shown.size();
    }
    return out;
}
