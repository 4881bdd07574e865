// The battlefield's cell overlay and pointer cell in the battle frame.
#include "app/battle_wiring.h"
#include "battle/battle_frame.h"
#include "battle/cell_overlay.h"

void WireBattleCellOverlay() {
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.cellOverlay = [] { DrawCellOverlay(); };
    frame.pointerCell = [] { DrawPointerCell(); };
}

void UnwireBattleCellOverlay() {
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.cellOverlay = nullptr;
    frame.pointerCell = nullptr;
}
