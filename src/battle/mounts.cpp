#include "battle/mounts.h"

#include "battle/kesh_fight.h"

void BattlePlaceCapturedUnit(TKesh_Fight&, int32_t, uint8_t&, int32_t&, int32_t&) {}
void BattleSyncOwnFromUnit(TKesh_Fight&, int32_t) {}
