/*
 * Accepts a combatant update and leaves the fight as it was.
 */
#include "handlers/battle_updates.h"

#include "battle/kesh_fight.h"

void BattleCombatantUpdate(TKesh_Fight&, uint8_t, const std::string&) {}
