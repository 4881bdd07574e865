#include "battle/structures.h"

#include "battle/kesh_fight.h"

// A battlefield without structures: nothing to aim at, nothing to move or mark.
int32_t BattleChooseStructureTarget(TKesh_Fight&, int32_t, int32_t& distance) {
    distance = 0;
    return -1;
}
void BattleSpecialUnitGoal(TKesh_Fight&, int32_t, int32_t&, int32_t&) {}
void BattlePlaceSpecialUnit(TKesh_Fight&, int32_t) {}
void BattleMarkAttackableStructure(TKesh_Fight&, int32_t, int32_t) {}
void BattleMarkStructureInArea(TKesh_Fight&, int32_t, int32_t) {}
void BattleClearStructureAreaMarks(TKesh_Fight&) {}
