#include "app/ship_windows_wiring.h"

#include "base/global.h"
#include "features/sea/dask_boat.h"
#include "features/sea/dask_boatmanager.h"
#include "features/sea/ship_control.h"
#include "features/transport/cart_manager.h"
#include "featurewin/crew_popup.h"
#include "featurewin/dask_ctrlboat.h"
#include "featurewin/ferry_panel.h"
#include "featurewin/ship_channel.h"
#include "featurewin/ship_crew_job.h"
#include "featurewin/ship_invite.h"
#include "hud/zor_controlform.h"
#include "ui/zor_edit.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

WorkerPopFacts ShipWindowsFacts() {
    WorkerPopFacts f;
    if (const auto* boats = find<TDask_BoatManager>()) {
        f.captainId = boats->boardedShipId;
        f.captainName = boats->ownerName;
        f.zoneName = boats->seaZoneName;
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
    if (const auto& clock = Tzor_ControlForm::panelValues.gameClock) f.clock = clock();
    if (const auto* men = find<Tzor_ManManager>()) f.ownId = men->ownId;
    return f;
}

}  // namespace

void WireShipWindows() {
    TDask_CtrlBoat::makeWorkerPop = [] { return static_cast<Tzor_PopForm*>(new TDask_WorkerPop()); };
    CartHooks& cart = TheCartHooks();
    cart.openFerryPanel = OpenFerryPanel;
    cart.closeFerryPanel = CloseFerryPanel;
    cart.ferryPanelOpen = FerryPanelOpen;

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

    ShipControlHooks& ship = TheShipControlHooks();
    ship.inviteWindowOpen = [] { return find<TDask_InvitManGetOnShip>() != nullptr; };
    ship.inviteListAdd = [](const std::string& name) {
        if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->AddName(name);
    };
    ship.inviteListRemove = [](const std::string& name) {
        if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->RemoveName(name);
    };
    ship.openInviteWindow = [] {
        if (!find<TDask_InvitManGetOnShip>()) FormInstance<TDask_InvitManGetOnShip>().Open();
    };
    ship.openJobWindow = [] {
        if (!find<TDask_AllotWork>()) FormInstance<TDask_AllotWork>(uint8_t{2}).Fill();
    };

    // The ferry panel's channel pop-up.
    TheShipChannelHooks().ferrySelectChannel = [](int32_t index) {
        if (auto* ferry = find<TDask_BoatMenuTemp>()) ferry->SelectChannel(index);
    };
}

void UnwireShipWindows() {
    TDask_CtrlBoat::makeWorkerPop = nullptr;
    TheShipChannelHooks().ferrySelectChannel = nullptr;

    ShipControlHooks& ship = TheShipControlHooks();
    ship.inviteWindowOpen = nullptr;
    ship.inviteListAdd = nullptr;
    ship.inviteListRemove = nullptr;
    ship.openInviteWindow = nullptr;
    ship.openJobWindow = nullptr;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->hooks.showInviteAboard = nullptr;
    TheShipCrewWindowHooks() = ShipCrewWindowHooks{};
    // Windows of a voyage or journey that is over with the game stage.
    CloseFerryPanel();
    if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->Close();
    if (auto* jobs = find<TDask_AllotWork>()) jobs->Close();
    CartHooks& cart = TheCartHooks();
    cart.openFerryPanel = nullptr;
    cart.closeFerryPanel = nullptr;
    cart.ferryPanelOpen = nullptr;
}
