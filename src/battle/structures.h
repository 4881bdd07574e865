#pragma once
// The battlefield's structures (gates, towers, siege engines) and the special units that stand for them.
#include <cstdint>

class TKesh_Fight;

// The nearest structure of another camp the unit can attack; -1 none. Distance receives its distance.
int32_t BattleChooseStructureTarget(TKesh_Fight& fight, int32_t unit, int32_t& distance);
// Battle mode 8: a special unit's goal cell, adjusted from the one the ordinary step proposes.
void BattleSpecialUnitGoal(TKesh_Fight& fight, int32_t unit, int32_t& row, int32_t& column);
// Battle mode 8: the cell of a special unit just placed, by battle map.
void BattlePlaceSpecialUnit(TKesh_Fight& fight, int32_t unit);
// Battle mode 8: the range highlight's marks on the structures.
void BattleMarkAttackableStructure(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleMarkStructureInArea(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleClearStructureAreaMarks(TKesh_Fight& fight);
