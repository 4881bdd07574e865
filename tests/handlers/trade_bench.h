#pragma once
// The own character and one other player ("me" and "bob") with money, a window manager, and no trade or
// trade hooks left over between tests.
#include <memory>

#include "account/zor_dialogs.h"
#include "featurewin/quen_playertrade.h"
#include "handlers/trade.h"
#include "items_fixture.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

struct TradeBench : itemstest::ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    void SetUp() override {
        ItemBench::SetUp();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(scenetest::OwnId))->SetName("me");
        players.GetPlayer(players.AddPlayer(itemstest::OtherId))->SetName("bob");
        role().name = "me";
        role().StoreAttr(60, 1000);
        TheTradeHooks() = TradeHooks{};
    }
    void TearDown() override {
        destroy<TQuen_PlayerTradeHandle>();
        destroy<Tzor_OKCancelForm>();
        TheTradeHooks() = TradeHooks{};
        manager.reset();
        ItemBench::TearDown();
    }
};
