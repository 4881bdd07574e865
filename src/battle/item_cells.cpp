/*
 * Keeps the fight's notes of special item cells in step with the grid, with the battle mode
 * deciding which items count. Both functions read the item from the cell, so it must be there
 * already on placing and still be there on removal.
 */
#include "battle/item_cells.h"

#include "battle/kesh_fight.h"
#include "battle/target_flags.h"
#include "battle/zone_records.h"

namespace {

constexpr uint16_t GuardianOne = 40421, GuardianTwo = 40422, ModeSevenItem = 24025;

// The ids overlap with the guardians': 40421 is a tally in mode 5 but the first guardian in modes
// 11 and 13.
bool IcTigerTally(uint16_t item) { return (item >= 40421 && item <= 40425) || (item >= 33731 && item <= 33733); }
bool IcGuardianMode(uint8_t mode) { return mode == 11 || mode == 13; }

void IcNoteSpecialCell(TKesh_Fight& fight, int32_t row, int32_t column) {
    fight.specialCellRow = static_cast<uint8_t>(row);
    fight.specialCellColumn = static_cast<uint8_t>(column);
}

}  // namespace

void BattleNoteItemPlaced(TKesh_Fight& fight, int32_t row, int32_t column) {
    const uint16_t item = fight.Cell(row, column).item;
    const uint8_t mode = fight.battleKind;
    if (mode == 5 && IcTigerTally(item)) {
        IcNoteSpecialCell(fight, row, column);
        BattleZoneRefreshSeeThrough();
    } else if (mode == 7 && item == ModeSevenItem) {
        IcNoteSpecialCell(fight, row, column);
    } else if (IcGuardianMode(mode)) {
        if (item == GuardianOne) fight.guardianCell1 = {row, column};
        if (item == GuardianTwo) fight.guardianCell2 = {row, column};
        // Runs for whatever item was placed in these modes, not just a guardian.
        BattleZoneRefreshSeeThrough();
    }
}

void BattleNoteItemRemoved(TKesh_Fight& fight, int32_t row, int32_t column) {
    BattleCell& cell = fight.Cell(row, column);
    const uint8_t mode = fight.battleKind;
    if (mode == 5 && IcTigerTally(cell.item)) {
        // Cell (0, 0) stands for no tally lying on the field.
        IcNoteSpecialCell(fight, 0, 0);
        // Emptied before the refresh, which then runs on a grid without the tally.
        cell.item = 0;
        BattleZoneRefreshSeeThrough();
    } else if (mode == 7 && cell.item == ModeSevenItem) {
        // The mode keeps pointing at the cell the item was taken from.
        IcNoteSpecialCell(fight, row, column);
    } else if (IcGuardianMode(mode)) {
        // The guardians' cells stay noted: a holder brings them home there.
        if (cell.item == GuardianOne || cell.item == GuardianTwo) cell.item = 0;
        BattleZoneRefreshSeeThrough();
    }
}
