/*
 * Registers an opener for each of three service windows and takes them back on unwiring. One list
 * drives both steps, so what is registered is also what is unregistered. Unwiring first closes the
 * auction house and frees the bounty controller.
 */
#include "app/auction_wiring.h"

#include "base/global.h"
#include "trade/windows/auction_house.h"
#include "trade/windows/bounty_hunter.h"
#include "trade/windows/mall_store.h"
#include "featurewin/npc_services.h"
#include "trade/handlers/auction_messages.h"
#include "handlers/rest_event_messages.h"
#include "handlers/work_notice_hooks.h"
#include "hud/zor_commandform_system.h"
#include "player/rule_tables.h"
#include "world/window_openers.h"

namespace {

constexpr ServiceWindow AwWindows[] = {ServiceWindow::ItemMall, ServiceWindow::BountyAskTarget, ServiceWindow::BountyLicence};

// A window added to AwWindows needs its own case here, or its registered opener falls to the
// default and does nothing.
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
    for (ServiceWindow w : AwWindows) TheWindowOpeners().Register(w, [w](int32_t) { AwOpen(w); });
}

void UnwireAuction() {
    CloseAuctionHouse();
    FreeBountyController();
    TheWindowOpeners().Unregister(AwWindows);
}
