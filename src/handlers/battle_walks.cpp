/*
 * Accepts a combatant's walk; neither position nor fight changes here.
 */
#include "handlers/battle_walks.h"

#include "battle/kesh_fight.h"

void BattleCombatantWalk(TKesh_Fight&, uint8_t, const std::string&) {}
