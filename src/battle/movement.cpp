#include "battle/movement.h"

#include "battle/kesh_fight.h"

void BattleMarkMoveRange(TKesh_Fight&, int32_t, int32_t, uint8_t, uint8_t, uint8_t) {}
bool BattleIsLineClear(TKesh_Fight&, int32_t, int32_t, int32_t, int32_t, uint8_t, int32_t&, int32_t&) { return true; }
void BattleMoveUnitToward(TKesh_Fight&, uint8_t, int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t) {}
void BattleFollowPath(TKesh_Fight&, uint8_t, uint8_t) {}
std::pair<int32_t, int32_t> BattleFindLandingCell(TKesh_Fight&, int32_t) { return {0, 0}; }
void BattleNeighbourCell(uint8_t, int32_t&, int32_t&) {}
void BattleMarkReach(TKesh_Fight&, int32_t, int32_t, uint8_t, uint8_t, uint8_t) {}
void BattleMarkPlainReach(TKesh_Fight&, int32_t, int32_t, uint8_t, uint8_t, uint8_t) {}
bool BattleIsOpenLineCell(TKesh_Fight&, int32_t, int32_t) { return true; }
void BattleScatterFieldObjects(TKesh_Fight&) {}
void BattlePlaceFieldObject(TKesh_Fight&, uint8_t, uint8_t, int32_t, int32_t) {}
