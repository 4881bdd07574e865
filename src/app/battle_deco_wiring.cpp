// The team battle fighters, the cell decorations, gates and effects of the battle frame, and the control
// panel's marked cells they read.
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/cell_decorations.h"
#include "battle/kesh.h"
#include "battle/own_step.h"
#include "battle/score_board.h"
#include "battle/team_fighters.h"
#include "battle/unit_renderer.h"
#include "hud/zor_controlform.h"

namespace {

bool BdHasTeamBattleItem(int32_t merged, int32_t item) {
    const TKesh* screen = find<TKesh>();
    return screen && screen->HasTeamBattleItem(merged, item);
}

const BattleMarkedCells* BdMarkedCells() {
    const Tzor_ControlForm* panel = find<Tzor_ControlForm>();
    return panel ? &panel->battleMarkedCells : nullptr;
}

}  // namespace

void WireBattleDecorations() {
    TheUnitRendererHooks().teamFighter = BattleDrawTeamFighter;
    TheScoreBoardHooks().hasTeamBattleItem = BdHasTeamBattleItem;
    TheOwnStepHooks().teamFreeSlot = TeamBattleHasFreeSlot;
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.gateFigures = BattleDrawGateFigures;
    frame.cellEffects = BattleDrawCellEffects;
    frame.cellDecorations = BattleDrawCellDecorations;
    TheCellDecorationHooks().markedCells = BdMarkedCells;
}

void UnwireBattleDecorations() {
    TheUnitRendererHooks().teamFighter = nullptr;
    TheScoreBoardHooks().hasTeamBattleItem = nullptr;
    TheOwnStepHooks().teamFreeSlot = nullptr;
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.gateFigures = nullptr;
    frame.cellEffects = nullptr;
    frame.cellDecorations = nullptr;
    TheCellDecorationHooks() = CellDecorationHooks{};
}
