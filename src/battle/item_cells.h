#pragma once
// The special items lying on battlefield cells: some battle modes remember where theirs lie (the tiger
// tallies of mode 5, the item 24025 of mode 7, the two guardians of modes 11 and 13) so that the units,
// the walks and the drawing can find them. Both notes read the item the cell holds when they are called.
#include <cstdint>

class TKesh_Fight;

// An item was put on the cell (row, column). A cell outside the grid is a RangeError.
void BattleNoteItemPlaced(TKesh_Fight& fight, int32_t row, int32_t column);
// The item of the cell (row, column) is about to be taken: the mode's record of it goes, and in modes 5,
// 11 and 13 the special item leaves the cell. A cell outside the grid is a RangeError.
void BattleNoteItemRemoved(TKesh_Fight& fight, int32_t row, int32_t column);
