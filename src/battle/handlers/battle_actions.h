#pragma once
// The fighting itself: a combatant starts an action (215), and new life values (216).
#include <cstdint>
#include <string>

#include "base/hook.h"

class TKesh_Fight;

// Both take the body after the type byte (position 1 is its first byte).
void BattleActionStarts(TKesh_Fight& fight, const std::string& body);
void BattleLifeValues(TKesh_Fight& fight, const std::string& body);

// A unit of kind 60393 whose life has fallen to a fifth of its maximum turns to behaviour 7 (once) and
// takes the profile that goes with it. `unit` must be a units-table slot.
void BattleSwitchLowLifeBehaviour(TKesh_Fight& fight, int32_t unit);
