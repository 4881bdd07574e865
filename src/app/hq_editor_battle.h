#pragma once
// The headquarters drawer's part in the battles (hq_editor_battle.cpp).
void WireHqEditorBattle();
void UnwireHqEditorBattle();
