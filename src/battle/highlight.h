#pragma once
// The range highlight: while the player chooses a battle command, the cells the own fighter can walk to,
// leap to, aim at, and the cells an area action aimed at the hover cell would cover, are marked in the
// cell grid for the battlefield painter. The formation pass marks the pattern cells around a caster.
#include <cstdint>
#include <utility>

class TKesh_Fight;

// Kind 0 takes the hover cell from the pointer and returns its column. Kinds 1..8 walk the square around
// fighter `fighter` (the own fighter but for kind 4, the formation pass around a caster): 1 move marks,
// 2 attack marks, 3 all three marks, 4 formation cells, 5 area marks, 8 leap marks; any other kind only
// refreshes the cells' screen positions. Marks outside the square stay as they are.
int32_t BattleHighlightRange(TKesh_Fight& fight, int32_t kind, int32_t fighter);
// The three kinds of range marked again around the own fighter: with no command selected, every mark
// around it is cleared.
inline void ClearRangeMarking(TKesh_Fight& fight) { BattleHighlightRange(fight, 3, 0); }
// One cell's mark of each kind, by the current command and the own fighter.
void BattleMarkMoveCell(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleMarkLeapCell(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleMarkAttackCell(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleMarkAreaCell(TKesh_Fight& fight, int32_t row, int32_t column);
// After formation cells changed: the own formation is blocked when fewer of its camp's marked cells
// remain than the formation needs.
void BattleCheckFormationCells(TKesh_Fight& fight);
