/*
 * Hands joining units to the shared slot, which receives type and body.
 */
#include "handlers/battle_units.h"

#include "handlers/battle_messages.h"

void BattleUnitsJoin(TKesh_Fight&, uint8_t type, const std::string& body) { TheBattleMessageHooks().apply(type, body); }
