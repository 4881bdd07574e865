/*
 * Supplies the crew windows with the ship model, a snapshot of voyage facts and a way to set the
 * talk target, and gives the pointer a hook that reopens the invitation. The hooks look their
 * objects up on every call, so a window created or destroyed later needs no rewiring.
 */
#include "app/ship_windows_wiring.h"

#include "base/global.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "sea/ship_control.h"
#include "sea/transport/cart_manager.h"
#include "sea/windows/crew_popup.h"
#include "sea/windows/dask_ctrlboat.h"
#include "sea/windows/ferry_panel.h"
#include "sea/windows/ship_channel.h"
#include "sea/windows/ship_crew_job.h"
#include "sea/windows/ship_invite.h"
#include "hud/zor_controlform.h"
#include "ui/zor_edit.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Builds a fresh snapshot on each call. A manager that doesn't exist leaves its fields at the
// WorkerPopFacts defaults, so the result may be partly filled.
WorkerPopFacts ShipWindowsFacts() {
    WorkerPopFacts f;
    if (const auto* boats = find<TDask_BoatManager>()) {
        f.captainId = boats->boardedShipId;
        f.captainName = boats->ownerName;
        f.zoneName = boats->seaZoneName;
        // The captain, owner and zone are filled even without a boarded ship; only the name and
        // position need the pointer.
        if (const TDask_Boat* own = boats->boardedShip) {
            f.shipName = own->name;
            f.shipX = own->x;
            f.shipY = own->y;
        }
    }
    if (const auto* carts = find<TDask_CartManager>()) {
        if (const TDask_Cart* ridden = carts->GetVehicle(carts->RiddenSlot())) {
            f.vehicleX = ridden->x;
            f.vehicleY = ridden->y;
        }
    }
    if (const auto* scene = find<Tzor_SceneCtrl>()) {
        f.viewX = scene->worldOffsetX;
        f.viewY = scene->worldOffsetY;
    }
    // The clock is a replaceable callback and is tested before the call, since it may be unset.
    if (const auto& clock = Tzor_ControlForm::panelValues.gameClock) f.clock = clock();
    if (const auto* men = find<Tzor_ManManager>()) f.ownId = men->ownId;
    return f;
}

}  // namespace

void WireShipWindows() {
    ShipCrewWindowHooks& crew = TheShipCrewWindowHooks();
    crew.shipModel = []() -> const ShipControlModel* { return find<TDask_CtrlBoat>(); };
    crew.facts = ShipWindowsFacts;
    crew.setTalkTarget = [](int32_t id) {
        if (auto* ship = find<TDask_CtrlBoat>()) ship->SetTalkTarget(id);
    };

    // An abandoned pick of a player to invite brings the invitation window back.
    if (auto* cursor = find<Tzor_Cursor>())
        cursor->hooks.showInviteAboard = [] {
            if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->ShowAgain();
        };
}

void UnwireShipWindows() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->hooks.showInviteAboard = nullptr;
    TheShipCrewWindowHooks() = ShipCrewWindowHooks{};
    // Windows of a voyage or journey that is over with the game stage.
    CloseFerryPanel();
    if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->Close();
    if (auto* jobs = find<TDask_AllotWork>()) jobs->Close();
}
