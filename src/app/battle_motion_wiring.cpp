// The unit step waits while the link cannot send or the server is saving; the rest of what it reaches
// above the battle engine (the zones a unit arrives in, the outcome check, the barred areas) belongs to
// features still to come.
#include "base/global.h"
#include "battle/unit_motion.h"
#include "handlers/bulletins.h"
#include "net/zor_comm.h"

void WireBattleMotion() {
    TheUnitMotionHooks().unitsHeld = [] {
        const auto* link = find<Tzor_Commute>();
        return !link || !link->Connected() || TheServerAnnouncements().serverSaving;
    };
}

void UnwireBattleMotion() { TheUnitMotionHooks() = UnitMotionHooks{}; }
