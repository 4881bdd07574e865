// The command execution's reach: the item use and the button re-selection carry out commands through
// it, the deployment shows the move range with it, and it presses the control panel's buttons and reads
// the worn item that halves the lightness class.
#include "base/global.h"
#include "battle/battle_items.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/deployment.h"
#include "battle/kesh_fight.h"
#include "battle/pace_sources.h"
#include "hud/zor_controlform.h"

namespace {

// The panel's system buttons (1 martial arts, 2 character, 3 bag, 5 system) of commands 12..15.
int32_t PanelButtonOf(uint8_t command) {
    switch (command) {
    case 12: return 3;
    case 13: return 1;
    case 14: return 5;
    case 15: return 2;
    default: return 0;
    }
}

}  // namespace

void WireBattleExec() {
    BattleItemSteps& items = TheBattleItemSteps();
    items.executeCommand = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->ExecuteCommand(true);
    };
    items.prepareItemTargeting = [](uint8_t leastReach) {
        if (auto* fight = find<TKesh_Fight>()) battleitems::PrepareItemTargeting(*fight, leastReach);
    };
    TheCommandButtonHooks().executeSelection = [](uint8_t) {
        if (auto* fight = find<TKesh_Fight>()) fight->ExecuteCommand(false);
    };
    TheDeploymentHooks().showMoveRange = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->ShowMoveRange();
    };
    CommandExecHooks& exec = TheCommandExecHooks();
    exec.pressPanelButton = [](uint8_t command, int32_t x, int32_t y) {
        const int32_t button = PanelButtonOf(command);
        if (auto* panel = find<Tzor_ControlForm>(); panel && button != 0) panel->ClickSysButton(button, x, y);
    };
    exec.lightnessHalved = [] { return TheBattlePaceSources().wearsHalvingItem; };
}

void UnwireBattleExec() {
    TheBattleItemSteps() = BattleItemSteps{};
    TheCommandButtonHooks().executeSelection = nullptr;
    TheDeploymentHooks().showMoveRange = nullptr;
    TheCommandExecHooks() = CommandExecHooks{};
}
