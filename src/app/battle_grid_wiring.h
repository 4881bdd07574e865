#pragma once
// The battle grid's and unit tables' slots: the merged table at the battle start and the place-name label.
void WireBattleGrid();
void UnwireBattleGrid();
