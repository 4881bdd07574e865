/*
 * Accepts joins, camp assignments and scene statuses, and changes nothing in the fight.
 */
#include "handlers/battle_joins.h"

#include "battle/kesh_fight.h"

void BattleFightersJoin(TKesh_Fight&, const std::string&) {}
void BattleCampAssignments(TKesh_Fight&, const std::string&) {}
void BattleCopySceneStatuses(TKesh_Fight&, int32_t) {}
