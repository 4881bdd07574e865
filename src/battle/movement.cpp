// Movement on the battlefield: the ring fills of the move and reach steps, the straight-line test, the
// path of a move and its walk, landing cells, neighbour cells, the line cells of the battle modes and the
// open field's scattered objects. Every result is a pure function of the battle state, so every client of
// a battle computes the same fields and paths.
#include "battle/movement.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/zone_records.h"

namespace {

constexpr uint16_t MvOutOfReach = 99;
constexpr int32_t MvStepMax = 65535;
// A record stands drawn this far up and left of its cell's point.
constexpr int32_t MvDrawShiftX = 81, MvDrawShiftY = 91;
// The fill range of a move without the lightness flag outside battle mode 19.
constexpr int32_t MvPlainMoveRange = 13;

uint16_t MvAdd(int32_t a, int32_t b) { return static_cast<uint16_t>(std::min(a + b, MvStepMax)); }

// The grid as the fills walk it: cells and deployment map by direct index once a coordinate has been
// checked against 0..the battlefield's highest index.
struct MvGrid {
    BattleCell* cells;
    TKesh_Fight::DeployCell* deploy;
    int32_t highest;

    explicit MvGrid(TKesh_Fight& f)
        : cells(f.cells.begin()),
          deploy(f.deployment.data()),
          highest(f.deployment.size() >= static_cast<size_t>(TKesh_Fight::DeploySide) * TKesh_Fight::DeploySide
                      ? std::min<int32_t>(f.highestCell, TKesh_Fight::HighestCell)
                      : -1) {}
    bool Inside(int32_t r, int32_t c) const { return r >= 0 && c >= 0 && r <= highest && c <= highest; }
    BattleCell& Cell(int32_t r, int32_t c) const {
        return cells[static_cast<size_t>((r + 1) * TKesh_Fight::CellSide + (c + 1))];
    }
    TKesh_Fight::DeployCell& Deploy(int32_t r, int32_t c) const {
        return deploy[static_cast<size_t>(r * TKesh_Fight::DeploySide + c)];
    }
    bool Usable(int32_t r, int32_t c) const { return Inside(r, c) && Deploy(r, c).usable != 0; }
};

// The square of radius `radius` around (row, column), cut to the battlefield.
struct MvSquare {
    int32_t top, bottom, left, right;
    MvSquare(const MvGrid& g, int32_t row, int32_t column, int32_t radius)
        : top(std::max(row - radius, 0)),
          bottom(std::min(row + radius, g.highest)),
          left(std::max(column - radius, 0)),
          right(std::min(column + radius, g.highest)) {}
    bool Holds(int32_t r, int32_t c) const { return r >= top && r <= bottom && c >= left && c <= right; }
    bool Empty() const { return top > bottom || left > right; }
};

constexpr std::array<std::array<int8_t, 2>, 4> MvOrthogonal{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};  // row order

// Calls visit(row, column) for every cell of the square at city-block distance k from the centre.
// The farthest city-block distance from (a, b) that the square holds: rings beyond it are empty.
int32_t MvLastRing(const MvSquare& sq, int32_t a, int32_t b, int32_t radius) {
    if (sq.Empty()) return 0;
    return std::min(radius, std::max(a - sq.top, sq.bottom - a) + std::max(b - sq.left, sq.right - b));
}

template <typename Visit>
void MvRing(const MvSquare& sq, int32_t a, int32_t b, int32_t k, Visit&& visit) {
    const int32_t first = std::max(-k, sq.top - a), last = std::min(k, sq.bottom - a);
    for (int32_t di = first; di <= last; ++di) {
        const int32_t i = a + di;
        const int32_t rest = k - std::abs(di);
        if (b - rest >= sq.left && b - rest <= sq.right) visit(i, b - rest);
        if (rest > 0 && b + rest >= sq.left && b + rest <= sq.right) visit(i, b + rest);
    }
}

Human* MvRecord(TKesh_Fight& f, uint8_t kind, uint32_t index) {
    if (kind == 1 && index < static_cast<uint32_t>(TKesh_Fight::FighterCount)) return &f.fighters[index];
    if (kind == 2 && index < static_cast<uint32_t>(TKesh_Fight::UnitCount)) return &f.units[index];
    return nullptr;
}

bool MvZoneMode(uint8_t mode) { return mode == 5 || mode == 11 || mode == 13 || mode == 15; }

// The random index of a field object: the lookup wants a byte, which the table would wrap to anyway.
uint8_t MvRandom(const TKesh_Fight& f, int32_t index, uint8_t n) {
    return f.RandomValue(static_cast<uint8_t>(index & 0xFF), n);
}

}  // namespace

