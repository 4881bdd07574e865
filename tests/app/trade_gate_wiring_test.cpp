// The secure trade's gate as the client wires it: the windows whose cells hold bag items hold the
// trade back while they are open; the inlay window only a trade's start.
#include <gtest/gtest.h>

#include "app/shop_bank_wiring.h"
#include "app/trade_wiring.h"
#include "base/global.h"
#include "featurewin/bolk_inlay.h"
#include "featurewin/npc_shop_form.h"
#include "featurewin/vosk_comchooseform2.h"
#include "handlers/trade.h"
#include "ui/zor_menuhandler.h"

namespace {

struct TradeGateWiring : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    void SetUp() override {
        // The shop's own wiring runs first in the game; the gate must not depend on the order.
        WireShopBank();
        WireTrade();
    }
    void TearDown() override {
        UnwireShopBank();
        TheTradeHooks().blockingWindowOpen = nullptr;
    }
    // (a trade's start held back, a later trade message held back)
    std::pair<bool, bool> Held() {
        auto& gate = TheTradeHooks().blockingWindowOpen;
        return {gate(true), gate(false)};
    }
};

template <class W> void ExpectGate(TradeGateWiring& t, std::pair<bool, bool> whileOpen) {
    EXPECT_EQ(t.Held(), std::make_pair(false, false));
    {
        Made<W> window;
        window->SetVisible(true);
        EXPECT_EQ(t.Held(), whileOpen);
        window->SetVisible(false);
        EXPECT_EQ(t.Held(), std::make_pair(false, false));
    }
    EXPECT_EQ(t.Held(), std::make_pair(false, false));
}

TEST_F(TradeGateWiring, TheShopWindowHoldsEveryTradeMessageBackWhileOpen) {
    ExpectGate<TVosk_Store_Form>(*this, {true, true});
}

TEST_F(TradeGateWiring, TheRecipeWindowHoldsEveryMessageAndTheInlayWindowOnlyTheStart) {
    {
        SCOPED_TRACE("recipes");
        ExpectGate<TVosk_ComChooseForm2>(*this, {true, true});
    }
    {
        SCOPED_TRACE("inlay");
        ExpectGate<TBolk_Inlay>(*this, {true, false});
    }
}

}  // namespace
