// The received objects played through the command panel's entry and the window against the practice
// server: the list arrives on the first show; a claim moves the item into the bag only when the server
// answers, and a refused claim leaves bag and list as they were; with more than 30 held the client
// refuses to ask for the list again.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "devserver/practice_shop.h"
#include "trade/quen_backhandle.h"
#include "trade/windows/bank_forms.h"
#include "trade/windows/received_objects_form.h"
#include "hud/zor_commandform_system.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/form_instance.h"
#include "world/zor_manmanager.h"
#include "world/trade_services.h"

namespace {

constexpr uint16_t RoHerb = 45001, RoSword = 11001;

struct RoadReceivedObjects : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{
                 {RoSword, 1}, {12001, 1}, {20001, 10}, {RoHerb, 35}, {58119, 38}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 50, 0)));
    }
    void TearDown() override {
        CloseFormLater(find<TQuen_BackFormReciveObj>());
        GameRoad::TearDown();
    }
    // Logged in, with `held` objects waiting at the server (the first three herbs, the others one sword).
    void EnterHolding(size_t held) {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
        auto& waiting = Ledger().received;
        for (size_t i = 0; i < held; ++i)
            waiting.push_back({static_cast<uint32_t>(700 + i), i == 0 ? RoHerb : RoSword, uint16_t(i == 0 ? 3 : 1)});
    }
    PracticeLedger& Ledger() { return server.Shop().LedgerOf(the<Tzor_ManManager>().ownId); }
    size_t LoggedCount(const std::string& part) const {
        return std::count_if(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    void ExpectBagAsServer(const char* when) {
        SCOPED_TRACE(when);
        for (uint16_t item : {RoHerb, RoSword})
            EXPECT_EQ(the<Tzor_Role>().CountItemSlots(item), Ledger().Count(item)) << item;
    }
};

TEST_F(RoadReceivedObjects, TheListArrivesAndAClaimFillsTheBagOnlyOnTheAnswer) {
    EnterHolding(2);
    TheTradeServices().OpenReceivedObjects();
    TQuen_BackHandle& back = the<TQuen_BackHandle>();
    ASSERT_TRUE(RunUntil([&] { return back.kept == 2; }));
    EXPECT_EQ(LoggedCount("received list C1 01 03 32"), 1u);  // the first refresh goes at once, 50 free
    auto& window = the<TQuen_BackFormReciveObj>();
    EXPECT_EQ(window.list->LineCount(), 2);

    // A refused claim: nothing moves, the entry stays.
    server.Shop().script.refuseClaims = 1;
    const int32_t herbs = the<Tzor_Role>().CountItemSlots(RoHerb);
    window.Claim(0);
    ASSERT_TRUE(RunUntil([&] { return LoggedCount("refused by the script") == 1; }));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(back.kept, 2u);
    EXPECT_EQ(the<Tzor_Role>().CountItemSlots(RoHerb), herbs);
    ExpectBagAsServer("refused");

    // Past the two seconds between claims: the same line again, answered this time.
    for (int i = 0; i < 101; ++i) Frame();
    window.Claim(0);
    EXPECT_EQ(back.kept, 2u);  // only queued: nothing changes before the answer
    EXPECT_EQ(the<Tzor_Role>().CountItemSlots(RoHerb), herbs);
    ASSERT_TRUE(RunUntil([&] { return back.kept == 1; }));
    EXPECT_EQ(LoggedCount("received claim C1 01 02 BC 02 00 00 01"), 2u);
    EXPECT_EQ(the<Tzor_Role>().CountItemSlots(RoHerb), herbs + 3);
    EXPECT_EQ(back.records[0].objectId, 701u);  // the sword moved up to the first line
    EXPECT_EQ(window.list->LineCount(), 1);
    ExpectBagAsServer("claimed");
}

// A minute after the first list the refresh button asks again only with 20 entries free: held 30 it
// goes with 20, held 31 the client refuses without asking.
struct RefreshCase {
    size_t held;
    size_t refreshes;
    const char* second;
};

struct RoadReceivedRefresh : RoadReceivedObjects, ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RoadReceivedRefresh, ASecondRefreshGoesOnlyWithTwentyEntriesFree) {
    const RefreshCase c = GetParam();
    EnterHolding(c.held);
    TheTradeServices().OpenReceivedObjects();
    ASSERT_TRUE(RunUntil([&] { return the<TQuen_BackHandle>().kept == c.held; }));
    clock.Advance(61000);
    Frame();
    the<TQuen_BackFormReciveObj>().RefreshClicked();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(LoggedCount("received list"), c.refreshes);
    if (c.second) {
        EXPECT_EQ(LoggedCount(c.second), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(HeldAtTheMinute, RoadReceivedRefresh,
                         ::testing::Values(RefreshCase{30, 2, "received list C1 01 03 14"}, RefreshCase{31, 1, nullptr}));

}  // namespace
