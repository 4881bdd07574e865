#include "app/house_windows_wiring.h"

#include <string_view>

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

    TheSocialCommandServices().openWindow.Register("Tmirv_homeAttForm", [](int32_t) { Tmirv_homeAttForm::Open(); });
    // The tax voucher asks for the own plots and marks the house tax list as paid with the voucher.
    Tzor_ItemUse::Hooks().openWindow.Register("house tax voucher", [](int32_t, const ItemClick&) {
        auto* home = find<Tmirv_homeHandle>();
        if (!home) return false;
        home->taxRequested = true;
        home->itemFlag = 1;
        return true;
    });
}

void UnwireHouseWindows() {
    Tzor_ItemUse::Hooks().openWindow.Unregister("house tax voucher");
    TheSocialCommandServices().openWindow.Unregister("Tmirv_homeAttForm");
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
