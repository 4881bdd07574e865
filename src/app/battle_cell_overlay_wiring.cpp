// The battlefield's cell overlay and pointer cell in the battle frame, and what the overlay reads of the
// control panel; the animated marked cells the depth list draws.
#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/cell_overlay.h"
#include "battle/draw_list.h"
#include "hud/zor_controlform.h"

void WireBattleCellOverlay() {
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.cellOverlay = [] { DrawCellOverlay(); };
    frame.pointerCell = [] { DrawPointerCell(); };
    TheCellOverlayHooks().panelLayout = []() -> uint8_t {
        const auto* panel = find<Tzor_ControlForm>();
        return panel ? panel->layoutState : 0;
    };
    DepthListHooks& depth = TheDepthListHooks();
    depth.drawCellAnimation = DrawCellAnimationFrame;
    depth.drawCellFigure = DrawCellFigure;
}

void UnwireBattleCellOverlay() {
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.cellOverlay = nullptr;
    frame.pointerCell = nullptr;
    TheCellOverlayHooks() = CellOverlayHooks{};
    DepthListHooks& depth = TheDepthListHooks();
    depth.drawCellAnimation = nullptr;
    depth.drawCellFigure = nullptr;
}
