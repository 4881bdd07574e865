#pragma once
// The steps of the battle tick that live outside this file and are set from app/: the own fighter's step,
// the action gauge and its animation, the towers and the main building's area.
#include <cstdint>

#include "base/hook.h"

class TKesh;
class TKesh_Fight;

struct BattleTickSteps {
    // The own fighter's step with its arrival, the pick-up and the item timers.
    Hook<void(TKesh_Fight& fight)> ownFighterStep{"BattleTickSteps.ownFighterStep"};
    // The action gauge, once per sub-tick run; the action animation, once per frame (forced: false).
    Hook<void(TKesh_Fight& fight)> actionGauge{"BattleTickSteps.actionGauge"};
    Hook<void(TKesh_Fight& fight, bool forced)> actionAnimation{"BattleTickSteps.actionAnimation"};
};
BattleTickSteps& TheBattleTickSteps();

// One sub-tick of a bouncing text's height: with the counter c before it advances, the text rises fast,
// falls back, rises again and settles.
int32_t BattleBounceStep(uint8_t c);
