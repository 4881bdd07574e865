#include "base/errors.h"
#include "battle/kesh_fight.h"

namespace {

constexpr int32_t RidableUnitKind = 38179;
constexpr uint16_t ReportedMark = 1000;  // a result code at or above it went to the server already

}  // namespace

void TKesh_Fight::MarkUnitDefeated(int32_t slot, bool unit) {
    const int32_t size = unit ? UnitCount : FighterCount;
    if (slot < 0 || slot >= size) throw RangeError("fallen combatant " + std::to_string(slot));
    Human& h = unit ? units[static_cast<size_t>(slot)] : fighters[static_cast<size_t>(slot)];
    if (!h.inUse || h.life > 0 || h.defeated) return;
    h.life = 0;
    h.defeated = 1;
    h.gauge = 0;
    h.actionState = 0;
    h.actionPhase = 0;
    h.damagedCounter = 0;
    h.healed = 0;
    // The fallen one's cell is free for the others again.
    RemoveFootprint(h.row, h.column, unit ? h.footprintShape : 0, h.camp, 1);
    if (unit) {
        h.targetIndex = -1;
        h.statusSlots.fill(0);
        unitsMoved = 1;
    } else {
        // The ridable unit goes down with its rider.
        if (h.mountIndex >= 0 && h.mountIndex < UnitCount) {
            Human& mount = units[static_cast<size_t>(h.mountIndex)];
            if (mount.kind == RidableUnitKind) mount.life = 0;
        }
        fightersMoved = 1;
    }
    rangeRefresh = 1;
    CheckOutcome();
}

void TKesh_Fight::CheckOutcome() {
    // The evaluation itself belongs to the tick; the force flag lets it run before the start delay.
    outcomeRequest = 1;
    outcomeForce = 1;
}

void TKesh_Fight::StopIdleCountdown(uint8_t camp) {
    // An enemy arrived while a result waited to be reported: the battle goes on.
    if (camp == fighters[0].camp) return;
    if (resultCode == 0 || resultCode >= ReportedMark) return;
    resultCode = 0;
    previousOutcome = 0;
    outcomeStopwatch.Restart();
}
