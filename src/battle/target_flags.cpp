#include "battle/target_flags.h"

#include <algorithm>

#include "battle/kesh_fight.h"
#include "battle/structures.h"
#include "battle/zone_records.h"

namespace {

bool TfZoneMode(uint8_t mode) { return mode == 5 || mode == 11 || mode == 13 || mode == 15; }

// The command is one the see-through of the zone records follows: attacks and skills (2..6) and 27.
bool TfSeeThroughCommand(uint8_t command) { return (command >= 2 && command <= 6) || command == 27; }

}  // namespace

bool BattleIsZoneBattle(uint8_t mode, int32_t battleNumber) {
    return TfZoneMode(mode) || (battleNumber >= 9601 && battleNumber <= 9603);
}

bool BattleIsBuildingKind(int32_t kind) {
    return (kind >= 44003 && kind <= 44999 && kind != 44008) || (kind >= 41391 && kind <= 41399);
}

bool TKesh_Fight::IsAllyCommand() const {
    return validatingCommand == 6 || (validatingCommand == 17 && innerSubChoice >= 1 && innerSubChoice <= 3);
}

bool TKesh_Fight::UnitFootprintInRange(int32_t unit) {
    if (unit < 0 || unit >= UnitCount) return false;
    const Human& u = units[static_cast<size_t>(unit)];
    for (int32_t i = 0; i <= u.footprintWidth; ++i)
        for (int32_t j = 0; j <= u.footprintHeight; ++j) {
            // Up and to the left the body lies in the marked area; the two forward-reaching parts of the
            // serpent are tested down and to the right by their box alone.
            const int32_t upRow = u.row - i, upColumn = u.column - j;
            if (upRow >= 0 && upColumn >= 0 && BattleIsMarkedBodyCell(*this, unit, upRow, upColumn)) return true;
            const int32_t downRow = u.row + i, downColumn = u.column + j;
            if (downRow <= 255 && downColumn <= 255 && BattleInForwardFootprint(*this, unit, downRow, downColumn))
                return true;
        }
    return false;
}

void TKesh_Fight::RefreshTargetFlags() {
    const uint8_t zoneTargetBefore = zoneTarget;
    zoneTarget = 0;
    const bool zoneBattle = BattleIsZoneBattle(battleKind, setup.battleNumber);
    const bool ally = IsAllyCommand();
    const uint8_t ownCamp = fighters[0].camp;
    // Enemies are valid targets of an attack, the own camp of a healing or an inner-power gift.
    const auto validTarget = [&](const Human& h) { return (h.camp == ownCamp) == ally; };
    const auto noteZoneTarget = [&](const Human& h) {
        if (!zoneBattle || zoneTarget) return;
        const BattleCell* cell = CellAt(h.row, h.column);
        if (cell && cell->targetMark && validTarget(h)) zoneTarget = 1;
    };

    const int32_t fighterEnd = std::min<int32_t>(usedFighters, FighterCount);
    for (int32_t i = 0; i < fighterEnd; ++i) {
        Human& f = fighters[static_cast<size_t>(i)];
        if (!f.inUse || f.defeated) continue;
        // The own fighter's cell changes under way; its flags wait until it has arrived.
        if (i == 0 && f.atRest == 0) continue;
        if (i != 0) noteZoneTarget(f);
        f.underPointer = f.row == hoverRow && f.column == hoverColumn;
        if (const BattleCell* cell = CellAt(f.row, f.column))
            f.inTargetRange = cell->areaMark && validTarget(f) ? 1 : 0;
    }

    const int32_t unitEnd = std::min<int32_t>(usedUnits, UnitCount);
    for (int32_t i = 0; i < unitEnd; ++i) {
        Human& u = units[static_cast<size_t>(i)];
        if (!u.inUse || u.defeated) continue;
        noteZoneTarget(u);
        const int32_t pr = hoverRow, pc = hoverColumn;
        const bool inRectangle = pr >= u.row - u.footprintWidth && pr <= u.row &&
                                 pc >= u.column - u.footprintHeight && pc <= u.column;
        // Outside its rectangle only the serpent's forward-reaching parts can lie under the pointer.
        u.underPointer = (inRectangle ? BattleIsBodyCell(*this, i, pr, pc)
                                      : BattleInForwardFootprint(*this, i, pr, pc) && BattleIsBodyCell(*this, i, pr, pc))
                             ? 1
                             : 0;
        // A building under the aimed action's area is a target whatever its camp.
        if (TfZoneMode(battleKind) && u.ownerIndex >= 0 && u.ownerIndex < BattleZoneRecordCount) {
            BattleZoneLink link;
            if (BattleZoneLinkOf(u.ownerIndex, link) && BattleIsBuildingKind(link.kind) &&
                link.inArea) {
                u.inTargetRange = 1;
                continue;
            }
        }
        u.inTargetRange = UnitFootprintInRange(i) && validTarget(u) ? 1 : 0;
    }

    if (TfZoneMode(battleKind) && zoneTarget != zoneTargetBefore && TfSeeThroughCommand(validatingCommand))
        BattleZoneRefreshSeeThrough();
}
