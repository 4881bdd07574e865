/*
 * Passes each effect message on to the shared slot, fight untouched here.
 */
#include "handlers/battle_effects.h"

#include "handlers/battle_messages.h"

void BattleEffects(TKesh_Fight&, uint8_t type, const std::string& body) { TheBattleMessageHooks().apply(type, body); }
