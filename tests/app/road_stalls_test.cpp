// Two players on the practice server trade through a street stall: the second player stocks, prices
// and sets up its stall with stall requests; the client sees the stall's goods, the player clicks one,
// the buyer window offers it and the purchase goes out. The server's log holds every stall request
// byte for byte, and after each answer the client's bag and money equal the server's books; a refused
// purchase and a dropped answer move nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/global.h"
#include "crafts/stall_openers.h"
#include "base/gbk.h"
#include "crafts/windows/stall_forms.h"
#include "hud/shortcut_rows.h"
#include "hud/zor_noteform.h"
#include "player/item_use_frame.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"

namespace {

using roadpeer::Raw;

constexpr uint16_t StallCloth = 11001;

std::string StallLe(int64_t v, int bytes) {
    std::string s;
    bytes::PutLE(s, static_cast<uint64_t>(v), bytes);
    return s;
}

struct StallRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
        second.Start(server.Port());
        ASSERT_TRUE(RunUntil([&] {
            const auto* men = find<Tzor_ManManager>();
            return second.ownId != 0 && men && men->FindMan(second.ownId);
        }));
    }
    bool Logged(const std::string& request) const {
        const std::string line = "stall request " + bytes::Hex(request);
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
    }
    int32_t Held(uint16_t item) const {
        // Units of the item whatever their uses (the road runs without the item table).
        return the<Tzor_Role>().CountItemSlots(item);
    }
    int64_t ServerCloth() {
        const PracticeLedger& books = server.Shop().LedgerOf(Stage().ownCharacterId);
        return std::count_if(books.bag.begin(), books.bag.end(), [](const PracticeShopItem& i) {
            return i.item == StallCloth;
        });
    }
    // The client's cloth and money against the server's ledger of the own character: both moved alike
    // since the first look (the bag the client starts with is the entry message's, the server's its own).
    int64_t clothBase = 0, serverClothBase = 0;
    void Baseline() {
        clothBase = Held(StallCloth);
        serverClothBase = ServerCloth();
    }
    void ClientMatchesServer(const char* when) {
        EXPECT_EQ(Held(StallCloth) - clothBase, ServerCloth() - serverClothBase) << when;
        EXPECT_EQ(the<Tzor_Role>().Money(), server.Shop().LedgerOf(Stage().ownCharacterId).money) << when;
    }
    TB_StallTradeForm* ClickGood() {
        auto& ground = the<Tzor_GdItemManager>();
        const int32_t slot = ground.FindStallGood(second.ownId, 1);
        if (slot < 0) return nullptr;
        ground.PressOn(slot);
        if (!RunUntil([] { return find<TB_StallTradeForm>() != nullptr; })) return nullptr;
        return find<TB_StallTradeForm>();
    }
};

