#pragma once
// The fighting itself: a combatant starts an action (215), and new life values (216).
#include <string>

class TKesh_Fight;

// Both take the body after the type byte (position 1 is its first byte).
void BattleActionStarts(TKesh_Fight& fight, const std::string& body);
void BattleLifeValues(TKesh_Fight& fight, const std::string& body);
