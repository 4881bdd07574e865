/*
 * Fills two battle slots with lambdas that look up the fight or the control form at call time, so
 * without one nothing is merged or the caption is empty.
 */
#include "app/battle_grid_wiring.h"

#include "base/global.h"
#include "battle/cell_grid.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/zor_controlform.h"

void WireBattleGrid() {
    TheBattleScreenHooks().mergeUnitTables = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->MergeUnitTables();
    };
    TheBattleGridHooks().placeName = [] {
        const auto* panel = find<Tzor_ControlForm>();
        return panel ? panel->mapCaption : std::string();
    };
}

void UnwireBattleGrid() { TheBattleGridHooks() = BattleGridHooks{}; }
