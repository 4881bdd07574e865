#include "app/hq_deposit_wiring.h"

#include <utility>
#include <vector>

#include "account/list_actions.h"
#include "app/item_rows_wiring.h"
#include "base/global.h"
#include "featurewin/dask_itemform.h"
#include "society/windows/org_compete_news.h"
#include "handlers/hq_messages.h"
#include "handlers/org_messages.h"
#include "shell/zor_gameset.h"
#include "ui/form_instance.h"
#include "trade/windows/dask_bonus.h"

void WireHqDeposit() {
    HeadquartersHooks& hq = TheHeadquartersHooks();
    hq.stockOpen = [] { return find<TDask_ItemForm>() != nullptr; };
    hq.updateStock = [](std::string_view data) {
        if (auto* w = find<TDask_ItemForm>()) w->UpdateStock(data);
    };
    hq.showStock = [](std::string_view data) { FormInstance<TDask_ItemForm>(uint8_t{1}).ShowStock(data); };
    hq.bidsOpen = [] { return find<TDask_OrgCompetePrice>() != nullptr; };
    hq.showBids = [](uint8_t site, const std::vector<HeadquartersBid>& bids) {
        // An open list is not refreshed: the second list is dropped.
        if (find<TDask_OrgCompetePrice>()) return;
        std::vector<std::pair<std::string, int64_t>> rows;
        for (const HeadquartersBid& b : bids) rows.emplace_back(b.organisation, b.amount);
        const std::string name = BidTargetName(site);
        FormInstance<TDask_OrgCompetePrice>().ShowBids(name, rows);
    };
    // A second news message refills the open window rather than making another.
    TheListActionHooks().openItemStore = [](int32_t mode) {
        if (mode == 3 || mode == 4) OpenItemForm(static_cast<uint8_t>(mode));
    };
    TheDepositFormHooks().restrictedItem = [](uint16_t item) {
        auto* options = find<Tzor_GameSet>();
        return options && options->IsRestrictedItem(true, item);
    };
}

void WireHqDepositItemRows() {
    TheItemRowWindows().donation = [](const ItemRowUse&, int32_t) {
        if (!find<TDask_ItemForm>()) OpenItemForm(2);
    };
    TheItemRowHooks().windowExists = [](std::string_view window) {
        if (window == "headquarters donation") return find<TDask_ItemForm>() != nullptr;
        return window == "TDask_Bonus" && find<TDask_Bonus>() != nullptr;
    };
}

void UnwireHqDeposit() {
    HeadquartersHooks& hq = TheHeadquartersHooks();
    hq.stockOpen = nullptr;
    hq.updateStock = nullptr;
    hq.showStock = nullptr;
    hq.bidsOpen = nullptr;
    hq.showBids = nullptr;
    TheListActionHooks().openItemStore = nullptr;
    TheDepositFormHooks().restrictedItem = nullptr;
}
