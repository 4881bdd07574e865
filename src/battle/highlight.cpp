/*
 * Marks the grid cells the own fighter can walk or leap to, aim at, or hit with the selected
 * command, and counts the cells a formation can use. BattleHighlightRange drives it: kind 0 turns
 * the pointer into the hover cell, the other kinds scan a square around a fighter and run the
 * per-cell markers. Those markers read the command, lock and hover cell from the fight and leave
 * their results in its cells and flags. Area marks build on target marks, so the attack marker has
 * to run before the area marker. The TKesh_Fight members at the end carry the marks over to field
 * objects and zones.
 */
#include "battle/highlight.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "base/errors.h"
#include "battle/formations.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/range_tests.h"
#include "battle/structures.h"
#include "battle/zone_records.h"
#include "battle/zones.h"

namespace {

bool HlIn(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The commands that aim at a cell.
bool HlAims(int32_t command) { return HlIn(command, {2, 3, 4, 5, 6, 17, 19, 20, 27}); }

// A cell counts only when the deploy table has a usable entry for it; a null entry is treated like
// an unusable one.
bool HlExists(TKesh_Fight& fight, int32_t row, int32_t column) {
    const TKesh_Fight::DeployCell* d = std::as_const(fight).Deploy(row, column);
    return d && d->usable;
}

bool HlMapIn(const TKesh_Fight& fight, int32_t from, int32_t to) {
    return fight.setup.map >= from && fight.setup.map <= to;
}

// The own camp's weight on the cell; camp 255 stands for no camp and weighs nothing.
uint16_t HlOwnWeight(const TKesh_Fight& fight, const BattleCell& cell, uint8_t camp) {
    const CampOccupancy& occupancy = fight.cells.OccupancyOf(cell);
    return camp < occupancy.size() ? occupancy[camp] : 0;
}

// Shared by walk and leap, which differ in command, reach and the extra cost test. The mark is
// written on failure too, so an outdated one disappears, while moveMarksPresent is only ever
// raised here.
void HlMarkWalk(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t command, uint8_t reach, bool leap) {
    const Human& own = fight.fighters[0];
    BattleCell& cell = fight.Cell(row, column);
    bool ok = fight.selectedCommand == command && fight.highlightLock == 0 && own.atRest && !own.defeated &&
              cell.moveStep <= reach && HlIn(cell.objectKind, {0, 1, 5}) && HlOwnWeight(fight, cell, own.camp) <= own.moveRange;
    // A leap has a second limit: with a leap reach of 5 and a move range of 3, a cell 4 steps away
    // passes the step test but is still refused if its moveCost is above 3.
    if (ok && leap) {
        const TKesh_Fight::DeployCell* d = fight.Deploy(row, column);
        ok = d && d->moveCost <= own.moveRange;
    }
    cell.moveMark = ok ? 1 : 0;
    if (ok) fight.moveMarksPresent = 1;
    // The zone rule comes last because it works on the mark just written.
    fight.ClipMoveMarkToZone(row, column);
}

bool HlZoneMode(const TKesh_Fight& fight) { return HlIn(fight.battleKind, {5, 11, 13, 15}); }

}  // namespace

// Returns the hover column for kind 0 and 0 for the others. The radius comes from the own fighter,
// while the square is centred on the fighter passed in, whose index is checked only for kinds
// other than 0.
int32_t BattleHighlightRange(TKesh_Fight& fight, int32_t kind, int32_t fighter) {
    if (kind == 0) {
        fight.previousHoverRow = fight.hoverRow;
        fight.previousHoverColumn = fight.hoverColumn;
        const auto [row, column] =
            TKesh::ScreenToCell(fight.pointerX, fight.pointerY, fight.viewX, fight.viewY, fight.fieldWidth, fight.fieldHeight,
                                fight.highestCell);
        // Capped before the narrowing cast, which would otherwise turn 256 into 0.
        fight.hoverRow = static_cast<uint8_t>(std::min(row, 255));
        fight.hoverColumn = static_cast<uint8_t>(std::min(column, 255));
        return fight.hoverColumn;
    }
    if (fighter < 0 || fighter >= TKesh_Fight::FighterCount) throw RangeError();
    const Human& own = fight.fighters[0];
    int32_t radius = 10;
    switch (kind) {
    case 1: radius = own.moveRange; break;
    case 2:
    case 5: radius = own.attackReach; break;
    case 3: radius = std::max(own.attackReach, own.moveRange); break;
    case 4: radius = 2; break;
    case 8: radius = own.leapReach; break;
    default: break;
    }
    const uint8_t mode = fight.battleKind;
    const bool areaKinds = kind == 2 || kind == 3 || kind == 5;
    // The scan only raises the objects' inArea flags, so they have to be cleared before it starts.
    if ((mode == 5 || mode == 15) && areaKinds) fight.ClearObjectAreaMarks();
    // Kind 3 is not stopped here, so its move marks are still worked out in these modes.
    if ((mode == 6 || mode == 10) && (kind == 1 || kind == 8)) return 0;
    if (mode == 8 && areaKinds) BattleClearStructureAreaMarks(fight);

    const Human& centre = fight.fighters[static_cast<size_t>(fighter)];
    const int32_t last = fight.highestCell;
    // The square is cut at the grid's edge: centre row 3 with radius 10 scans rows 0 to 13.
    const int32_t top = std::max(0, centre.row - radius), bottom = std::min(last, centre.row + radius);
    const int32_t left = std::max(0, centre.column - radius), right = std::min(last, centre.column + radius);
    for (int32_t r = top; r <= bottom; ++r)
        for (int32_t c = left; c <= right; ++c) {
            if (!HlExists(fight, r, c)) continue;
            // The screen point follows the current view offset; a leap scan leaves it as it was.
            if (kind != 8) {
                BattleCell& cell = fight.Cell(r, c);
                cell.screenX = cell.baseX + fight.viewX;
                cell.screenY = cell.baseY + fight.viewY;
            }
            switch (kind) {
            case 1: BattleMarkMoveCell(fight, r, c); break;
            case 2: BattleMarkAttackCell(fight, r, c); break;
            case 3:
                // The order matters: the area marker reads the targetMark that the attack marker
                // has just set on this cell.
                BattleMarkMoveCell(fight, r, c);
                BattleMarkAttackCell(fight, r, c);
                BattleMarkAreaCell(fight, r, c);
                break;
            case 4: BattleMarkFormationCell(fight, r, c, fighter); break;
            case 5: BattleMarkAreaCell(fight, r, c); break;
            case 8: BattleMarkLeapCell(fight, r, c); break;
            default: break;
            }
        }
    // Needs the finished move marks, so it waits until the whole square is done.
    if (HlIn(mode, {5, 11, 12, 13, 15}) && (fight.selectedCommand == 1 || fight.selectedCommand == 18))
        fight.FinishZoneMoveMarks();
    return 0;
}

void BattleMarkMoveCell(TKesh_Fight& fight, int32_t row, int32_t column) {
    HlMarkWalk(fight, row, column, 1, fight.fighters[0].moveRange, false);
}

void BattleMarkLeapCell(TKesh_Fight& fight, int32_t row, int32_t column) {
    HlMarkWalk(fight, row, column, 18, fight.fighters[0].leapReach, true);
}

void BattleMarkAttackCell(TKesh_Fight& fight, int32_t row, int32_t column) {
    const Human& own = fight.fighters[0];
    BattleCell& cell = fight.Cell(row, column);
    // An action under way keeps the marks it was aimed with.
    if (own.actionState == 0) {
        const uint8_t command = fight.selectedCommand;
        bool mark = false;
        if (own.atRest && HlExists(fight, row, column) && fight.highlightLock == 0 && HlAims(command))
            mark = cell.reachStep <= 99 && BattleInAttackRange(fight, row, column, own.row, own.column, command, 1, 0);
        cell.targetMark = mark ? 1 : 0;
        if (mark) fight.attackMarksPresent = fight.attackMarksPresent2 = 1;
    }
    const uint8_t mode = fight.battleKind;
    if (HlZoneMode(fight)) {
        // From outside the zone rows no cell inside them can be targeted; a fighter already
        // standing in one keeps its marks. The objects are handled afterwards because they copy
        // the clipped mark.
        if (cell.targetMark && !fight.IsZoneRow(own.row) && fight.IsZoneRow(row)) {
            cell.targetMark = 0;
            fight.zoneClipped = 1;
        }
        fight.MarkObjectsInAttackRange(row, column);
    }
    if (mode == 8) BattleMarkAttackableStructure(fight, row, column);
}

void BattleMarkAreaCell(TKesh_Fight& fight, int32_t row, int32_t column) {
    const Human& own = fight.fighters[0];
    BattleCell& cell = fight.Cell(row, column);
    // Cleared first, so unlike the target mark it does not survive while an action is under way.
    cell.areaMark = 0;
    const uint8_t command = fight.selectedCommand;
    const BattleCell* hover = fight.CellAt(fight.hoverRow, fight.hoverColumn);
    if (own.actionState == 0 && own.atRest && HlExists(fight, row, column) && fight.highlightLock == 0 &&
        cell.targetMark && hover && hover->targetMark && HlAims(command)) {
        const int32_t hr = fight.hoverRow, hc = fight.hoverColumn;
        // Centred on the hover cell, or led from the own cell towards it for the arts that start at the actor.
        const bool centred = BattleInEffectArea(fight, row, column, hr, hc, hr, hc, command, 1, 0);
        const bool led = (command == 3 || command == 27) && HlIn(own.areaShape, {0, 1, 2, 3, 4, 6, 7, 9}) &&
                         BattleInEffectArea(fight, row, column, own.row, own.column, hr, hc, command, 1, 0);
        cell.areaMark = centred || led ? 1 : 0;
    }
    const uint8_t mode = fight.battleKind;
    if (mode == 5 || mode == 15) fight.MarkObjectsInArea(row, column);
    if (mode == 8) BattleMarkStructureInArea(fight, row, column);
    // Tested after areaMark is settled, since IsAreaTargetCell reads it.
    if ((HlIn(mode, {11, 13, 15}) || (mode == 12 && HlMapIn(fight, 9601, 9603))) && fight.IsAreaTargetCell(row, column))
        fight.areaTarget = 1;
}

// Raises formationBlocked when too few marked cells of the own camp remain: 4 cells for a
// formation of size 5 block it. Outside the zone modes, maps 9601 to 9603 skip the count, which
// stays 0. The flag is never lowered here.
void BattleCheckFormationCells(TKesh_Fight& fight) {
    const Human& own = fight.fighters[0];
    const bool zone = HlZoneMode(fight);
    int32_t count = 0;
    if (zone || !HlMapIn(fight, 9601, 9603)) {
        const int32_t last = fight.highestCell;
        for (int32_t r = 0; r <= last; ++r) {
            if (zone && fight.IsZoneRow(r)) continue;
            for (int32_t c = 0; c <= last; ++c) {
                if (!HlExists(fight, r, c)) continue;
                const BattleCell& cell = fight.Cell(r, c);
                if (cell.formationMark && cell.formationCamp == own.camp) ++count;
            }
        }
    }
    if (own.formationId != 0 && count < FormationSize(own.formationId)) fight.formationBlocked = 1;
}

// ---- the zone battles' marks: the least the highlight needs; the zone battles complete them ----

// The zone battles' own rule (battle/zones.h).
void TKesh_Fight::ClipMoveMarkToZone(int32_t row, int32_t column) { BattleTrimZoneMoveMarks(*this, row, column); }

void TKesh_Fight::MarkObjectsInAttackRange(int32_t row, int32_t column) {
    BattleMarkTargetedZones(*this, row, column);  // the zone records' marks (battle/zone_records.h)
    const bool zoneMap = HlIn(battleKind, {5, 11, 13, 15}) || (battleKind == 12 && HlMapIn(*this, 9601, 9603));
    if (!zoneMap) return;
    const Human& own = fighters[0];
    const BattleCell* cell = CellAt(row, column);
    if (!cell) return;
    // With another command or during an action, every object loses its mark, not just those on
    // this cell.
    if (own.actionState != 0 || !HlIn(selectedCommand, {2, 3, 27})) {
        for (FieldObject& o : fieldObjects) o.attackable = 0;
        return;
    }
    for (FieldObject& o : fieldObjects)
        if (o.present && o.row == row && o.column == column && o.camp != own.camp)
            o.attackable = cell->targetMark && !IsZoneRow(o.row) ? 1 : 0;
}

void TKesh_Fight::MarkObjectsInArea(int32_t row, int32_t column) {
    BattleMarkZonesInArea(*this, row, column);  // the zone records' marks (battle/zone_records.h)
    if (battleKind != 5 && battleKind != 15) return;
    const BattleCell* cell = CellAt(row, column);
    if (!cell || !cell->areaMark) return;
    // Only sets the flag; ClearObjectAreaMarks takes it back before the next scan.
    for (FieldObject& o : fieldObjects)
        if (o.present && o.row == row && o.column == column && o.camp != fighters[0].camp && !IsZoneRow(o.row))
            o.inArea = 1;
}

void TKesh_Fight::ClearObjectAreaMarks() {
    BattleClearZonesInArea(*this);  // the zone records' marks (battle/zone_records.h)
    if (battleKind != 5 && battleKind != 15) return;
    for (FieldObject& o : fieldObjects) o.inArea = 0;
}

bool TKesh_Fight::IsAreaTargetCell(int32_t row, int32_t column) const {
    // Row and column -1 are valid because the array has a border: (-1, -1) is index 0 and (0, 0)
    // is CellSide + 1.
    if (row < -1 || row > HighestCell || column < -1 || column > HighestCell) return false;
    if (!cells[static_cast<size_t>((row + 1) * CellSide + (column + 1))].areaMark) return false;
    for (const BattleZoneCover& z : BattleZoneCovers()) {
        if (z.value == 0) continue;
        const int64_t r = row, c = column;
        // A cover extends from its stored cell towards lower rows and columns: row 20 with a span
        // of 3 covers rows 18 to 20. The 64-bit arithmetic keeps the subtraction from overflowing.
        if (r <= z.row && r >= int64_t{z.row} - z.rowSpan + 1 && c <= z.column && c >= int64_t{z.column} - z.columnSpan + 1)
            return true;
    }
    return false;
}

// After the move marks: which headquarters pieces are drawn see-through (battle/zone_records.h).
void TKesh_Fight::FinishZoneMoveMarks() { BattleRefreshZoneSeeThrough(*this); }
