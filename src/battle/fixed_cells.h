#pragma once
// The fixed teleport and exit cells some battle maps list on top of their deployment map: the map marks
// show them, and an escape from an exit cell of the list is allowed.
#include <cstdint>

class TKesh_Fight;

// True when (row, column) is one of the cells of the running battle's list of `form` (1 teleport, 2
// exit). Only the escape rules of battle modes 28 and 29 ask (`mode`); another mode or form, a battle
// without a list or no battle at all answers false.
bool BattleIsSpecialCell(const TKesh_Fight* fight, int32_t row, int32_t column, uint8_t mode, uint8_t form);
