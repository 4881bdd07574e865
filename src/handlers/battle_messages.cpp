/*
 * Drops messages while no fight exists; otherwise sets the screen's ready flag before the slot
 * applies the body.
 */
#include "handlers/battle_messages.h"

#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"

BattleMessageHooks& TheBattleMessageHooks() {
    static BattleMessageHooks hooks;
    return hooks;
}

void BattleHandleMessage(const std::string& body) {
    if (!find<TKesh_Fight>()) return;
    if (auto* screen = find<TKesh>()) screen->battleInfoReady = true;
    TheBattleMessageHooks().apply(body);
}
