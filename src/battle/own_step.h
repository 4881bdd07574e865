#pragma once
// The own fighter's step of a sub-tick: its move and arrival, the pick-up of the item on the arrival
// cell, the copies of the role's life and statuses, the ready signal and the repetition, and the moves
// of the other fighters. What it reaches above the battle engine goes through these slots.
#include <cstdint>

#include "base/hook.h"

class TKesh_Fight;

struct OwnStepHooks {
    // Mode 15: the role's timed effect of kind 8 started 90 s ago or more; it is then cleared (true).
    Hook<bool()> expireRunEffect{"OwnStepHooks.expireRunEffect"};
};
OwnStepHooks& TheOwnStepHooks();

// The pick-up rules for item `item` lying on the own fighter's cell: the request (228) or the team
// battle's pick-up (209/4) goes out, or a notice refuses at once. The server decides every pick-up.
void BattlePickUpRules(TKesh_Fight& fight, uint16_t item);
// The durations of the tournaments' timed items in the running battle: the pills and the shoes.
int32_t BattleTimedItemMs(const TKesh_Fight& fight, int32_t which);
