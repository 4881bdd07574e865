#pragma once
// The own character and one other player ("me" and "bob") with money, a window manager, and no trade or
// options left over between tests.
#include <array>
#include <memory>

#include "account/zor_dialogs.h"
#include "trade/windows/quen_playertrade.h"
#include "trade/handlers/trade.h"
#include "hud/chat_options.h"
#include "items_fixture.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

struct TradeBench : itemstest::ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    // The client options with the secure-trade switch on, as a new character has them.
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    void SetUp() override {
        ItemBench::SetUp();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(scenetest::OwnId))->SetName("me");
        players.GetPlayer(players.AddPlayer(itemstest::OtherId))->SetName("bob");
        role().name = "me";
        role().StoreAttr(60, 1000);
        options[ChatOptions::SecureTrade] = 1;
        TheChatOptions().options = &options;
    }
    void TearDown() override {
        destroy<TQuen_PlayerTradeHandle>();
        destroy<Tzor_OKCancelForm>();
        TheChatOptions().options = nullptr;
        manager.reset();
        ItemBench::TearDown();
    }
};
