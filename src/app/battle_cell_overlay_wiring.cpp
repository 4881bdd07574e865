// The battlefield's cell overlay and pointer cell in the battle frame, and what the overlay reads of the
// control panel.
#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/cell_overlay.h"
#include "hud/zor_controlform.h"

void WireBattleCellOverlay() {
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.cellOverlay = [] { DrawCellOverlay(); };
    frame.pointerCell = [] { DrawPointerCell(); };
    TheCellOverlayHooks().panelLayout = []() -> uint8_t {
        const auto* panel = find<Tzor_ControlForm>();
        return panel ? panel->layoutState : 0;
    };
}

void UnwireBattleCellOverlay() {
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.cellOverlay = nullptr;
    frame.pointerCell = nullptr;
    TheCellOverlayHooks() = CellOverlayHooks{};
}
