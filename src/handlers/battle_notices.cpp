/*
 * Relays battle notices to the shared slot without reading the body.
 */
#include "handlers/battle_notices.h"

#include "handlers/battle_messages.h"

void BattleNotices(TKesh_Fight&, uint8_t type, const std::string& body) { TheBattleMessageHooks().apply(type, body); }
