#include "app/house_windows_wiring.h"

#include <string_view>

#include "app/service_open_chain.h"
#include "base/global.h"
#include "features/housing/mirv_homehandle.h"
#include "featurewin/mirv_dialogs.h"
#include "featurewin/mirv_homeatt.h"
#include "featurewin/mirv_permit.h"
#include "featurewin/mirv_pickup.h"
#include "featurewin/mirv_tradeans.h"
#include "handlers/house_common.h"
#include "hud/zor_commandform_rules.h"
#include "player/item_use_frame.h"

namespace {

HookChainLink<void(std::string_view, int32_t)> houseWindowOpener;
HookChainLink<bool(std::string_view, int32_t, const ItemClick&)> houseVoucherUse;

}  // namespace

void WireHouseWindows() {
    HomeHandleHooks& home = Tmirv_homeHandle::Hooks();
    home.openConfirmDialog = [] { Tmirv_OkCancelForm::Open(); };
    home.openCommandMenu = [] { Tmirv_PickUpForm::Open(); };
    home.openInputDialog = [] { Tmirv_InPutForm::Open(); };

    HousingWindowHooks& msgs = TheHousingWindowHooks();
    msgs.showTradeOffer = [](uint16_t map, int32_t offererId, uint8_t plot, int32_t price) {
        Tmirv_TradeAnsForm::ShowOffer(map, offererId, plot, price);
    };
    msgs.closeHouseAttributes = [] {
        if (auto* form = find<Tmirv_homeAttForm>()) form->Close();
    };
    msgs.openPlotMenu = [] { Tmirv_PickUpForm::Open(); };
    // Only a house tax list goes when the player turns out to have no house; a plot menu the player
    // opened meanwhile stays.
    msgs.freePlotMenu = [] {
        if (auto* menu = find<Tmirv_PickUpForm>(); menu && menu->shownType == 4) menu->Close();
    };
    msgs.showPermitList = [] { Tmirv_PermitFriListForm::Show(); };

    // The purchase stall window closes itself after a confirmed entry (house_stalls_wiring.cpp).

    houseWindowOpener.Wire(TheSocialCommandServices().openWindow, [](std::string_view window, int32_t mode) {
        if (window == "Tmirv_homeAttForm") return static_cast<void>(Tmirv_homeAttForm::Open());
        houseWindowOpener.Next(window, mode);
    });
    // The tax voucher asks for the own plots and marks the house tax list as paid with the voucher.
    houseVoucherUse.Wire(Tzor_ItemUse::Hooks().openWindow, [](std::string_view window, int32_t mode, const ItemClick& c) {
        if (window != "house tax voucher") return houseVoucherUse.Next(window, mode, c);
        auto* home = find<Tmirv_homeHandle>();
        if (!home) return false;
        home->taxRequested = true;
        home->itemFlag = 1;
        return true;
    });
}

void UnwireHouseWindows() {
    houseVoucherUse.Unwire(Tzor_ItemUse::Hooks().openWindow);
    houseWindowOpener.Unwire(TheSocialCommandServices().openWindow);
    TheHouseDialogHooks() = HouseDialogHooks{};
    HousingWindowHooks& msgs = TheHousingWindowHooks();
    msgs.showTradeOffer = nullptr;
    msgs.closeHouseAttributes = nullptr;
    msgs.openPlotMenu = nullptr;
    msgs.freePlotMenu = nullptr;
    msgs.showPermitList = nullptr;
    HomeHandleHooks& home = Tmirv_homeHandle::Hooks();
    home.openConfirmDialog = nullptr;
    home.openCommandMenu = nullptr;
    home.openInputDialog = nullptr;
}
