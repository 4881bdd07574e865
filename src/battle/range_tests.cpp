/*
 * Answers, cell by cell, whether a command can be aimed there and whether an action led towards an
 * aim covers it. Both tests take the reach from the record that table and index choose, measure
 * the cell from the origin in RtGeometry and start from a plain-distance result. For commands 3
 * and 27 and their tenfold forms the shape switch then adds cells; it never takes one away.
 * Nothing is kept between calls, so the order of cells does not matter.
 */
#include "battle/range_tests.h"

#include <cstdlib>

#include "base/errors.h"
#include "battle/kesh_fight.h"

namespace {

constexpr int32_t RidableKind = 38179;

// Only values above 100 are divided, and only once: 170 gives 17, while 27 and 100 stay as they
// are.
int32_t RtReduce(int32_t command) { return command > 100 ? command / 10 : command; }

// The commands that aim at a cell; the ordinary attack is not among them.
bool RtTargeted(int32_t c) {
    return c == 3 || c == 4 || c == 5 || c == 6 || c == 17 || c == 19 || c == 20 || c == 27;
}
// The commands whose reach is a plain distance.
bool RtPlainReach(int32_t c) { return c == 2 || c == 4 || c == 5 || c == 6 || c == 17 || c == 19 || c == 20; }
bool RtShaped(int32_t c) { return c == 3 || c == 27; }

// Every table number but 1 reads the units, so the callers filter the table first.
const Human& RtRecord(const TKesh_Fight& fight, int32_t table, int32_t index) {
    if (index < 0 || index >= TKesh_Fight::FighterCount) throw RangeError();
    return table == 1 ? fight.fighters[static_cast<size_t>(index)] : fight.units[static_cast<size_t>(index)];
}

bool RtAround(int32_t dr, int32_t dc) { return std::abs(dr) <= 1 && std::abs(dc) <= 1 && (dr != 0 || dc != 0); }

// The shape switch the two tests share for shapes 3, 6, 7 and 9 (g the reach, h the even reach, o the
// half reach, all from the origin).
struct RtGeometry {
    int32_t row, column, originRow, originColumn, dr, dc, d, g, h, o;
    // An odd reach above 1 is rounded down for h: reach 5 gives h 4 and o 2, reach 4 also gives h
    // 4 and o 2, reach 1 gives h 1 and o 0. The distance d counts row steps plus column steps.
    RtGeometry(int32_t r, int32_t c, int32_t orow, int32_t ocol, int32_t reach)
        : row(r), column(c), originRow(orow), originColumn(ocol), dr(r - orow), dc(c - ocol),
          d(std::abs(r - orow) + std::abs(c - ocol)), g(reach), h(reach > 1 && reach % 2 == 1 ? reach - 1 : reach),
          o(reach / 2) {}
    // The origin itself passes, since both offsets are 0 there.
    bool Straight() const { return (dr == 0 || dc == 0) && d <= g; }
    bool Diagonal() const { return BattleOnDiagonal(g, row, column, originRow, originColumn); }
    bool AntiDiagonal() const { return BattleOnAntiDiagonal(g, row, column, originRow, originColumn); }
    // Shapes 3, 6, 7 and 9: the new result from the one so far.
    bool Shape(int32_t shape, bool result) const {
        switch (shape) {
        case 3: return Straight() || result || Diagonal();
        case 6:
            // With reach 5 (h 4, o 2) the cell at offset (2, 1) passes because one offset is
            // exactly 2, (1, 1) passes as a neighbour, and (3, 0) only keeps the earlier result.
            if (d > h) return result;
            if (dr == o || dr == -o || dc == o || dc == -o) return true;
            return (d <= 2 && RtAround(dr, dc)) || result;
        case 7:
            // Reach 5 covers the square of 5 x 5 cells, offsets up to 2 each way; reach 1 covers
            // the origin and the four cells beside it.
            if (d > h) return result;
            return g == 1 || (std::abs(dr) <= o && std::abs(dc) <= o) || result;
        case 9: return Straight() || Diagonal() || AntiDiagonal() || result;
        default: return result;
        }
    }
};

}  // namespace

int32_t BattleAttackReach(const TKesh_Fight& fight, int32_t table, int32_t command, int32_t index) {
    command = RtReduce(command);
    // Answered before any record is read, so the index of an ordinary attack is not checked here.
    if (command == 2) return 2;
    if (!RtTargeted(command) || (table != 1 && table != 2 && table != 4)) return 0;
    return RtRecord(fight, table, index).attackReach;
}

int32_t BattleAreaSize(const TKesh_Fight& fight, int32_t table, int32_t command, int32_t index) {
    command = RtReduce(command);
    if (!RtTargeted(command) || (table != 1 && table != 2)) return 0;
    return RtRecord(fight, table, index).areaSize;
}

bool BattleOnDiagonal(int32_t n, int32_t row, int32_t column, int32_t originRow, int32_t originColumn) {
    const int32_t dr = row - originRow, dc = column - originColumn;
    return dr == dc && dr != 0 && std::abs(dr) <= n;
}

bool BattleOnAntiDiagonal(int32_t n, int32_t row, int32_t column, int32_t originRow, int32_t originColumn) {
    const int32_t dr = row - originRow, dc = column - originColumn;
    // With n 5 the limit is 5 / 2 + 1 = 3 steps; n 0 still lets one step pass.
    return dr == -dc && dr != 0 && std::abs(dr) <= n / 2 + 1;
}