void BattleMarkMoveRange(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp, uint8_t lightness,
                         uint8_t range) {
    const MvGrid g(fight);
    const bool leap = lightness == 1;
    const int32_t r = leap ? fight.fighters[0].leapReach : fight.battleKind == 19 ? range : MvPlainMoveRange;
    const MvSquare sq(g, row, column, r);
    if (g.Inside(row, column)) g.Cell(row, column).moveStep = 1;
    if (sq.Empty()) return;
    // Everything in the square out of reach (the centre too), then the four cells next to the centre.
    for (int32_t i = sq.top; i <= sq.bottom; ++i) {
        BattleCell* cell = &g.Cell(i, sq.left);
        for (int32_t j = sq.left; j <= sq.right; ++j, ++cell) cell->moveStep = MvOutOfReach;
    }
    for (const auto& d : MvOrthogonal) {
        const int32_t i = row + d[0], j = column + d[1];
        if (!sq.Holds(i, j) || !g.Usable(i, j)) continue;
        g.Cell(i, j).moveStep = leap ? 1 : g.Deploy(i, j).moveCost;
        BattleAddCellOccupancy(fight, i, j, camp);
    }
    // Ring by ring: a ring's orthogonal neighbours lie on the ring before (final) and the ring after (still
    // 99), so the order within a ring does not matter. The occupancy goes onto the last value taken, which
    // is what adding it after every change leaves.
    for (int32_t k = 2, last = MvLastRing(sq, row, column, r); k <= last; ++k)
        MvRing(sq, row, column, k, [&](int32_t i, int32_t j) {
            if (!g.Usable(i, j)) return;
            BattleCell& cell = g.Cell(i, j);
            const int32_t cost = g.Deploy(i, j).moveCost;
            int32_t u = cell.moveStep;
            bool changed = false;
            for (const auto& d : MvOrthogonal) {
                const int32_t ni = i + d[0], nj = j + d[1];
                if (!sq.Holds(ni, nj) || g.Deploy(ni, nj).usable == 0) continue;
                const int32_t s = g.Cell(ni, nj).moveStep;
                if (s < u || u == MvOutOfReach) {
                    cell.moveStep = leap ? 1 : MvAdd(s, cost);
                    changed = true;
                    u = s;
                }
            }
            if (changed) BattleAddCellOccupancy(fight, i, j, camp);
        });
}

void BattleMarkPlainReach(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t /*camp*/, uint8_t reach,
                          uint8_t /*effectKind*/) {
    const MvGrid g(fight);
    const int32_t r = reach;
    const MvSquare sq(g, row, column, r);
    if (g.Inside(row, column)) g.Cell(row, column).reachStep = 1;
    if (sq.Empty()) return;
    for (int32_t i = sq.top; i <= sq.bottom; ++i)
        for (int32_t j = sq.left; j <= sq.right; ++j)
            if (g.Deploy(i, j).usable)
                g.Cell(i, j).reachStep = BattleCellDistance(i, j, row, column) == 1 ? 1 : MvOutOfReach;
    for (int32_t k = 2, last = MvLastRing(sq, row, column, r); k <= last; ++k)
        MvRing(sq, row, column, k, [&](int32_t i, int32_t j) {
            if (!g.Usable(i, j)) return;
            BattleCell& cell = g.Cell(i, j);
            int32_t u = cell.reachStep;
            for (const auto& d : MvOrthogonal) {
                const int32_t ni = i + d[0], nj = j + d[1];
                if (!sq.Holds(ni, nj) || g.Deploy(ni, nj).usable == 0) continue;
                const int32_t s = g.Cell(ni, nj).reachStep;
                if (s < u || u == MvOutOfReach) {
                    cell.reachStep = MvAdd(s, 1);
                    u = s;
                }
            }
        });
}

