/*
 * Sends marker messages through the shared slot; no marker state lives here.
 */
#include "handlers/battle_markers.h"

#include "handlers/battle_messages.h"

void BattleMarkers(TKesh_Fight&, uint8_t type, const std::string& body) { TheBattleMessageHooks().apply(type, body); }
