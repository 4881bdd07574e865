/*
 * Connects the harbour and shipyard windows to the shared service, list-action and list-fill
 * hooks, and takes them off again. Hooks that need a window look it up when called, so with no
 * such window open they answer false or an empty string, or do nothing. AttachHarbour fills the
 * slots and DetachHarbour empties the same ones, so a hook added to one belongs in the other.
 */
#include "sea/windows/harbour_session.h"

#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "sea/shipyard_shared.h"
#include "sea/windows/main_sel_form.h"
#include "featurewin/npc_services.h"
#include "ui/zor_menuhandler.h"
#include "world/window_openers.h"

namespace {

TDask_MainSelForm* HarbourMarket() {
    auto* menu = find<TDask_MainSelForm>();
    return menu && menu->mode == TDask_MainSelForm::Market ? menu : nullptr;
}

// The home area is a square around the boarded ship; without a ship at sea there is nothing to mark.
void HarbourSetHomeArea() {
    auto* boats = find<TDask_BoatManager>();
    if (!boats || !boats->boardedShip) return;
    // The position is copied, so the square stays put when the ship moves on. A ship at (3000,
    // 5000) gives the corners (2000, 4000) and (4000, 6000).
    const int32_t x = boats->boardedShip->x, y = boats->boardedShip->y;
    boats->homeArea = {x - 1000, y - 1000, x + 1000, y + 1000};
    boats->homeAreaSet = true;
}

}  // namespace

void AttachHarbour() {
    TheWindowOpeners().Register(ServiceWindow::ShipyardMenu, TDask_MainSelForm::OpenFromService,
                                [] { return find<TDask_MainSelForm>() != nullptr; });
    TheServiceHooks().setShipHomeArea = HarbourSetHomeArea;

    ListActionHooks& lists = TheListActionHooks();
    lists.shownShipStillForSale = [] {
        const auto* market = HarbourMarket();
        return market && market->SelectedStillAsked();
    };
    lists.askShipName = [] {
        // The market is looked up again when the answer comes, because it may have closed while
        // the player was typing; the name is then dropped.
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskText("请为你买下的船取名"_gbk, [](bool ok, const std::string& text) {
                if (auto* market = HarbourMarket()) market->BoughtShipNameEntered(ok, text);
            });
    };
    lists.backToShipyard = [] {
        // Takes the menu in any mode, unlike the hooks above, which insist on the market.
        auto* menu = find<TDask_MainSelForm>();
        if (auto* m = find<Tzor_MenuHandler>(); m && menu) m->SetModal(true, menu);
    };

    ListFillSources& fills = TheListFillSources();
    fills.shipKindName = [](uint8_t kind) { return ShipKindName(kind); };
    fills.shipEquipmentName = [](uint8_t code) {
        const auto* market = HarbourMarket();
        return market ? market->GetShipItemName(code) : std::string();
    };
}

void DetachHarbour() {
    TheWindowOpeners().Unregister({ServiceWindow::ShipyardMenu});
    TheServiceHooks().setShipHomeArea = nullptr;
    ListActionHooks& lists = TheListActionHooks();
    lists.shownShipStillForSale = nullptr;
    lists.askShipName = nullptr;
    lists.backToShipyard = nullptr;
    ListFillSources& fills = TheListFillSources();
    fills.shipKindName = nullptr;
    fills.shipEquipmentName = nullptr;
}