void BattleMarkReach(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp, uint8_t reach,
                     uint8_t effectKind) {
    const MvGrid g(fight);
    const int32_t r = effectKind == 3 ? 2 * reach : reach;
    const MvSquare sq(g, row, column, r);
    const bool zones = MvZoneMode(fight.battleKind);
    if (g.Inside(row, column)) g.Cell(row, column).reachStep = 1;
    if (sq.Empty()) return;
    for (int32_t i = sq.top; i <= sq.bottom; ++i)
        for (int32_t j = sq.left; j <= sq.right; ++j) {
            if (!g.Deploy(i, j).usable) continue;
            uint16_t v = MvOutOfReach;
            if (BattleCellDistance(i, j, row, column) == 1) {
                v = g.Deploy(i, j).moveCost;
                // A piece of the own camp standing on the cell keeps the reach from going through it.
                if (zones && BattleZoneOwnOnCell(i, j, camp)) v = 100;
            }
            g.Cell(i, j).reachStep = v;
        }
    for (int32_t k = 2, last = MvLastRing(sq, row, column, r); k <= last; ++k)
        MvRing(sq, row, column, k, [&](int32_t i, int32_t j) {
            if (!g.Usable(i, j)) return;
            BattleCell& cell = g.Cell(i, j);
            const int32_t cost = g.Deploy(i, j).moveCost;
            const bool onDiagonal = row - i == column - j;
            int32_t w = cell.reachStep;
            // The square's cells in row order that can change the value: the diagonal cell up-left, the
            // four orthogonal neighbours, the diagonal cell down-right.
            const auto diagonal = [&](int32_t ni, int32_t nj) {
                if (!sq.Holds(ni, nj) || g.Deploy(ni, nj).usable == 0) return;
                if (BattleCellDistance(ni, nj, row, column) >= k || ni == row || nj == column) return;
                cell.reachStep = MvAdd(g.Cell(ni, nj).reachStep, cost);
            };
            diagonal(i - 1, j - 1);
            for (const auto& d : MvOrthogonal) {
                const int32_t ni = i + d[0], nj = j + d[1];
                if (!sq.Holds(ni, nj) || g.Deploy(ni, nj).usable == 0) continue;
                const int32_t s = g.Cell(ni, nj).reachStep;
                if ((w < 100 || !onDiagonal) && (s < w || w == MvOutOfReach)) {
                    cell.reachStep = MvAdd(s, cost);
                    w = s;
                }
            }
            diagonal(i + 1, j + 1);
        });
}

bool BattleIsLineClear(TKesh_Fight& fight, int32_t row, int32_t column, int32_t startRow, int32_t startColumn,
                       uint8_t /*kind*/, int32_t& blockingRow, int32_t& blockingColumn) {
    const MvGrid g(fight);
    blockingRow = fight.blockingRow;
    blockingColumn = fight.blockingColumn;
    if (!g.Inside(row, column) || !g.Inside(startRow, startColumn)) return true;
    const BattleCell &from = g.Cell(startRow, startColumn), &to = g.Cell(row, column);
    int64_t sx = from.screenX, sy = from.screenY;
    const int64_t ex = to.screenX, ey = to.screenY;
    const int64_t dx = std::llabs(ex - sx), dy = std::llabs(ey - sy);
    // The steps along the flatter axis shrink so that the probes follow the line's slope.
    const int64_t q1 = dx < dy ? dy / (dx + 1) : 0, q2 = dy < dx ? dx / (dy + 1) : 0;
    const int64_t stepX = 8 / (q1 + 1) + 1, stepY = 8 / (q2 + 1) + 1;
    // A step that would pass the end is taken back: the probe stays within a step of the end.
    const auto advance = [](int64_t& v, int64_t end, int64_t step) {
        if (v < end) {
            v += step;
            if (v > end) v -= step;
        } else if (v > end) {
            v -= step;
            if (v < end) v += step;
        }
    };
    for (int32_t n = 0; n < 800; ++n) {
        advance(sx, ex, stepX);
        advance(sy, ey, stepY);
        for (const int64_t k : {-8, 0, 8}) {
            const auto clip = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
            const auto [pr, pc] = TKesh::ScreenToCell(clip(sx + 48 + k), clip(sy + 16 + k), fight.viewX, fight.viewY,
                                                      fight.fieldWidth, fight.fieldHeight, g.highest);
            fight.blockingRow = static_cast<uint8_t>(pr);
            fight.blockingColumn = static_cast<uint8_t>(pc);
            blockingRow = pr;
            blockingColumn = pc;
            if ((pr == startRow && pc == startColumn) || (pr == row && pc == column)) continue;
            if (!g.Inside(pr, pc)) continue;
            if (g.Cell(pr, pc).moveStep > 10) return false;
        }
        if (std::llabs(sx - ex) <= 10 && std::llabs(sy - ey) <= 10) break;
    }
    return true;
}

