// The secure trade's gate: the option and the windows whose cells hold bag items hold the trade back
// while they are open; the inlay window only a trade's start.
#include <gtest/gtest.h>

#include <array>

#include "base/global.h"
#include "crafts/crafts_slice.h"
#include "featurewin/bolk_inlay.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "hud/chat_options.h"
#include "trade/handlers/trade.h"
#include "trade/windows/npc_shop_form.h"
#include "ui/zor_menuhandler.h"
#include "world/crafts_services.h"

namespace {

struct TradeGate : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    void SetUp() override {
        options[ChatOptions::SecureTrade] = 1;
        TheChatOptions().options = &options;
        // The recipe window answers through the crafts slice as the client installs it.
        CraftsServicesSlot().Install(&TheCraftsSlice());
    }
    void TearDown() override {
        CraftsServicesSlot().Install(nullptr);
        TheChatOptions().options = nullptr;
    }
    // (a trade's start held back, a later trade message held back)
    std::pair<bool, bool> Held() { return {!SecureTradeGateOpen(true), !SecureTradeGateOpen(false)}; }
};

template <class W> void ExpectGate(TradeGate& t, std::pair<bool, bool> whileOpen) {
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

TEST_F(TradeGate, TheShopWindowHoldsEveryTradeMessageBackWhileOpen) {
    ExpectGate<TVosk_Store_Form>(*this, {true, true});
}

TEST_F(TradeGate, TheRecipeWindowHoldsEveryMessageAndTheInlayWindowOnlyTheStart) {
    {
        SCOPED_TRACE("recipes");
        ExpectGate<TVosk_ComChooseForm2>(*this, {true, true});
    }
    {
        SCOPED_TRACE("inlay");
        ExpectGate<TBolk_Inlay>(*this, {true, false});
    }
}

// The switch is option 67, the eighth of the special settings; the channel switch 8 beside it is not it.
TEST_F(TradeGate, OnlyTheSecureTradeOptionShutsTheGate) {
    options[8] = 0;
    EXPECT_EQ(Held(), std::make_pair(false, false));
    options[ChatOptions::SecureTrade] = 0;
    EXPECT_EQ(Held(), std::make_pair(true, true));
}

}  // namespace
