// The practice server's stalls between two players: its own books of bags, purses and stall stock, the
// answers each side gets, and refusals or dropped answers that move nothing.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_stalls.h"

namespace practice_stall_trade_test {

// Ids travel as four bytes, low byte first, so the seller is written 77, 0, 0, 0 in the messages
// below.
constexpr int32_t Seller = 77, Buyer = 500;
// 11001 is 0x2AF9, which appears in the messages as 0xF9, 0x2A.
constexpr uint16_t Cloth = 11001;

std::string Req(uint8_t sub, std::initializer_list<int> payload = {}) {
    std::string m{static_cast<char>(0xA0), static_cast<char>(sub)};
    for (int b : payload) m.push_back(static_cast<char>(b));
    return m;
}

// Holds one set of stalls and a ledger per player, which the tests read directly to check both
// sides of a trade. A ledger comes into being empty the first time its id is looked up.
struct StallTrade : ::testing::Test {
    PracticeStalls stalls;
    std::map<int32_t, PracticeLedger> ledgers;
    // The lambda's reference return type matters: without it the stalls would get a copy and the
    // sale would never reach the fixture's books. Adding a second player to the map leaves a
    // reference to the first valid.
    PracticeStalls::Outcome Ask(int32_t id, const std::string& r) {
        return stalls.Request(id, r, [this](int32_t who) -> PracticeLedger& { return ledgers[who]; });
    }
    // The messages one player got, in order.
    static std::vector<std::string> To(const PracticeStalls::Outcome& o, int32_t id) {
        // A message to everyone counts for whichever id is asked about, even one its id list does
        // not name.
        std::vector<std::string> out;
        for (const PracticeRelay& r : o.relays)
            if (r.toEveryone || std::find(r.ids.begin(), r.ids.end(), id) != r.ids.end()) out.push_back(r.message);
        return out;
    }
    // Lays out 12 cloth from the seller's bag, prices them at 30 and opens the stall, in that
    // order. Tests call it themselves, since the portable stall test starts without it. An ASSERT
    // that fails in here ends this helper but not the test that called it.
    void SetUpStall() {
        for (int i = 0; i < 12; ++i) ledgers[Seller].bag.push_back({Cloth, 0, 100});
        ledgers[Buyer].money = 1000;
        ASSERT_EQ(To(Ask(Seller, Req(20, {0xF9, 0x2A, 0, 0, 100, 12, 0})), Seller),
                  std::vector<std::string>{bytes::Of({189, 22, 0xF9, 0x2A, 0, 0, 100, 12, 0})});
        Ask(Seller, Req(22, {0xF9, 0x2A, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0}));
        const auto up = Ask(Seller, Req(24));
        ASSERT_EQ(To(up, Buyer).size(), 1u);
        EXPECT_EQ(To(up, Buyer)[0], bytes::Of({189, 26, 77, 0, 0, 0, 1, 0, 1, 1, 0xF9, 0x2A, 0}));
    }
};

TEST_F(StallTrade, ASaleMovesGoodsAndMoneyOnBothBooks) {
    SetUpStall();
    EXPECT_TRUE(ledgers[Seller].bag.empty());
    const auto view = Ask(Buyer, Req(47, {77, 0, 0, 0, 1}));
    EXPECT_NE(view.log.find("stall request a0 2f 4d 00 00 00 01"), std::string::npos) << view.log;
    EXPECT_EQ(To(view, Buyer), std::vector<std::string>{bytes::Of({189, 28, 0xF9, 0x2A, 0, 0, 12, 0, 0, 0, 0, 0, 30, 0, 0, 0})});
    // Five at 30 cost 150. The buyer's new balance of 850 is 0x0352, sent as 0x52, 3; the seller's
    // is 150. Both sides get the same goods message except for its third byte, 2 for the buyer and
    // 1 for the seller.
    const auto buy = Ask(Buyer, Req(27, {77, 0, 0, 0, 1, 5, 0}));
    EXPECT_EQ(To(buy, Buyer), (std::vector<std::string>{bytes::Of({189, 29, 2, 0xF9, 0x2A, 0, 0, 5, 0}),
                                                       bytes::Of({123, 60, 1, 0x52, 3, 0, 0})}));
    EXPECT_EQ(To(buy, Seller), (std::vector<std::string>{bytes::Of({189, 29, 1, 0xF9, 0x2A, 0, 0, 5, 0}),
                                                        bytes::Of({123, 60, 1, 150, 0, 0, 0})}));
    EXPECT_EQ(ledgers[Buyer].money, 850u);
    EXPECT_EQ(ledgers[Buyer].bag.size(), 5u);
    EXPECT_EQ(ledgers[Seller].money, 150u);
    // 12 laid out less 5 sold leaves 7, exactly what the next purchase takes.
    EXPECT_EQ(stalls.StallOf(Seller).lines[0].count, 7);
    // Selling out takes the good off everyone's map.
    const auto rest = Ask(Buyer, Req(27, {77, 0, 0, 0, 1, 7, 0}));
    EXPECT_EQ(To(rest, Seller).back(), bytes::Of({189, 30, 77, 0, 0, 0, 1}));
}

TEST_F(StallTrade, RefusedOrDroppedPurchasesMoveNothing) {
    SetUpStall();
    // 13 is one more than the stall holds. The refusal keeps the shape of a sale answer with zeros
    // for the goods, and the seller hears nothing.
    const auto tooMany = Ask(Buyer, Req(27, {77, 0, 0, 0, 1, 13, 0}));
    EXPECT_EQ(To(tooMany, Buyer), std::vector<std::string>{bytes::Of({189, 29, 2, 0, 0, 0, 0, 0, 0})});
    EXPECT_TRUE(To(tooMany, Seller).empty());
    // One short of the 150 that five cost. A sale would send the buyer two messages, goods and
    // balance, so a single one means refusal.
    ledgers[Buyer].money = 149;
    EXPECT_EQ(To(Ask(Buyer, Req(27, {77, 0, 0, 0, 1, 5, 0})), Buyer).size(), 1u);
    // Enough money again, so the next two outcomes come from the chat commands and not from the
    // purse.
    ledgers[Buyer].money = 1000;
    stalls.Chat(Buyer, "/stallbuydrop");
    EXPECT_TRUE(Ask(Buyer, Req(27, {77, 0, 0, 0, 1, 5, 0})).relays.empty());
    stalls.Chat(Buyer, "/stallbuyrefuse");
    EXPECT_EQ(To(Ask(Buyer, Req(27, {77, 0, 0, 0, 1, 5, 0})), Buyer).size(), 1u);
    // A malformed request is refused with no answer at all.
    EXPECT_TRUE(Ask(Buyer, Req(27, {77, 0, 0, 0, 1, 5})).relays.empty());
    EXPECT_EQ(ledgers[Buyer].money, 1000u);
    EXPECT_TRUE(ledgers[Buyer].bag.empty());
    EXPECT_EQ(stalls.StallOf(Seller).lines[0].count, 12);
    EXPECT_EQ(ledgers[Seller].money, 0u);
}

TEST_F(StallTrade, TheOwnerCannotRestockAnOpenStallAndPacksUp) {
    SetUpStall();
    // One cloth in the bag means the restock below is not turned down for want of goods.
    ledgers[Seller].bag.push_back({Cloth, 0, 100});
    EXPECT_TRUE(Ask(Seller, Req(20, {0xF9, 0x2A, 0, 0, 100, 1, 0})).relays.empty());
    const auto down = Ask(Seller, Req(25));
    EXPECT_EQ(To(down, Buyer), std::vector<std::string>{bytes::Of({189, 27, 77, 0, 0, 0})});
    const auto back = Ask(Seller, Req(21, {0xF9, 0x2A, 0, 0, 12, 0}));
    EXPECT_EQ(To(back, Seller), std::vector<std::string>{bytes::Of({189, 23, 0xF9, 0x2A, 0, 0, 100, 12, 0})});
    // The 12 taken back plus the one added above, which shows that the refused restock did not
    // take it.
    EXPECT_EQ(ledgers[Seller].bag.size(), 13u);
}

TEST_F(StallTrade, SlashStallSetsUpAPortableStallEveryoneSeesAndBuysFrom) {
    // Chat is handed no ledger, so this stall's cloth does not come out of the seller's bag, which
    // is empty here. In the announcement 300 is 0x2C, 1 and 400 is 0x90, 1, each padded to four
    // bytes.
    const PracticeStallAnswer open = stalls.Chat(Seller, "/stall", {300, 400});
    ASSERT_EQ(open.toEveryone.size(), 1u);
    // Owner 77 at (300, 400), kind 1, its priced cloth laid out as good 1, no lines and no title.
    EXPECT_EQ(open.toEveryone[0], bytes::Of({189, 46, 77, 0, 0, 0, 0x2C, 1, 0, 0, 0x90, 1, 0, 0, 1, 0, 1, 1, 0xF9, 0x2A, 0, 0}));
    // Another player views the laid-out cloth: five at 3 ore apiece.
    const auto view = Ask(Buyer, Req(47, {77, 0, 0, 0, 1}));
    EXPECT_EQ(To(view, Buyer), std::vector<std::string>{bytes::Of({189, 48, 0xF9, 0x2A, 0, 0, 5, 0, 0x21, 0x4E, 3, 0, 0, 0, 0, 0})});
    // A second "/stall" restocks the same line rather than adding one.
    stalls.Chat(Seller, "/stall", {300, 400});
    ASSERT_EQ(stalls.StallOf(Seller).lines.size(), 1u);
    // Five from each of the two commands.
    EXPECT_EQ(stalls.StallOf(Seller).lines[0].count, 10);
    // Closing takes it off every map.
    const PracticeStallAnswer close = stalls.Chat(Seller, "/stallclose");
    EXPECT_EQ(close.toEveryone, std::vector<std::string>{bytes::Of({189, 47, 77, 0, 0, 0})});
    EXPECT_TRUE(Ask(Buyer, Req(47, {77, 0, 0, 0, 1})).relays.empty());
}

}  // namespace practice_stall_trade_test
