// The team battle fighters, and the cell decorations, gates and effects of the battle frame.
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/cell_decorations.h"
#include "battle/kesh.h"
#include "battle/own_step.h"
#include "battle/score_board.h"
#include "battle/team_fighters.h"
#include "battle/unit_renderer.h"

// The frame's slots are set one by one, because WireBattleCellOverlay fills others in the same
// structure.
void WireBattleDecorations() {
    TheUnitRendererHooks().teamFighter = BattleDrawTeamFighter;
    TheOwnStepHooks().teamFreeSlot = TeamBattleHasFreeSlot;
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.gateFigures = BattleDrawGateFigures;
    frame.cellEffects = BattleDrawCellEffects;
    frame.cellDecorations = BattleDrawCellDecorations;
}

// Clears the same five slots that the wiring sets; a slot added there needs its line here too.
void UnwireBattleDecorations() {
    TheUnitRendererHooks().teamFighter = nullptr;
    TheOwnStepHooks().teamFreeSlot = nullptr;
    // Assigning a fresh BattleFrameHooks here would also drop the cell overlay and pointer cell
    // slots.
    BattleFrameHooks& frame = TheBattleFrameHooks();
    frame.gateFigures = nullptr;
    frame.cellEffects = nullptr;
    frame.cellDecorations = nullptr;
}
