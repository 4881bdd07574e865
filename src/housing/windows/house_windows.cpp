/*
 * Thin entry points through which other housing code opens, fills and closes windows. Closing and
 * querying go through find, so an absent window is left alone, while showing goes through
 * FormInstance or the form's own static opener.
 */
#include "housing/windows/house_windows.h"

#include "base/global.h"
#include "housing/house_draw.h"
#include "housing/rald_house_interior.h"
#include "housing/windows/mirv_buystall.h"
#include "housing/windows/mirv_gameboard.h"
#include "housing/windows/mirv_homeatt.h"
#include "housing/windows/mirv_permit.h"
#include "housing/windows/mirv_pickup.h"
#include "housing/windows/mirv_sellstall.h"
#include "housing/windows/mirv_tradeans.h"
#include "housing/windows/rald_homestock.h"
#include "housing/windows/rald_homework.h"
#include "ui/form_instance.h"

namespace housewin {

void ShowTradeOffer(uint16_t map, int32_t offeringId, uint8_t plot, int32_t price) {
    Tmirv_TradeAnsForm::ShowOffer(map, offeringId, plot, price);
}

void CloseHouseAttributes() {
    if (auto* form = find<Tmirv_homeAttForm>()) form->Close();
}

void OpenPlotMenu() { Tmirv_PickUpForm::Open(); }

void FreePlotMenu() {
    // Shown type 4 is the only one closed here; a menu showing another type stays open.
    if (auto* menu = find<Tmirv_PickUpForm>(); menu && menu->shownType == 4) menu->Close();
}

void ShowPermitList() { Tmirv_PermitFriListForm::Show(); }

void ShowFurnishingToolbar() { ShowHouseWorkForm(); }

bool FurnitureStockOpen() {
    const auto* form = find<TRALD_HomeStoreForm>();
    // A form that exists but is hidden counts as closed.
    return form && form->visible;
}

void RefreshFurnitureStock() {
    auto& form = FormInstance<TRALD_HomeStoreForm>();
    // Entries are cleared before the refill, so repeated refreshes don't pile up. Without a drawer
    // the window still shows, with nothing added.
    form.ClearEntries();
    if (const auto* draw = find<TRALD_KDraw>()) {
        for (const auto& [kind, count] : draw->stock) form.AddStockEntry(kind, count);
        form.FillStockList(draw->engine->Pieces.Categories());
    }
    form.visible = true;
}

void ShowPurchaseStall() { FormInstance<Tmirv_RegraterForm>().Open(); }

void ShowSalesStall(bool owner) {
    if (owner) FormInstance<Tmirv_ChandleryForm>().Open();
    else FormInstance<Tmirv_Chandlery_BuyerForm>().Open();
}

bool CloseSalesStallBuyer() {
    auto* buyer = find<Tmirv_Chandlery_BuyerForm>();
    if (!buyer) return false;
    buyer->Close();
    return true;
}

// The leading :: is needed: an unqualified call would find this function and recurse without end.
void OpenGameBoard() { ::OpenGameBoard(); }

}  // namespace housewin