bool BattleOnRay(int32_t row, int32_t column, int32_t originRow, int32_t originColumn, int32_t aimRow,
                 int32_t aimColumn) {
    // Both comparisons are strict, so a cell or an aim on the origin is on no side and the ray
    // test fails.
    const auto sameSide = [](int32_t a, int32_t b, int32_t o) { return (a > o && b > o) || (a < o && b < o); };
    if (row == originRow && aimRow == originRow) return sameSide(column, aimColumn, originColumn);
    if (column == originColumn && aimColumn == originColumn) return sameSide(row, aimRow, originRow);
    return false;
}

bool BattleInAttackRange(const TKesh_Fight& fight, int32_t row, int32_t column, int32_t attackerRow,
                         int32_t attackerColumn, int32_t command, int32_t table, int32_t index) {
    const RtGeometry at(row, column, attackerRow, attackerColumn, BattleAttackReach(fight, table, command, index));
    // Size and shape belong to the chosen art of commands 3 and 27 themselves; 30 or 270 carry none.
    int32_t size = 0, shape = 0;
    // Taken before the reduction, so that 270 counts as command 27 for the switch below but keeps
    // size 0 and shape 0, which is plain distance.
    const bool shaped = RtShaped(command);
    command = RtReduce(command);
    const Human* record = nullptr;
    // Fetched for 270 as well: the neighbour test below reads the unit's kind before it looks at
    // the size, and needs a record for table 2.
    if ((table == 1 || table == 2 || table == 4) && (shaped || RtShaped(command)))
        record = &RtRecord(fight, table, index);
    if (shaped && record) {
        size = record->areaSize;
        shape = record->areaShape;
    }
    bool result = RtPlainReach(command) && at.d <= at.g;
    // The ordinary attack has reach 2 and o 1, so the cells two steps straight away drop out and
    // the 3 x 3 square around the attacker is left.
    if (command == 2 && (std::abs(at.dr) > at.o || std::abs(at.dc) > at.o)) result = false;
    if (!RtShaped(command)) return result;
    // A unit with an area art also reaches the eight cells around it.
    if (table == 2 && record->kind != RidableKind && size != 0 && shape != 4 && shape != 5 && RtAround(at.dr, at.dc))
        result = true;
    // Shapes 4, 5, 8, 10, 11 and 12 spread around the aimed cell in BattleInEffectArea, so here
    // distance alone limits where the aim may lie.
    switch (shape) {
    case 1:
    case 2: return at.Straight() || result;
    case 3:
    case 6:
    case 7:
    case 9: return at.Shape(shape, result);
    case 0:
    case 4:
    case 5:
    case 8:
    case 10:
    case 11:
    case 12: return result || at.d <= at.g;
    default: return result;
    }
}

bool BattleInEffectArea(const TKesh_Fight& fight, int32_t row, int32_t column, int32_t originRow,
                        int32_t originColumn, int32_t aimRow, int32_t aimColumn, int32_t command, int32_t table,
                        int32_t index) {
    const RtGeometry at(row, column, originRow, originColumn, BattleAttackReach(fight, table, command, index));
    const int32_t tr = row - aimRow, tc = column - aimColumn;
    const int32_t dT = std::abs(tr) + std::abs(tc);
    int32_t size = 0, shape = 0;
    // Read for every command of table 2, because the siege test below goes by the unit's kind and
    // its own stored target, not by the command or the aim passed in.
    const Human* unit = table == 2 ? &RtRecord(fight, table, index) : nullptr;
    if (RtShaped(command) && (table == 1 || table == 2)) {
        const Human& record = RtRecord(fight, table, index);
        size = record.areaSize;
        shape = record.areaShape;
    }
    const int32_t reduced = RtReduce(command);
    // Measured from the origin, not from the aim. The ordinary attack has area size 0, so only the
    // origin cell passes for it.
    bool result = RtPlainReach(reduced) && at.d <= BattleAreaSize(fight, table, command, index);
    // The special units of the siege battles also hit around the cell they aim at.
    if (unit && unit->kind >= 50001 && unit->kind <= 50005 &&
        BattleCellDistance(row, column, unit->actionTargetRow, unit->actionTargetColumn) < 3)
        result = true;
    if (!RtShaped(reduced)) return result;
    if (unit && unit->kind != RidableKind && size != 0 && shape != 4 && shape != 5 && RtAround(at.dr, at.dc))
        result = true;
    // Cells are coloured like a chessboard. Shape 11 thus keeps the aim and its four diagonal
    // neighbours; shape 12 adds the four cells two steps straight away, as far as the reach
    // allows.
    const bool sameColour = ((row + column) & 1) == ((aimRow + aimColumn) & 1);
    switch (shape) {
    case 0: return result || at.d <= at.g;
    case 1: return (at.d <= at.g && BattleOnRay(row, column, originRow, originColumn, aimRow, aimColumn)) || result;
    case 2: return at.Straight() || result;
    case 3:
    case 6:
    case 7:
    case 9: return at.Shape(shape, result);
    case 8: {
        // Size 0 covers the aimed cell alone; any larger size is held to 1, the 3 x 3 square
        // around it.
        const int32_t c = size < 2 ? size : 1;
        return (dT <= 2 && std::abs(tr) <= c && std::abs(tc) <= c) || result;
    }
    case 10: return (at.d <= at.g && dT <= 2) || result;
    case 11: return (dT <= 2 && std::abs(tr) <= 1 && std::abs(tc) <= 1 && sameColour) || result;
    case 12: return (at.d <= at.g && dT <= 2 && sameColour) || result;
    case 4:
    // A diamond around the aim, cut off where the reach from the origin ends: size 2 gives at most
    // 13 cells.
    case 5: return (at.d <= at.g && dT <= size) || result;
    default: return result;
    }
}
