#include "app/trade_wiring.h"

#include "base/global.h"
#include "featurewin/bolk_inlay.h"
#include "featurewin/vosk_comchooseform2.h"
#include "handlers/trade.h"

void WireTrade() {
    // The composition recipe window holds the bag's items in its cells, and the inlay window its item
    // and stone; a trade opened under them could hand over what they hold.
    TheTradeHooks().blockingWindowOpen = [](bool start) {
        if (const auto* recipes = find<TVosk_ComChooseForm2>(); recipes && recipes->visible) return true;
        if (const auto* inlay = find<TBolk_Inlay>(); start && inlay && inlay->visible) return true;
        return false;
    };
}
