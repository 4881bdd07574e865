/*
 * Accepts both messages without reading them and leaves the fight unchanged.
 */
#include "handlers/battle_actions.h"

#include "battle/kesh_fight.h"

void BattleActionStarts(TKesh_Fight&, const std::string&) {}
void BattleLifeValues(TKesh_Fight&, const std::string&) {}
