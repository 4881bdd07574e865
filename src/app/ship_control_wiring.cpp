#include "app/ship_control_wiring.h"


#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/deployment.h"
#include "battle/kesh.h"
#include "sea/ship_control.h"
#include "sea/windows/build_stock.h"
#include "sea/windows/dask_ctrlboat.h"
#include "featurewin/npc_services.h"
#include "sea/windows/ship_channel.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "events/windows/rald_warkind19form.h"
#include "hud/zor_selecttalkerform.h"
#include "ui/zor_cursor.h"

namespace {

TDask_CtrlBoat* ShipWindow() { return find<TDask_CtrlBoat>(); }

bool ShipWindowShown() {
    const auto* w = ShipWindow();
    return w && w->visible;
}

// The window was shown when a battle began: it comes back when the battle ends.
bool& ShipWindowBeforeBattle() {
    static bool shown = false;
    return shown;
}

void ShipWindowsForBattle(bool battle) {
    auto* w = ShipWindow();
    auto* panel = find<Tzor_ControlForm>();
    if (battle) {
        ShipWindowBeforeBattle() = w && w->visible;
        if (!ShipWindowBeforeBattle()) return;
        w->SetVisible(false);
        if (panel) panel->SetVisible(true);
        return;
    }
    if (!ShipWindowBeforeBattle()) return;
    ShipWindowBeforeBattle() = false;
    if (!w) return;
    w->SetVisible(true);
    if (panel) panel->SetVisible(false);
}

}  // namespace

void WireShipControl() {
    // The scene's ship-panel request (156/19) goes once until the ship sets out or the captain steers (the
    // services' fact ShipRequestFlag reads the flag back).
    ServiceHooks& services = TheServiceHooks();
    services.setShipRequestFlag = [] {
        if (auto* w = ShipWindow()) w->leaveRequested = true;
    };



    // The private-target window's name goes to the ship-building panel while it exists, else to the
    // ship window while it is shown.
    Tzor_SelectTalkerForm::otherTarget = [](const std::string& name) {
        if (auto* panel = find<TDask_BuildStock>()) {
            panel->SetTalkTargetByName(name);
            return true;
        }
        if (ShipWindowShown()) {
            ShipWindow()->SetTalkTargetByName(name);
            return true;
        }
        // The team battle's window talks for the player while the control panel is hidden.
        auto* war = find<Trald_Warkind_19_Form>();
        auto* control = find<Tzor_ControlForm>();
        if (!war || !war->visible || (control && control->visible)) return false;
        war->SetTalkTargetByName(1, name);
        return true;
    };
    TheBattleScreenHooks().shipWindows = ShipWindowsForBattle;
    // The melee's battle map follows the ship kinds: the deployment shifts the NPC side for the big ships.
    TheDeploymentHooks().shipWindowState = []() -> uint8_t {
        const auto* w = ShipWindow();
        return w ? w->shipKind : 0;
    };
}

void UnwireShipControl() {
    TheServiceHooks().setShipRequestFlag = nullptr;
    Tzor_SelectTalkerForm::otherTarget = nullptr;
    TheBattleScreenHooks().shipWindows = nullptr;
    TheDeploymentHooks().shipWindowState = nullptr;
}

void WireShipControlCursor(Tzor_Cursor& cursor) {
    cursor.hooks.cannonShot = [](Tzor_Cursor::CannonShot& shot) {
        const auto* w = ShipWindow();
        if (!w || w->myGunCode == 0) return false;
        shot.captainId = w->CaptainId();
        shot.gun = w->myGunCode;
        shot.ammunition = static_cast<uint8_t>(w->elevation);
        shot.firing = w->cannonClass;
        return true;
    };
}
