// The battle tick in the battle frame, the view's centring on the own fighter, the dialogue's event texts
// and control panel, and the set-up's camp count.
#include "base/global.h"
#include "battle/battle_tick.h"
#include "battle/battle_view.h"
#include "battle/command_buttons.h"
#include "battle/deployment.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/zor_controlform.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_event.h"

namespace {

void BtCentreOnSelf() {
    if (auto* fight = find<TKesh_Fight>()) fight->CentreViewOnSelf(fight->fighters[0].screenX, fight->fighters[0].screenY);
}

}  // namespace

void WireBattleTick() {
    BattleScreenHooks& screen = TheBattleScreenHooks();
    // The tick answers the frozen flag: the own fighter has left the battle, which ends it here.
    screen.updateTick = [] {
        auto* fight = find<TKesh_Fight>();
        return fight && fight->UpdateTick() != 0;
    };
    screen.centreViewOnSelf = BtCentreOnSelf;
    TheDeploymentHooks().centreViewOnSelf = BtCentreOnSelf;
    TheBattleSetUpSteps().countCampMembers = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->CountCampMembers();
    };

    BattleViewHooks& view = TheBattleViewHooks();
    view.eventText = [](int32_t number) {
        std::string text;
        if (const auto* pack = find<TVosk_EventPack>()) pack->GetText(number, text);
        return text;
    };
    view.showControlPanel = [](bool show) {
        auto* panel = find<Tzor_ControlForm>();
        auto* windows = find<Tzor_MenuHandler>();
        if (!panel || !windows) return;
        if (show) windows->QueueShow(panel);
        else windows->QueueHide(panel);
    };
}

void UnwireBattleTick() {
    TheBattleTickSteps() = BattleTickSteps{};
    TheBattleViewHooks() = BattleViewHooks{};
    TheBattleScreenHooks().updateTick = nullptr;
    TheBattleScreenHooks().centreViewOnSelf = nullptr;
    TheDeploymentHooks().centreViewOnSelf = nullptr;
    TheBattleSetUpSteps().countCampMembers = nullptr;
}
