#pragma once
// The pace of the battle: the server hands the own player his turn (198) and sets the action interval and
// move range of the combatants it lists (213), with the rules of the battle modes that impose their own.
#include <cstdint>
#include <string>

#include "battle/pace_sources.h"

class TKesh_Fight;

// 198: the own turn.
void BattleOwnTurn(TKesh_Fight& fight);
// 213: the pace list. RangeError when a record runs past the body or a hero or class number lies outside
// its table; the records before it stay applied.
void BattlePaceList(TKesh_Fight& fight, const std::string& body);
