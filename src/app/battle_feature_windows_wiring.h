#pragma once
// The feature windows a battle closes at its start: the tournament histories and races, the bank, the
// received-objects list, the NPC shop and the item-composition windows.
void WireBattleFeatureWindows();
void UnwireBattleFeatureWindows();
// Runs the closing steps; a step that fails is logged and skipped, the others still run.
void CloseFeatureWindowsForBattle();
