#pragma once
// Which battlefield cells a command reaches and which cells an action's area covers. Both tests only read
// the battle state: the attack-range highlight asks the first per cell, the effect-area highlight and the
// battle message that lists who an area action hits ask the second.
//
// Tables: 1 the fighters table, 2 or 4 the units table. Commands: 2 ordinary attack, 3 special attack,
// 4 hidden weapon, 5 poison, 6 healing, 17 inner power, 19 acupoint sealing, 20 taming, 27 ultimate art;
// a command above 100 stands for its tenth. An index outside its table is a RangeError.
#include <cstdint>

class TKesh_Fight;

// How far the command reaches: 2 for the ordinary attack, the record's reach byte for the targeted
// commands (fighter for table 1, unit for tables 2 and 4), 0 otherwise.
int32_t BattleAttackReach(const TKesh_Fight& fight, int32_t table, int32_t command, int32_t index);
// The record's area size for the targeted commands but the ordinary attack (tables 1 and 2 only), else 0.
int32_t BattleAreaSize(const TKesh_Fight& fight, int32_t table, int32_t command, int32_t index);
// The cell lies on the main diagonal through the origin, 1..n steps away.
bool BattleOnDiagonal(int32_t n, int32_t row, int32_t column, int32_t originRow, int32_t originColumn);
// The cell lies on the other diagonal through the origin, 1..(n div 2 + 1) steps away.
bool BattleOnAntiDiagonal(int32_t n, int32_t row, int32_t column, int32_t originRow, int32_t originColumn);
// Cell, origin and aim share a row (or a column) and the cell lies on the aim's side of the origin.
bool BattleOnRay(int32_t row, int32_t column, int32_t originRow, int32_t originColumn, int32_t aimRow,
                 int32_t aimColumn);
// The cell can be aimed at by the command of the attacker standing on (attackerRow, attackerColumn).
bool BattleInAttackRange(const TKesh_Fight& fight, int32_t row, int32_t column, int32_t attackerRow,
                         int32_t attackerColumn, int32_t command, int32_t table, int32_t index);
// The cell lies inside the area of the actor's action led from the origin towards the aim.
bool BattleInEffectArea(const TKesh_Fight& fight, int32_t row, int32_t column, int32_t originRow,
                        int32_t originColumn, int32_t aimRow, int32_t aimColumn, int32_t command, int32_t table,
                        int32_t index);
