#include "app/auction_wiring.h"

#include "app/item_rows_wiring.h"
#include "base/global.h"
#include "featurewin/auction_house.h"
#include "featurewin/bounty_hunter.h"
#include "featurewin/mall_store.h"
#include "featurewin/npc_services.h"
#include "handlers/auction_messages.h"
#include "handlers/rest_event_messages.h"
#include "handlers/work_notice_hooks.h"
#include "hud/zor_commandform_system.h"
#include "player/rule_tables.h"
#include "shell/zor_stagectrl.h"
#include "world/window_openers.h"

namespace {

constexpr ServiceWindow AwWindows[] = {ServiceWindow::ItemMall, ServiceWindow::BountyAskTarget, ServiceWindow::BountyLicence};

void AwOpen(ServiceWindow w) {
    switch (w) {
        case ServiceWindow::ItemMall: return OpenItemMall();
        case ServiceWindow::BountyAskTarget: return OpenBountyPosting();
        case ServiceWindow::BountyLicence: return OpenBountyLicence();
        default: return;
    }
}

}  // namespace

void WireAuction() {
    AbortActionHooks().closeAuction = CloseAuctionHouse;
    SystemCommandServices& commands = TheSystemCommandServices();
    commands.openAuctionHouse = OpenAuctionHouse;
    commands.askAuctionSearch = AskAuctionSearch;
    commands.openItemMall = OpenItemMall;
    if (auto* stage = find<Tzor_StageCtrl>()) stage->openItemMall = OpenItemMall;
    for (ServiceWindow w : AwWindows) TheWindowOpeners().Register(w, [w](int32_t) { AwOpen(w); });

    AuctionWindowHooks& a = TheAuctionWindowHooks();
    a.mainWindowExists = AuctionHouseOpen;
    a.queuePanelVisible = [] {
        const auto* main = find<TQuen_SellsMainForm>();
        return main && main->OwnLotsShowing();
    };
    a.updateQueue = [](uint8_t channel, const std::string& name) {
        if (auto* main = find<TQuen_SellsMainForm>()) main->UpdateOwnLots(channel, name);
    };
    RestEventHooks& r = TheRestEventHooks();
    r.salesWindowOpen = AuctionHouseOpen;
    r.fillSalesLists = [](const std::array<std::vector<std::string>, 4>& lists) {
        if (auto* main = find<TQuen_SellsMainForm>()) main->FillOwnLots(lists);
    };

    TheWorkNoticeHooks().freeBountyController = FreeBountyController;
    TheItemRowWindows().hunt = [](bool ok, const std::string& text, const ItemRowUse& use) {
        HuntNameEntered(ok, text, use.item, use.value, use.uses);
    };
}

void UnwireAuction() {
    CloseAuctionHouse();
    FreeBountyController();
    AbortActionHooks().closeAuction = nullptr;
    SystemCommandServices& commands = TheSystemCommandServices();
    commands.openAuctionHouse = nullptr;
    commands.askAuctionSearch = nullptr;
    commands.openItemMall = nullptr;
    if (auto* stage = find<Tzor_StageCtrl>()) stage->openItemMall = nullptr;
    TheWindowOpeners().Unregister(AwWindows);
    AuctionWindowHooks& a = TheAuctionWindowHooks();
    a.mainWindowExists = nullptr;
    a.queuePanelVisible = nullptr;
    a.updateQueue = nullptr;
    RestEventHooks& r = TheRestEventHooks();
    r.salesWindowOpen = nullptr;
    r.fillSalesLists = nullptr;
    TheWorkNoticeHooks().freeBountyController = nullptr;
    TheItemRowWindows().hunt = nullptr;
}
