/*
 * Joins item lists, shortcut item rows and the deposit form through hook tables, so they reach
 * each other without direct calls. The hooks look up windows and settings when called, so those
 * objects need not exist at wiring time.
 */
#include "app/hq_deposit_wiring.h"

#include <utility>
#include <vector>

#include "account/list_actions.h"
#include "base/global.h"
#include "featurewin/dask_itemform.h"
#include "society/windows/org_compete_news.h"
#include "handlers/org_messages.h"
#include "hud/shortcut_rows.h"
#include "shell/zor_gameset.h"
#include "ui/form_instance.h"
#include "trade/windows/dask_bonus.h"

void WireHqDeposit() {
    // A second news message refills the open window rather than making another.
    TheListActionHooks().openItemStore = [](int32_t mode) {
        // Testing the full number before the cast matters: 259 would narrow to 3 and open the
        // store.
        if (mode == 3 || mode == 4) OpenItemForm(static_cast<uint8_t>(mode));
    };
    TheDepositFormHooks().restrictedItem = [](uint16_t item) {
        auto* options = find<Tzor_GameSet>();
        // Without the settings object no item counts as restricted.
        return options && options->IsRestrictedItem(true, item);
    };
}

void OpenHqDonation() {
    if (!find<TDask_ItemForm>()) OpenItemForm(2);
}

void WireHqDepositItemRows() {
    TheItemRowHooks().windowExists = [](std::string_view window) {
        if (window == "headquarters donation") return find<TDask_ItemForm>() != nullptr;
        return window == "TDask_Bonus" && find<TDask_Bonus>() != nullptr;
    };
}

void UnwireHqDeposit() {
    TheListActionHooks().openItemStore = nullptr;
    TheDepositFormHooks().restrictedItem = nullptr;
}
