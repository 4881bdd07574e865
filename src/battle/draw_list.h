#pragma once
// The depth list of the battlefield: every participant and battlefield object that stands on the field
// this frame, sorted by depth and drawn from the back to the front.
#include <cstdint>

// Fills the depth list from the scene elements, the participants and the battlefield objects, and
// sets its object count.
void BattleBuildDrawList();
// Sorts the depth list and draws each entry: a participant through the per-participant draw step, an
// object through its own drawing.
void BattleDrawSortedList();
