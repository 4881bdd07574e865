// The headquarters donation against the practice server, through the real wiring: the store message opens
// the deposit window, three materials laid into its cells leave as one [147][2] of three 5-byte cells, and
// the bag changes only when the server's item messages arrive, after which client and server agree. The
// bid list and the war news open from their messages.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "devserver/practice_hq_deposit.h"
#include "devserver/practice_shop.h"
#include "featurewin/dask_itemform.h"
#include "society/windows/org_compete_news.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t HqWood = 44151, HqStone = 44001;

struct RoadHqDeposit : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;

    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        int32_t row = 1;
        // Kind 34: the materials go to bag page 4, which the donation lists.
        for (uint16_t number : {HqWood, HqStone})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "m", 34, 1, 0)));
        items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(20001, "i", 10, 50, 0)));
    }
    void TearDown() override {
        if (auto* w = find<TDask_ItemForm>()) w->Close();
        if (auto* w = find<TDask_OrgCompetePrice>()) w->Close();
        if (auto* w = find<TDask_OrgsNews>()) w->Close();
        Frames(2);
        GameRoad::TearDown();
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }
    void Say(const std::string& text) { the<Tzor_MsgSender>().SendLocalTalk({}, text); }
    Tzor_Role& Role() { return the<Tzor_Role>(); }
    const PracticeLedger& Ledger() { return server.Shop().LedgerOf(the<Tzor_ManManager>().ownId); }
    size_t Logged(const std::string& part) const {
        return static_cast<size_t>(std::count_if(serverLog.begin(), serverLog.end(),
                                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    void ExpectBag(const char* when, int32_t wood, int32_t stone) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Role().CountItemSlots(HqWood), wood);
        EXPECT_EQ(Role().CountItemSlots(HqStone), stone);
        EXPECT_EQ(Ledger().Count(HqWood), wood);
        EXPECT_EQ(Ledger().Count(HqStone), stone);
    }
};

TEST_F(RoadHqDeposit, ThreeMaterialsDonatedLeaveTheBagOnlyWithTheServersAnswer) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(119) >= 1; }));
    const size_t given = Routed(119);
    Say("/hqgive");
    ASSERT_TRUE(RunUntil([&] { return Routed(119) == given + 3; }));
    ExpectBag("given", 2, 1);

    Say("/hqstock");
    ASSERT_TRUE(RunUntil([&] { return find<TDask_ItemForm>() != nullptr; }));
    TDask_ItemForm& w = the<TDask_ItemForm>();
    EXPECT_EQ(w.rules.mode, 1);
    EXPECT_EQ(w.rules.totals[0], 120);
    // Every material of the list goes into the next free cell, as a click on its grid cell puts it.
    const auto& list = w.rules.lists[3];
    int32_t laid = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].item == HqWood || list[i].item == HqStone) {
            w.rules.Clicked(4, static_cast<int32_t>(i));
            ++laid;
        }
    ASSERT_EQ(laid, 3);
    Frames(55);  // past the one-second guard since the window opened
    const size_t taken = Routed(11), stock = Routed(180);
    w.Confirm();
    ExpectBag("sent, not yet answered", 2, 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(11) == taken + 2 && Routed(180) == stock + 1; }));
    EXPECT_EQ(Logged("donation 93 02 "), 1u);
    EXPECT_EQ(Logged(": donated 3"), 1u);
    ExpectBag("answered", 0, 0);
    EXPECT_EQ(w.rules.totals[0], 122);  // the open window took the new totals
    EXPECT_EQ(w.rules.totals[1], 81);

    // A second donation of what the bag no longer holds is refused by the server and changes nothing.
    Frames(55);
    the<Tzor_MsgSender>().SendComposeCommand(2, 0, std::string{char(0x77), char(0xAC), 0, 0, 1});
    ASSERT_TRUE(RunUntil([&] { return Logged("not held") == 1; }));
    ExpectBag("refused", 0, 0);
}

TEST_F(RoadHqDeposit, BidsAndWarNewsOpenFromTheirMessages) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    Say("/hqbids");
    ASSERT_TRUE(RunUntil([&] { return find<TDask_OrgCompetePrice>() != nullptr; }));
    const TDask_OrgCompetePrice& bids = the<TDask_OrgCompetePrice>();
    EXPECT_EQ(bids.rowCount, 3);
    EXPECT_EQ(bids.column2[0], "5000000000");
    Say("/warnews");
    Say("/warnews");
    ASSERT_TRUE(RunUntil([&] { return Routed(173) == 2; }));
    // The second message refilled the one window; the own organisation is none here, so allies only.
    const TDask_OrgsNews& news = the<TDask_OrgsNews>();
    EXPECT_EQ(news.rowCount, 2);
}

}  // namespace
