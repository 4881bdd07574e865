#pragma once
// The headquarters drawer's part in the battles (hq_editor_battle.cpp).
#include <cstdint>
#include <utility>

#include "housing/house_layouts.h"

void WireHqEditorBattle();
void UnwireHqEditorBattle();
// Where the headquarters drawer stands: its map, the scene kind and the battle that runs.
KSceneRef HqEditorSceneRef();
// The cell of the last guardian-beast figure drawn, (0, 0) before any.
std::pair<int32_t, int32_t>& HqEditorBeastCell();
