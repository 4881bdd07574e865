/*
 * Relays removal messages to the shared slot; nothing is removed here.
 */
#include "handlers/battle_removals.h"

#include "handlers/battle_messages.h"

void BattleRemovals(TKesh_Fight&, uint8_t type, const std::string& body) { TheBattleMessageHooks().apply(type, body); }
