#include "app/house_stalls_wiring.h"

#include "base/global.h"
#include "featurewin/mirv_buystall.h"
#include "featurewin/mirv_dialogs.h"
#include "featurewin/mirv_sellstall.h"
#include "handlers/house_common.h"
#include "ui/form_instance.h"

// Fills the housing window hooks so that stall messages can open and close the purchase and sales
// stall windows, and unwiring empties the same four slots. Closing looks the window up with find,
// so a stall that was never opened is not created just to be closed.
void WireHouseStalls() {
    HousingWindowHooks& hooks = TheHousingWindowHooks();
    hooks.showPurchaseStall = [] { FormInstance<Tmirv_RegraterForm>().Open(); };
    hooks.showSalesStall = [](bool owner) {
        if (owner) FormInstance<Tmirv_ChandleryForm>().Open();
        else FormInstance<Tmirv_Chandlery_BuyerForm>().Open();
    };
    // The result tells the caller whether a buyer window existed and was closed; false means there
    // was nothing to close.
    hooks.closeSalesStallBuyer = [] {
        auto* buyer = find<Tmirv_Chandlery_BuyerForm>();
        if (!buyer) return false;
        buyer->Close();
        return true;
    };
    // A visitor's confirmed sale closes the purchase stall (and tells the server it was left).
    TheHouseDialogHooks().closePurchaseStall = [] {
        if (auto* stall = find<Tmirv_RegraterForm>()) stall->Close();
    };
}

void UnwireHouseStalls() {
    HousingWindowHooks& hooks = TheHousingWindowHooks();
    hooks.showPurchaseStall = nullptr;
    hooks.showSalesStall = nullptr;
    hooks.closeSalesStallBuyer = nullptr;
    TheHouseDialogHooks().closePurchaseStall = nullptr;
}
