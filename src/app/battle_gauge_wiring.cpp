// The action gauge, the action animation and the own fighter's step run in the battle tick; command
// execution and the set-up close their commands through the battle state; the gauge waits while the link
// cannot send, and the client's repeat option decides whether a finished command repeats.
#include "base/global.h"
#include "battle/action_gauge.h"
#include "battle/battle_tick.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/kesh_fight.h"
#include "net/zor_comm.h"
#include "shell/zor_gameset.h"

namespace {

constexpr int RepeatOption = 74;

}  // namespace

void WireBattleGauge() {
    BattleTickSteps& tick = TheBattleTickSteps();
    tick.actionGauge = [](TKesh_Fight& fight) { fight.StepActionGauge(); };
    tick.actionAnimation = [](TKesh_Fight& fight, bool forced) { fight.StepActionAnimation(forced); };
    tick.ownFighterStep = [](TKesh_Fight& fight) { fight.PickUpItem(); };
    TheBattleSetUpSteps().finishCommand = [](int32_t flag) {
        if (auto* fight = find<TKesh_Fight>()) fight->FinishCommand(flag != 0);
    };
    CommandExecHooks& exec = TheCommandExecHooks();
    exec.finishCommand = [](bool repeat) {
        if (auto* fight = find<TKesh_Fight>()) fight->FinishCommand(repeat);
    };
    exec.cancelContinuousAction = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->CancelContinuousAction();
    };
    ActionGaugeHooks& gauge = TheActionGaugeHooks();
    gauge.gaugeHeld = [] {
        const auto* link = find<Tzor_Commute>();
        return !link || !link->Connected();
    };
    gauge.repeatOption = [] {
        const auto* options = find<Tzor_GameSet>();
        return options && options->Option(RepeatOption) != 0;
    };
}

void UnwireBattleGauge() {
    BattleTickSteps& tick = TheBattleTickSteps();
    tick.actionGauge = nullptr;
    tick.actionAnimation = nullptr;
    tick.ownFighterStep = nullptr;
    TheBattleSetUpSteps().finishCommand = nullptr;
    TheCommandExecHooks().finishCommand = nullptr;
    TheCommandExecHooks().cancelContinuousAction = nullptr;
    TheActionGaugeHooks() = ActionGaugeHooks{};
}
