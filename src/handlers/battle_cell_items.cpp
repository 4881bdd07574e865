/*
 * Forwards type and body to the shared message slot, ignoring the fight.
 */
#include "handlers/battle_cell_items.h"

#include "handlers/battle_messages.h"

void BattleCellItems(TKesh_Fight&, uint8_t type, const std::string& body) { TheBattleMessageHooks().apply(type, body); }
