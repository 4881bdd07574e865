#include "app/trade_wiring.h"

#include "base/global.h"
#include "featurewin/bolk_inlay.h"
#include "featurewin/npc_shop_form.h"
#include "featurewin/vosk_comchooseform2.h"
#include "handlers/trade.h"

void WireTrade() {
    // The composition recipe window and the shop's baskets hold the bag's items in their cells, and the
    // inlay window its item and stone; a trade opened under them could hand over what they hold. The
    // gate is set here alone: the shop's wiring leaves it to this one.
    TheTradeHooks().blockingWindowOpen = [](bool start) {
        if (const auto* shop = find<TVosk_Store_Form>(); shop && shop->visible) return true;
        if (const auto* recipes = find<TVosk_ComChooseForm2>(); recipes && recipes->visible) return true;
        if (const auto* inlay = find<TBolk_Inlay>(); start && inlay && inlay->visible) return true;
        return false;
    };
}
