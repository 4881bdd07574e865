/*
 * Builds the shared request and service slot on first call, `none` before the slot that takes it.
 */
#include "player/battle_services.h"

KeshBattleRequest& TheBattleRequest() {
    static KeshBattleRequest request;
    return request;
}

HostSlot<BattleServices>& BattleServicesSlot() {
    static BattleServices none;
    static HostSlot<BattleServices> slot{"BattleServices", none};
    return slot;
}
