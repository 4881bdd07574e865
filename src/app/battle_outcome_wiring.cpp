// The outcome check where the battle's steps ask for it: the tick, a unit arriving while an end condition
// names a goal cell, and the end of the summoning picture.
#include "base/global.h"
#include "battle/battle_tick.h"
#include "battle/command_exec.h"
#include "battle/kesh_fight.h"
#include "battle/unit_motion.h"

void WireBattleOutcome() {
    TheBattleTickSteps().checkOutcome = [](TKesh_Fight& fight) { fight.CheckOutcome(); };
    TheUnitMotionHooks().checkOutcome = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->CheckOutcome();
    };
    TheCommandExecHooks().checkOutcome = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->CheckOutcome();
    };
}

void UnwireBattleOutcome() {
    TheBattleTickSteps().checkOutcome = nullptr;
    TheUnitMotionHooks().checkOutcome = nullptr;
    TheCommandExecHooks().checkOutcome = nullptr;
}
