// Two players and the village plots on the practice server: the second player buys a plot and builds a
// house on it, and the road's client, through its real wiring, keeps the plot's record and the house's
// pictures as the server reports them. Then the client offers one of its items at its house stall and
// the second player buys it: the client's bag and money change only when the server's answers come, and
// then equal the server's books; a purchase of an entry the stall does not hold moves nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/global.h"
#include "devserver/practice_housing.h"
#include "housing/mirv_homehandle.h"
#include "housing/handlers/house_plots.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

constexpr uint8_t RoadPlot = 5;

std::string ChatLine(const std::string& text) { return Raw({2, 1, 0}, text); }

struct HousingRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        server.log = nullptr;
        HouseElementValues().clear();
        GameRoad::TearDown();
    }
    // Both enter with a purse that the signed money fields of the housing messages can carry (the
    // practice character's own is beyond them), on the server's books and on the client alike.
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
        second.Start(server.Port());
        ASSERT_TRUE(RunUntil([&] {
            const auto* men = find<Tzor_ManManager>();
            return second.ownId != 0 && men && men->FindMan(second.ownId);
        }));
        server.Shop().LedgerOf(Stage().ownCharacterId).money = Purse;
        server.Shop().LedgerOf(second.ownId).money = Purse;
        the<Tzor_Role>().StoreAttr(60, Purse);
    }
    static constexpr uint32_t Purse = 2'000'000;
    const Rmirv_EmptySpace* Record(uint8_t plot) {
        const auto& records = the<Tmirv_homeHandle>().plotRecords;
        const auto it = std::find_if(records.begin(), records.end(), [&](const Rmirv_EmptySpace& r) { return r.plot == plot; });
        return it == records.end() ? nullptr : &*it;
    }
    // The second player has received a 188 message of that sub-code.
    bool SecondGot(uint8_t sub) const {
        const auto bodies = second.OfType(188);
        return std::any_of(bodies.begin(), bodies.end(), [&](const std::string& b) { return !b.empty() && uint8_t(b[0]) == sub; });
    }
    bool Logged(const std::string& text) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    int32_t Held(uint16_t item) const { return the<Tzor_Role>().CountItemSlots(item); }
};

TEST_F(HousingRoad, APlotBoughtAndBuiltShowsOnTheOtherClient) {
    EnterBoth();
    // The road's client goes through the door into the village (the server tells a plot's changes to the
    // players on the village map only), stands in the village's scene kind and asks for the plots.
    the<Tzor_MsgSender>().SendSceneChange(PracticeHousing::Village, 100, 100, 0);
    ASSERT_TRUE(RunUntil([&] { return Logged("changed scene to 21000"); }));
    the<Tzor_SceneCtrl>().sceneKind = 1;
    the<Tzor_Commute>().QueueMessage(ChatLine("/plots"));
    ASSERT_TRUE(RunUntil([&] { return the<Tmirv_homeHandle>().plotRecords.size() == PracticeHousing::Plots; }));
    ASSERT_EQ(HouseElementValues().size(), 100u);
    EXPECT_EQ(HouseElementValues()[20], 5'100'000);  // plot 5 without a house

    PracticeLedger& books = server.Shop().LedgerOf(second.ownId);
    const uint32_t before = books.money;
    second.link.QueueMessage(ChatLine("/buyplot 5"));
    ASSERT_TRUE(RunUntil([&] { return Record(RoadPlot) && Record(RoadPlot)->ownerId == second.ownId; }));
    EXPECT_TRUE(RunUntil([&] { return SecondGot(1); }));
    second.link.QueueMessage(ChatLine("/build 5 3"));
    ASSERT_TRUE(RunUntil([&] { return Record(RoadPlot)->style == 3; }));
    EXPECT_EQ(Record(RoadPlot)->groundMap, 23009);
    EXPECT_EQ(HouseElementValues()[20], 2'100'003);
    EXPECT_EQ(HouseElementValues()[21], 5);
    EXPECT_EQ(books.money, before - PracticeHousing::LandPrice - PracticeHousing::HousePrice);
    // The builder's own answers: bought (188/1) and built (188/2), with the money the server keeps.
    EXPECT_TRUE(RunUntil([&] { return SecondGot(2); }));
    EXPECT_TRUE(Logged("/build 5 3"));
    // Another player cannot build on the plot.
    the<Tzor_Commute>().QueueMessage(ChatLine("/build 5 4"));
    ASSERT_TRUE(RunUntil([&] { return Logged("/build 5 4"); }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Record(RoadPlot)->style, 3);
}

TEST_F(HousingRoad, AnItemSoldAtTheHouseStallMovesOnlyOnTheServersAnswers) {
    EnterBoth();
    const int32_t own = Stage().ownCharacterId;
    PracticeLedger& ownBooks = server.Shop().LedgerOf(own);
    ASSERT_FALSE(ownBooks.bag.empty());
    const uint16_t item = ownBooks.bag[0].item;
    the<Tzor_Commute>().QueueMessage(ChatLine("/houseput 1 500"));
    ASSERT_TRUE(RunUntil([&] { return the<Tmirv_homeHandle>().salesStall.entries[0].occupied == 1; }));
    EXPECT_EQ(the<Tmirv_homeHandle>().salesStall.entries[0].price, 500);
    const int32_t heldBefore = Held(item);
    const uint32_t moneyBefore = the<Tzor_Role>().Money();
    ASSERT_EQ(moneyBefore, ownBooks.money);

    // An entry the stall does not hold: nothing moves anywhere.
    second.link.QueueMessage(ChatLine("/housebuy " + std::to_string(own) + " 2"));
    ASSERT_TRUE(RunUntil([&] { return Logged("/housebuy " + std::to_string(own) + " 2"); }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Held(item), heldBefore);
    EXPECT_EQ(the<Tzor_Role>().Money(), moneyBefore);

    // The purchase: the client's side waits for the server's answers, then equals its books.
    PracticeLedger& buyerBooks = server.Shop().LedgerOf(second.ownId);
    const uint32_t buyerBefore = buyerBooks.money;
    second.link.QueueMessage(ChatLine("/housebuy " + std::to_string(own) + " 1"));
    EXPECT_EQ(Held(item), heldBefore);
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_Role>().Money() == moneyBefore + 500; }));
    ASSERT_TRUE(RunUntil([&] { return Held(item) == heldBefore - 1; }));
    EXPECT_EQ(the<Tzor_Role>().Money(), ownBooks.money);
    EXPECT_EQ(buyerBooks.money, buyerBefore - 500);
    EXPECT_TRUE(std::any_of(buyerBooks.bag.begin(), buyerBooks.bag.end(), [&](const PracticeShopItem& i) { return i.item == item; }));
    // The buyer's answers: the item, the purse and the purchase closed.
    EXPECT_TRUE(RunUntil([&] { return SecondGot(28) && !second.OfType(119).empty(); }));
}

}  // namespace