TEST_F(StallRoad, AStockedStallSellsFiveAndRefusalsMoveNothing) {
    EnterBoth();
    const std::string put = Raw({0xA0, 20}) + StallLe(StallCloth, 2) + StallLe(0, 2) + Raw({PracticeStalls::GoodsUses, 12, 0});
    const std::string price = Raw({0xA0, 22}) + StallLe(StallCloth, 2) + StallLe(0, 6) + StallLe(30, 4);
    const std::string setUp = Raw({0xA0, 24});
    second.link.QueueMessage(Raw({2, 1, 0}, "/stallgoods"));
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(119).empty(); }));
    second.link.QueueMessage(put);
    second.link.QueueMessage(price);
    second.link.QueueMessage(setUp);
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_GdItemManager>().FindStallGood(second.ownId, 1) >= 0; }));
    EXPECT_TRUE(Logged(put));
    EXPECT_TRUE(Logged(price));
    EXPECT_TRUE(Logged(setUp));
    Baseline();
    ClientMatchesServer("before buying");
    const int64_t moneyBefore = the<Tzor_Role>().Money();

    // A click on the laid-out good views it; the buyer window offers the twelve.
    TB_StallTradeForm* w = ClickGood();
    ASSERT_NE(w, nullptr);
    const std::string view = Raw({0xA0, 47}) + StallLe(second.ownId, 4) + Raw({1});
    EXPECT_TRUE(Logged(view));
    EXPECT_EQ(w->offer.count, 12);
    ASSERT_GT(w->offeredMax, 0) << w->prompt;

    // A refused purchase moves nothing on either side.
    second.link.QueueMessage(Raw({2, 1, 0}, "/stallbuyrefuse"));
    ASSERT_TRUE(RunUntil([&] { return server.Stalls().refuseBuys == 1; }));
    w->countEditor->SetText("5");
    w->buyButton->OnClick();
    ASSERT_TRUE(RunUntil([&] { return Routed(189) > 0 && server.Stalls().refuseBuys == 0; }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Held(StallCloth), clothBase);
    EXPECT_EQ(the<Tzor_Role>().Money(), moneyBefore);
    ClientMatchesServer("after a refused purchase");

    // A dropped answer moves nothing either.
    second.link.QueueMessage(Raw({2, 1, 0}, "/stallbuydrop"));
    ASSERT_TRUE(RunUntil([&] { return server.Stalls().dropBuys == 1; }));
    w = ClickGood();
    ASSERT_NE(w, nullptr);
    w->countEditor->SetText("5");
    w->buyButton->OnClick();
    ASSERT_TRUE(RunUntil([&] { return server.Stalls().dropBuys == 0; }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Held(StallCloth), clothBase);
    EXPECT_EQ(the<Tzor_Role>().Money(), moneyBefore);
    ClientMatchesServer("after a dropped answer");

    // The purchase of five.
    w = ClickGood();
    ASSERT_NE(w, nullptr);
    w->countEditor->SetText("5");
    w->buyButton->OnClick();
    const std::string buy = Raw({0xA0, 27}) + StallLe(second.ownId, 4) + Raw({1, 5, 0});
    ASSERT_TRUE(RunUntil([&] { return Held(StallCloth) == clothBase + 5; }));
    EXPECT_TRUE(Logged(buy));
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_Role>().Money() == moneyBefore - 150; }));
    ClientMatchesServer("after the purchase");
    // The seller was told of the sale and paid.
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(189).empty() && !second.OfType(123).empty(); }));
    const auto told = second.OfType(189);
    EXPECT_NE(std::find(told.begin(), told.end(), Raw({29, 1}) + StallLe(StallCloth, 2) + StallLe(0, 2) + StallLe(5, 2)),
              told.end());
    EXPECT_EQ(server.Stalls().StallOf(second.ownId).lines.at(0).count, 7);
}

// The stall items as the running client wires them: the street stall asks for a trade-skill level, both
// open their stock windows; the shortcut row reads the same level; the state reset closes the windows.
TEST_F(StallRoad, TheStallItemsOpenTheirWindowsThroughTheClientsWiring) {
    EnterBoth();
    auto& open = Tzor_ItemUse::Hooks().openFeature;
    ASSERT_TRUE(open);
    open("street stall", 58257, 0);
    EXPECT_EQ(find<TB_StallInOutItemForm>(), nullptr);
    Frame();
    const auto& notes = the<Tzor_NoteForm>().notices;
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const auto& n) { return n.text == "商道等级不足"_gbk; }));
    EXPECT_EQ(TheItemRowHooks().skillLevel(ItemRowTrade), 0);
    the<RoleStallStock>().level = 10;
    EXPECT_EQ(TheItemRowHooks().skillLevel(ItemRowTrade), 10);
    open("street stall", 58257, 0);
    ASSERT_NE(find<TB_StallInOutItemForm>(), nullptr);
    EXPECT_TRUE(find<TB_StallInOutItemForm>()->visible);
    open("portable stall", 37148, 0);
    ASSERT_NE(find<TK_StallInOutItemForm>(), nullptr);
    AbortActionHooks().closeStallWindows();
    EXPECT_EQ(find<TB_StallInOutItemForm>(), nullptr);
    EXPECT_NE(find<TK_StallInOutItemForm>(), nullptr);  // the portable stall is not closed from outside
}

}  // namespace
