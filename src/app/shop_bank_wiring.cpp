/*
 * Registers three bank openers, each passing on to a bankvisit function and ignoring its argument,
 * and lets the services read the control panel's stored request. Unwiring takes back the same
 * three openers and empties the hook, so an opener added to one list belongs in the other too.
 */
#include "app/shop_bank_wiring.h"

#include <cstdio>
#include <string>
#include <vector>

#include "account/feature_confirm.h"
#include "base/global.h"
#include "trade/quen_backhandle.h"
#include "trade/quen_bank.h"
#include "trade/vosk_store.h"
#include "trade/windows/bank_forms.h"
#include "featurewin/npc_services.h"
#include "trade/windows/npc_shop_form.h"
#include "trade/windows/received_objects_form.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "hud/zor_commandform_system.h"
#include "hud/zor_controlform.h"
#include "player/zor_items.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/trade_services.h"
#include "world/window_openers.h"
#include "world/zor_scene.h"

bool ShopOrRecipeWindowOpen() {
    const auto* recipes = find<TVosk_ComChooseForm2>();
    // The shop form counts as open as soon as it exists, even hidden, while the recipe form must
    // also be visible.
    return find<TVosk_Store_Form>() || (recipes && recipes->visible);
}

void WireShopBank() {
    ServiceHooks& services = TheServiceHooks();
    services.storedRequest = [] {
        const auto* panel = find<Tzor_ControlForm>();
        // Without a control panel the answer is an empty string.
        return panel ? panel->storedRequest : std::string();
    };
    WindowOpeners& openers = TheWindowOpeners();
    openers.Register(ServiceWindow::BankAskDeposit, [](int32_t) { bankvisit::AskDeposit(); });
    openers.Register(ServiceWindow::BankItemWindow, [](int32_t) { bankvisit::OpenStoreWindow(); });
    openers.Register(ServiceWindow::BankAskRemitName, [](int32_t) { bankvisit::AskRemittance(); });
}

void UnwireShopBank() {
    ServiceHooks& services = TheServiceHooks();
    TheWindowOpeners().Unregister({ServiceWindow::BankAskDeposit, ServiceWindow::BankItemWindow, ServiceWindow::BankAskRemitName});
    services.storedRequest = nullptr;
}
