// Whether the own character can get to another character on foot, and the lightness-skill leap.
#include <algorithm>
#include <cstdlib>

#include "base/global.h"
#include "base/gbk.h"
#include "player/rule_tables.h"  // the sight item
#include "player/zor_role.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "world/man_pictures.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// The outer ring of the window is wall, which leaves 43 by 32 usable cells.
constexpr int32_t ReachColumns = 45, ReachRows = 34;
// One byte per cell holds both the terrain and the side that has claimed it, so no separate
// visited list is needed.
constexpr uint8_t Open = 0, Wall = 255, OwnSide = 1, OtherSide = 2;

// Coordinates count from the window's corner, not from the map's.
struct ReachCell {
    int16_t column, row;
};

// Neighbours in the order north, north-east, east, south-east, south, south-west, west, north-west.
constexpr std::array<std::pair<int8_t, int8_t>, 8> Around{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

// One front's step; true when it met the other side. The fronts hold the whole window, so no cell the
// flood reaches is ever dropped.
bool Expand(std::array<uint8_t, ReachColumns * ReachRows>& window, std::vector<ReachCell>& front,
            std::vector<ReachCell>& next, uint8_t mark, uint8_t meet, bool& stuck) {
    next.clear();
    for (const ReachCell cell : front)
        for (auto [dc, dr] : Around) {
            const int32_t col = cell.column + dc, row = cell.row + dr;
            if (col < 0 || row < 0 || col >= ReachColumns || row >= ReachRows) continue;
            uint8_t& v = window[static_cast<size_t>(row * ReachColumns + col)];
            // Tested before the check for open cells, because a cell of the other side is not open
            // and would otherwise be skipped, and the two fronts would never meet.
            if (v == meet) return true;
            if (v != Open) continue;
            // Marking a cell as it is queued keeps it from being queued twice. That is why room
            // for one window's worth of cells is enough for a front.
            v = mark;
            next.push_back({static_cast<int16_t>(col), static_cast<int16_t>(row)});
        }
    // No new cell means this side is completely enclosed.
    stuck = next.empty();
    front.swap(next);
    return false;
}

}  // namespace

bool Tzor_ManManager::CanReach(int32_t id) const {
    const Tzor_Man* other = FindMan(id);
    return other && CanReachMan(*other);
}

bool Tzor_ManManager::CanReachMan(const Tzor_Man& other) const {
    const Tzor_Man* own = OwnCharacter();
    // Characters on different maps are never reachable, however close their coordinates are.
    if (!own || own->mapNumber != other.mapNumber) return false;
    const uint8_t kind = CurrentSceneKind();
    // Scenes of kind 6 and 8 use the building's own cells and search instead of the flat walk
    // grid.
    if (kind == 6 || kind == 8) {
        const BuildingGrid* b = CurrentBuilding();
        const auto* map = find<Tzor_MapCtrl>();
        if (!b || !map) return false;
        const BuildingCell s = b->MapPosToCell(own->x, own->y), g = b->MapPosToCell(other.x, other.y);
        return map->CanReachInBuilding(s.v, s.u, g.v, g.u);
    }
    const int32_t c = WalkCellSize(kind);
    if (c == 0) return false;
    const int32_t oc = own->x / c, orow = own->y / c, tc = other.x / c, tr = other.y / c;
    // Has to be settled before the search: a shared cell would be marked for one side only, and
    // the fronts could never meet.
    if (oc == tc && orow == tr) return true;
    const int32_t dc = std::abs(oc - tc), dr = std::abs(orow - tr);
    // A pair 43 columns or 32 rows apart would put one of them on the wall ring.
    if (dc > 42 || dr > 31) return false;
    // Centres the pair in the window. Columns 100 and 110 give 100 - (43 - 10) / 2 - 1 = 83,
    // placing them at 17 and 27. At the greatest distance, 42, they land at 1 and 43, just inside
    // the ring.
    const int32_t originColumn = std::min(oc, tc) - (43 - dc) / 2 - 1;
    const int32_t originRow = std::min(orow, tr) - (32 - dr) / 2 - 1;
    // Only ways inside this window count; a route that has to leave it is reported as unreachable.
    std::array<uint8_t, ReachColumns * ReachRows> window{};
    for (int32_t i = 0; i < ReachRows; ++i)
        for (int32_t j = 0; j < ReachColumns; ++j) {
            uint8_t& v = window[static_cast<size_t>(i * ReachColumns + j)];
            const int32_t col = originColumn + j, row = originRow + i;
            // The order matters: both characters' cells are marked before the terrain is asked, so
            // someone standing on a blocked cell can still be a start or a goal.
            if (i == 0 || j == 0 || i == ReachRows - 1 || j == ReachColumns - 1) v = Wall;
            else if (col == oc && row == orow) v = OwnSide;
            else if (col == tc && row == tr) v = OtherSide;
            else v = IsWalkCellBlocked(kind, col, row) ? Wall : Open;
        }
    std::vector<ReachCell> a{{static_cast<int16_t>(oc - originColumn), static_cast<int16_t>(orow - originRow)}};
    std::vector<ReachCell> b{{static_cast<int16_t>(tc - originColumn), static_cast<int16_t>(tr - originRow)}};
    std::vector<ReachCell> next;
    a.reserve(window.size());
    b.reserve(window.size());
    next.reserve(window.size());
    // The two sides take turns, growing one ring each. Every turn either claims new cells or ends
    // the search, so it must finish, and one enclosed side is enough to rule out a way.
    for (;;) {
        bool stuck = false;
        if (Expand(window, a, next, OwnSide, OtherSide, stuck)) return true;
        if (stuck) return false;
        if (Expand(window, b, next, OtherSide, OwnSide, stuck)) return true;
        if (stuck) return false;
    }
}

