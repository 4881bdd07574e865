/*
 * Hands siege messages to the shared slot with their type.
 */
#include "handlers/battle_siege.h"

#include "handlers/battle_messages.h"

void BattleSiege(TKesh_Fight&, uint8_t type, const std::string& body) { TheBattleMessageHooks().apply(type, body); }