namespace {

// The four candidate steps of a path (1 column + 1, 2 column - 1, 3 row + 1, 4 row - 1) and the arrival
// codes 5..8 for the start standing at the same places.
constexpr std::array<std::array<int8_t, 2>, 5> MvStep{{{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
// Per previous direction 0..4: the order the candidates are tried in (the previous direction first) and
// the arrival codes tested. A walk that came in going column - 1 does not look for the start at row - 1.
struct MvTurnOrder {
    std::array<uint8_t, 4> candidates;
    std::array<uint8_t, 4> arrivals;  // 0 ends the list
};
constexpr std::array<MvTurnOrder, 5> MvOrders{{
    {{1, 2, 3, 4}, {5, 6, 7, 8}},
    {{1, 2, 3, 4}, {5, 6, 7, 8}},
    {{2, 1, 3, 4}, {6, 5, 7, 0}},
    {{3, 1, 2, 4}, {7, 5, 6, 0}},
    {{4, 1, 2, 3}, {8, 5, 6, 0}},
}};

void MvRecordEntry(Human& h, int32_t row, int32_t column) {
    if (h.pathLength >= Human::PathEntries) return;
    h.path[h.pathLength] = {static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
    ++h.pathLength;
}

}  // namespace

void BattleMoveUnitToward(TKesh_Fight& fight, uint8_t direction, int32_t row, int32_t column, int32_t startRow,
                          int32_t startColumn, uint8_t kind, uint8_t index) {
    Human* h = MvRecord(fight, kind, index);
    if (!h) return;
    const MvGrid g(fight);
    uint8_t d = direction;
    if (d == 0) {
        h->pathLength = 1;
        h->path = {};
        // A move from or to a cell off the battlefield has no path: the record stays on its own cell.
        if (!g.Inside(row, column) || !g.Inside(startRow, startColumn)) {
            h->path[0] = {h->column, h->row};
            h->pathPosition = 0;
            return;
        }
        h->path[0] = {static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
        int32_t br = 0, bc = 0;
        if (BattleIsLineClear(fight, row, column, startRow, startColumn, kind, br, bc)) {
            d = 5;
        } else if (br != 0 && bc != 0) {
            // Walk round the obstacle: the steps from the blocking cell when they lead to the target.
            BattleMarkMoveRange(fight, br, bc, h->camp, 0, h->moveRange);
            bool fromBlock = false;
            const std::array<std::array<int32_t, 2>, 4> around{
                {{row, column + 1}, {row, std::max(column - 1, 0)}, {row + 1, column}, {std::max(row - 1, 0), column}}};
            for (const auto& n : around)
                if (g.Usable(n[0], n[1]) && g.Cell(n[0], n[1]).moveStep < MvOutOfReach) fromBlock = true;
            if (fromBlock) {
                startRow = br;
                startColumn = bc;
            } else {
                BattleMarkMoveRange(fight, startRow, startColumn, h->camp, 0, h->moveRange);
            }
        }
    } else if (d > 4 || !g.Inside(row, column) || !g.Inside(startRow, startColumn)) {
        return;
    }

    // The next cell: the start next to this one ends the path; else the first cheaper neighbour.
    uint8_t next = 0;
    int32_t nextRow = row, nextColumn = column;
    if (d == 5) {
        next = 5;
    } else {
        const MvTurnOrder& order = MvOrders[d];
        for (const uint8_t code : order.arrivals) {
            if (code == 0) break;
            const auto& s = MvStep[code - 4];
            if (startRow == row + s[0] && startColumn == column + s[1]) {
                next = code;
                break;
            }
        }
        if (next == 0) {
            const uint16_t here = g.Cell(row, column).moveStep;
            for (const uint8_t c : order.candidates) {
                const int32_t ni = row + MvStep[c][0], nj = column + MvStep[c][1];
                if (!g.Usable(ni, nj)) continue;
                const uint16_t s = g.Cell(ni, nj).moveStep;
                if (s < here && s < MvOutOfReach) {
                    next = c;
                    nextRow = ni;
                    nextColumn = nj;
                    break;
                }
            }
        }
    }

    if (next >= 5) {
        if (next != d + 4) MvRecordEntry(*h, row, column);
        MvRecordEntry(*h, startRow, startColumn);
        h->pathPosition = static_cast<uint8_t>(h->pathLength - 1);
        return;
    }
    if (next == 0 || next != d) MvRecordEntry(*h, row, column);
    if (next != 0 && h->pathLength < 7) {
        BattleMoveUnitToward(fight, next, nextRow, nextColumn, startRow, startColumn, kind, index);
        return;
    }
    // The path stops short of the start (cut at its length, or no cheaper cell): the walk starts at its
    // last entry, never at a position left from an earlier move.
    h->pathPosition = static_cast<uint8_t>(h->pathLength - 1);
}

void BattleFollowPath(TKesh_Fight& fight, uint8_t kind, uint8_t index) {
    Human* h = MvRecord(fight, kind, index);
    if (!h) return;
    const MvGrid g(fight);
    const auto usableEntry = [&](uint8_t at) {
        if (at >= Human::PathEntries) return false;
        const Human::PathEntry& e = h->path[at];
        return !(e.column == 0 && e.row == 0) && g.Usable(e.row, e.column);
    };
    if (!usableEntry(h->pathPosition)) {
        h->pathPosition = 0;
        h->path[0] = {h->column, h->row};
    }
    const Human::PathEntry& here = h->path[h->pathPosition];
    // The own cell may lie beyond a shrunken battlefield: the record then has nowhere to walk to.
    if (!g.Inside(here.row, here.column)) return;
    const BattleCell& cell = g.Cell(here.row, here.column);
    // The walk heads for this waypoint; the move's end point (targetX, targetY) stays where the move put
    // it, as the arrival is measured against it.
    h->waypointX = cell.screenX - fight.viewX - MvDrawShiftX;
    h->waypointY = cell.screenY - fight.viewY - MvDrawShiftY;
    if (std::abs(h->screenX - h->waypointX) > 10 || std::abs(h->screenY - h->waypointY) > 10) return;
    if (h->pathPosition == 0) return;
    const Human::PathEntry& before = h->path[h->pathPosition - 1];
    if (g.Inside(before.row, before.column)) {
        const BattleCell& toward = g.Cell(before.row, before.column);
        h->facing = TKesh_Fight::DirectionTo(toward.screenX, toward.screenY, cell.screenX, cell.screenY, h->facing);
    }
    --h->pathPosition;
}

std::pair<int32_t, int32_t> BattleFindLandingCell(TKesh_Fight& fight, int32_t unit) {
    if (unit < 0 || unit >= TKesh_Fight::UnitCount) return {0, 0};
    const Human& u = fight.units[static_cast<size_t>(unit)];
    const MvGrid g(fight);
    const MvSquare sq(g, u.row, u.column, u.moveRange);
    std::pair<int32_t, int32_t> best{0, 0};
    int32_t bestStep = MvOutOfReach;
    for (int32_t i = sq.top; i <= sq.bottom; ++i)
        for (int32_t j = sq.left; j <= sq.right; ++j) {
            if (!g.Deploy(i, j).usable) continue;
            const int32_t step = g.Cell(i, j).moveStep;
            if (step > bestStep) continue;
            bool clear = true;
            for (int32_t di = -1; di <= 1 && clear; ++di)
                for (int32_t dj = -1; dj <= 1; ++dj) {
                    const int32_t ni = i + di, nj = j + dj;
                    if ((di == 0 && dj == 0) || ni < 0 || nj < 0) continue;
                    const BattleCell* n = fight.CellAt(ni, nj);
                    if (n && n->moveStep > MvOutOfReach - 1) {
                        clear = false;
                        break;
                    }
                }
            if (!clear) continue;
            bestStep = step;
            best = {i, j};
        }
    return best;
}

void BattleNeighbourCell(TKesh_Fight& fight, uint8_t direction, int32_t& row, int32_t& column) {
    static constexpr std::array<std::array<int8_t, 2>, 8> Toward{
        {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}};
    if (direction >= Toward.size()) {
        row = column = 0;
        return;
    }
    const MvGrid g(fight);
    const auto& d = Toward[direction];
    const int32_t top = std::max(g.highest, 0);
    int32_t r = std::max(row + d[0], 0), c = std::max(column + d[1], 0);
    if (!g.Usable(r, c)) {
        // The cell on the other side; at the border it stays on the battlefield.
        r = std::clamp(row - d[0], 0, top);
        c = std::clamp(column - d[1], 0, top);
    }
    row = r;
    column = c;
}

void BattleNeighbourCell(uint8_t direction, int32_t& row, int32_t& column) {
    if (auto* fight = find<TKesh_Fight>()) {
        BattleNeighbourCell(*fight, direction, row, column);
        return;
    }
    // No battle: no cell is usable, so only the opposite cell can be given.
    static constexpr std::array<std::array<int8_t, 2>, 8> Toward{
        {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}};
    if (direction >= Toward.size()) {
        row = column = 0;
        return;
    }
    row = std::clamp(row - Toward[direction][0], 0, TKesh_Fight::HighestCell);
    column = std::clamp(column - Toward[direction][1], 0, TKesh_Fight::HighestCell);
}

bool BattleIsOpenLineCell(TKesh_Fight& fight, int32_t row, int32_t column) {
    // Battle modes 1, 3, 6, 7, 8, 10, 12, 14, 17..27, 29, 31, 32: every cell.
    constexpr uint64_t OpenModes = (1ull << 1) | (1ull << 3) | (1ull << 6) | (1ull << 7) | (1ull << 8) |
                                   (1ull << 10) | (1ull << 12) | (1ull << 14) | (((1ull << 11) - 1) << 17) |
                                   (1ull << 29) | (1ull << 31) | (1ull << 32);
    const uint8_t mode = fight.battleKind;
    if (mode < 40 && ((OpenModes >> mode) & 1)) return true;
    if (mode == 4 && fight.mapKind == 3) return true;
    if (mode == 4 || mode == 9) {
        if (fight.orientation == 0) return column == 17 || column == 31;
        if (fight.orientation == 1) return row == 17 || row == 31;
        return false;
    }
    if (MvZoneMode(mode)) return row == 20 || row == 93;
    return false;
}

void BattleScatterFieldObjects(TKesh_Fight& fight) {
    if (fight.mapKind == 3) return;
    const MvGrid g(fight);
    const bool acrossRows = fight.orientation == 1;
    for (int32_t i = 0; i <= g.highest; ++i)
        for (int32_t j = 0; j <= g.highest; ++j) {
            if (!g.Deploy(i, j).usable) continue;
            // The band between the two sides, and the lines across it that carry objects.
            const int32_t band = acrossRows ? i : j, line = acrossRows ? j : i;
            if (band < 19 || band > 29 || i < 2 || j < 2) continue;
            if (MvRandom(fight, 3 * i + j, 6) != 0) continue;
            if (line != 19 && line != 20 && line != 21 && line != 28) continue;
            if ((i == 28 || j == 28) && (i + j) % 4 != 3) continue;
            const int32_t d = MvRandom(fight, 2 * i + j, 20) + 1;
            if (d <= 8) {
                BattlePlaceFieldObject(fight, 1, MvRandom(fight, 2 * i + j, 4), i, j);
            } else if (d <= 11) {
                BattlePlaceFieldObject(fight, 3, MvRandom(fight, 3 * i + j, 4), i, j);
            } else if (d <= 13) {
                if (line == 20 || line == 21 || line == 27) BattlePlaceFieldObject(fight, 9, MvRandom(fight, 4 * i + j, 4), i, j);
            } else if (line == 19 || line == 20) {
                if (fight.mapKind != 2 || (line == 20 && band % 2 == 0))
                    BattlePlaceFieldObject(fight, 2, MvRandom(fight, 5 * i + j, 4), i, j);
            }
        }
}

void BattlePlaceFieldObject(TKesh_Fight& fight, uint8_t kind, uint8_t variant, int32_t row, int32_t column) {
    const MvGrid g(fight);
    if (kind == 0 || !g.Inside(row, column)) return;
    TKesh_Fight::DeployCell& d = g.Deploy(row, column);
    if (d.campArea != 0) return;
    BattleCell& cell = g.Cell(row, column);
    cell.objectKind = kind;
    cell.objectVariant = variant;
    // Rough ground slows a move; the other objects stand in the way.
    if (kind == 1) d.moveCost = 2;
    else if ((kind >= 2 && kind <= 7) || kind == 9) d.moveCost = MvOutOfReach;
}