uint8_t Tzor_ManManager::LeapRangeFor(int32_t kind, int32_t level) {
    struct Step {
        int16_t from;
        uint8_t range;
    };
    // Each row: the lowest level of every band and its range; the last band ends at level 600.
    static const std::array<std::vector<Step>, 6> Table{{
        {{31, 2}, {61, 4}, {91, 6}, {121, 7}, {151, 8}, {181, 9}},
        {{26, 2}, {51, 4}, {76, 6}, {101, 7}, {131, 8}, {161, 9}, {191, 10}},
        {{1, 2}, {31, 4}, {61, 6}, {91, 8}, {121, 10}, {151, 12}, {181, 13}},
        {{1, 2}, {26, 4}, {51, 6}, {76, 8}, {101, 10}, {126, 12}, {151, 14}, {176, 16}},
        {{1, 2}, {21, 4}, {41, 6}, {61, 8}, {81, 10}, {101, 12}, {121, 14}, {141, 16}, {161, 18}, {181, 20}},
        {{1, 3}, {21, 6}, {41, 9}, {61, 11}, {81, 13}, {100, 15}},
    }};
    // Keeps the kind inside the table's six rows.
    if (kind < 0 || kind > 5 || level > 600) return 0;
    uint8_t range = 0;
    // Bands are in ascending order, so the last one that fits wins: kind 2 at level 95 passes 1,
    // 31, 61 and 91 and gets 8. A level below the first band, such as 30 for kind 0, gets 0.
    for (const Step& s : Table[static_cast<size_t>(kind)])
        if (level >= s.from) range = s.range;
    return range;
}

uint8_t Tzor_ManManager::GetLeapRange() const {
    // A missing hook or no skill at all gives range 0 and leads to the same notice as a level that
    // is too low.
    const auto art = Hooks().lightnessArt ? Hooks().lightnessArt() : std::nullopt;
    const uint8_t range = art ? LeapRangeFor(art->first, art->second) : 0;
    if (range == 0 && Hooks().notice) Hooks().notice("轻功等级不足"_gbk);
    return range;
}

uint8_t Tzor_ManManager::ComputeLeapRadius() {
    // The radius is kept once it has been worked out, so later changes of equipment or skill have
    // no effect until LeapTo clears it.
    if (leapRadius != 0) return leapRadius;
    auto* role = find<Tzor_Role>();
    // An equipped sight range takes precedence, then item 26099 with a fixed 10, and last the
    // skill, so the notice in GetLeapRange appears only if neither item applies. Ranges are
    // doubled: a skill range of 8 gives radius 16.
    if (const uint8_t sight = GetEquippedSightRange(); sight != 0) leapRadius = static_cast<uint8_t>(2 * sight);
    else if (role && role->Equipment(9).item == 26099) leapRadius = 10;
    else leapRadius = static_cast<uint8_t>(2 * GetLeapRange());
    // Zero is not remembered as a result: leap mode is switched off, and the next call works it
    // out afresh.
    if (leapRadius == 0) leapFlag = false;
    return leapRadius;
}

std::vector<std::pair<int32_t, int32_t>> Tzor_ManManager::LeapCells() {
    std::vector<std::pair<int32_t, int32_t>> cells;
    const Tzor_Man* own = OwnCharacter();
    const int32_t r = own ? ComputeLeapRadius() : 0;
    if (r == 0) return cells;
    const int32_t ox = own->x / 16, oy = own->y / 16;
    for (int32_t i = 0; i <= 2 * r; ++i)
        for (int32_t j = 0; j <= 2 * r; ++j) {
            // Distance is counted in steps along columns and rows, which gives a diamond without
            // its centre. Radius 2 covers 12 cells at most, less the blocked ones.
            const int32_t d = std::abs(i - r) + std::abs(j - r);
            if (d >= 1 && d <= r && !IsWalkCellBlocked(0, ox - r + i, oy - r + j)) cells.emplace_back(ox - r + i, oy - r + j);
        }
    return cells;
}

void Tzor_ManManager::DrawLeapRange(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    // Called before the picture check, so the radius LeapTo relies on is worked out even when the
    // tiles cannot be drawn.
    const auto cells = LeapCells();
    if (!pictures || !pictures->leapTile.Pixels || !target.Pixels) return;
    for (const auto& [column, row] : cells) target.DrawAdditive(column * 16 - viewX, row * 16 - viewY, pictures->leapTile, false);
}

void Tzor_ManManager::LeapTo(int32_t x, int32_t y) {
    // Leap mode ends with this call, whatever becomes of the request.
    leapFlag = false;
    const Tzor_Man* own = OwnCharacter();
    // No radius means LeapCells has not worked one out since the last leap, and nothing is sent.
    if (leapRadius == 0 || !own) return;
    const int32_t oc = own->x / 16, orow = own->y / 16, tc = x / 16, tr = y / 16;
    // A blocked target or the own cell returns here with the radius still stored.
    if (IsWalkCellBlocked(0, tc, tr) || (oc == tc && orow == tr)) return;
    // The request carries all four values as 16-bit words; the builder refuses any that does not fit.
    if (std::abs(oc - tc) + std::abs(orow - tr) <= leapRadius)
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendLeapRequest(own->x, own->y, x, y);
    // Also reached when the target was too far and nothing was sent. Clearing it makes the next
    // leap work out its radius from the equipment and skill of that moment.
    leapRadius = 0;
}
