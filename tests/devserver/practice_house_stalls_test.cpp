// The practice server's house stalls: its own readers of the client's stall requests check the resident,
// the stock, the money and the counts before anything moves.
#include <gtest/gtest.h>

#include <map>

#include "base/bytes.h"
#include "devserver/practice_house_stalls.h"

namespace {

// Players 7 and 8 send raw type 158 requests to the stalls of one house, and the tests compare the
// messages sent back with the ledgers and the stall lists. Ledgers are handed out by reference, so
// money and bags carry over from one request to the next within a test. A wanted item ties up the
// resident's money until it is cancelled or a visitor delivers, while the sales stall charges the
// visitor at the moment of purchase.
constexpr int32_t Resident = 7, Visitor = 8;
constexpr uint16_t Floor = 23003;  // plot 2's ground floor

std::string R(uint8_t sub, const std::string& body = {}) { return std::string{char(158), char(sub)} + body; }
std::string W16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string W32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

struct PracticeHouseStallBooks : ::testing::Test {
    PracticeHousing housing;
    PracticeHouseStalls stalls;
    std::map<int32_t, PracticeLedger> ledgers;
    // The house is set up directly, without a chat command. Both plots[1] and wanted[2] belong to
    // plot 2, since the first counts from zero and the second goes by plot number.
    void SetUp() override { housing.plots[1] = PracticeHousing::Plot{Resident, 0, 1, 1, 1, 0, "r"}; }
    PracticeHousing::Outcome Send(int32_t id, const std::string& request, uint16_t map = Floor) {
        return stalls.Request(id, map, request, housing, [this](int32_t who) -> PracticeLedger& { return ledgers[who]; });
    }
    // The type and sub-code of each message sent ("188/18", "119").
    static std::vector<std::string> Sent(const PracticeHousing::Outcome& a) {
        std::vector<std::string> out;
        // Without the uint8_t casts a byte such as 188 would be negative where char is signed, and
        // would never equal 188.
        for (const PracticeRelay& r : a.relays)
            out.push_back(uint8_t(r.message[0]) == 188 ? "188/" + std::to_string(uint8_t(r.message[1])) : std::to_string(uint8_t(r.message[0])));
        return out;
    }
};

using Subs = std::vector<std::string>;

TEST_F(PracticeHouseStallBooks, WantedItemsAreCheckedAndSetTheMoneyAside) {
    ledgers[Resident].money = 1000;
    struct Case {
        int32_t who;
        std::string body;
        int result;  // -1: refused without an answer
    };
    // The order matters, as all cases share one purse and one stall. The slot-taken case must
    // follow the accepted one, and its price of 1 is well within the 400 left, so only the slot
    // can be the reason for refusal.
    const Case cases[] = {
        {Visitor, std::string(1, char(1)) + W16(11002) + W16(2) + W32(100), -1},   // not the resident
        {Resident, std::string(1, char(13)) + W16(11002) + W16(2) + W32(100), 0},  // no slot 13
        {Resident, std::string(1, char(1)) + W16(11002) + W16(201) + W32(100), 0},
        {Resident, std::string(1, char(1)) + W16(11002) + W16(2) + W32(1001), 0},  // more than the purse
        {Resident, std::string(1, char(1)) + W16(11002) + W16(2) + W32(600), 1},
        {Resident, std::string(1, char(1)) + W16(11003) + W16(2) + W32(1), 0},     // slot taken
        {Resident, std::string(1, char(2)) + W16(11002), -1},                       // short
    };
    for (const Case& c : cases) {
        const auto a = Send(c.who, R(17, c.body));
        // Even a request that gets no answer must leave a log line.
        EXPECT_FALSE(a.log.empty());
        if (c.result < 0) {
            EXPECT_TRUE(a.relays.empty()) << a.log;
            continue;
        }
        ASSERT_EQ(Sent(a), Subs{"188/18"}) << a.log;
        EXPECT_EQ(a.relays[0].message[2], c.result) << a.log;
    }
    // The price is for the whole lot, not for each piece: two pieces at 600 take 600 from 1000.
    // None of the refused requests took anything.
    EXPECT_EQ(ledgers[Resident].money, 400u);
    // Two header bytes and five bytes of slot, item and count come before the price of the first
    // wanted entry.
    EXPECT_EQ(bytes::GetI32(Send(Resident, R(16)).relays[0].message, 2 + 5), 600);
    const auto back = Send(Resident, R(18, std::string(1, char(1))));
    // The cancel answer carries the purse after the refund, 400 + 600 = 1000, not the amount
    // returned.
    const std::string cancelled = std::string{char(188), char(19), char(1)} + W32(1000);
    EXPECT_EQ(back.relays[0].message, cancelled);
    EXPECT_TRUE(stalls.wanted[2].empty());
}

TEST_F(PracticeHouseStallBooks, AVisitorSellsOnlyWhatTheBagHolds) {
    ledgers[Resident].money = 1000;
    ledgers[Visitor].bag = {{11002, 0, 5}};
    Send(Resident, R(17, std::string(1, char(3)) + W16(11002) + W16(2) + W32(500)));
    // One piece is in the bag and two are wanted, so the visitor gets a refusal message; the
    // resident's own attempt below gets no message at all.
    EXPECT_EQ(Sent(Send(Visitor, R(19, std::string(1, char(3))))), Subs{"188/22"});
    EXPECT_TRUE(Send(Resident, R(19, std::string(1, char(3)))).relays.empty());  // not to the own stall
    // The second piece differs from the first in value and uses, yet the sale goes through: pieces
    // are matched by item number alone.
    ledgers[Visitor].bag.push_back({11002, 1, 9});
    const auto a = Send(Visitor, R(19, std::string(1, char(3))));
    EXPECT_EQ(Sent(a), (Subs{"11", "119", "11", "119", "123", "188/21", "188/23"}));
    EXPECT_EQ(ledgers[Visitor].money, 500u);
    EXPECT_TRUE(ledgers[Visitor].bag.empty());
    EXPECT_EQ(ledgers[Resident].bag.size(), 2u);
    EXPECT_TRUE(stalls.wanted[2].empty());
}

TEST_F(PracticeHouseStallBooks, PurchaseGoodsFillTheBagAndSellToAStallThatWantsThem) {
    // The prefix is built from single chars because its third byte is zero, which would end an
    // ordinary C string.
    const std::string line = std::string{char(2), char(1), char(0)} + "/purchasegoods";
    const auto given = Send(Visitor, line);
    ASSERT_EQ(Sent(given), (Subs{"119", "119", "119"})) << given.log;
    const std::string sword = std::string(1, char(119)) + W16(PracticeHouseStalls::GoodsSword) + W16(0) + char(50) + char(1);
    EXPECT_EQ(given.relays[0].message, sword);
    EXPECT_EQ(given.relays[0].ids, std::vector<int32_t>{Visitor});
    EXPECT_EQ(ledgers[Visitor].Count(PracticeHouseStalls::GoodsSword), 2);
    EXPECT_EQ(ledgers[Visitor].Count(PracticeHouseStalls::GoodsGuard), 1);
    EXPECT_TRUE(Send(Visitor, line + "x").log.empty());  // another line is not this one

    ledgers[Resident].money = 1000;
    // The stall asks for exactly the two swords the command gave, so the sale empties the
    // visitor's swords and shows that these goods count as ordinary bag items.
    Send(Resident, R(17, std::string(1, char(1)) + W16(PracticeHouseStalls::GoodsSword) + W16(2) + W32(500)));
    EXPECT_EQ(Sent(Send(Visitor, R(19, std::string(1, char(1))))), (Subs{"11", "119", "11", "119", "123", "188/21", "188/23"}));
    EXPECT_EQ(ledgers[Visitor].Count(PracticeHouseStalls::GoodsSword), 0);
    EXPECT_EQ(ledgers[Resident].Count(PracticeHouseStalls::GoodsSword), 2);
}

TEST_F(PracticeHouseStallBooks, TheSalesStallSellsWholePurchasesOrNothing) {
    ledgers[Resident].bag = {{11002, 0, 5}, {11003, 2, 9}};
    ledgers[Visitor].money = 700;
    // A put must carry the next free entry number and describe a piece in the resident's bag by
    // item, value and uses. A wrong number or too high a price is answered with result 2, but a
    // piece missing from the bag gets no answer.
    auto put = [&](uint8_t k, uint16_t item, uint16_t value, uint8_t uses, int32_t price) {
        return Send(Resident, R(21, std::string(1, char(k)) + W16(item) + W16(value) + char(uses) + W32(price)));
    };
    EXPECT_EQ(put(1, 11002, 0, 5, 400).relays[0].message[2], 1);
    EXPECT_EQ(put(3, 11003, 2, 9, 300).relays[0].message[2], 2);  // not the next entry number
    EXPECT_EQ(put(2, 11003, 2, 9, 6'000'001).relays[0].message[2], 2);
    EXPECT_TRUE(put(2, 12000, 0, 1, 5).relays.empty());  // not in the bag
    EXPECT_EQ(put(2, 11003, 2, 9, 301).relays[0].message[2], 1);
    // Two entries take 18 bytes, nine each, which fits item, value, uses and price (2 + 2 + 1 +
    // 4).
    EXPECT_EQ(Send(Visitor, R(20)).relays[0].message.size(), 2u + 18);

    // Each wanted purchase is six bytes: entry number, item, value and uses. That is why substr(0,
    // 6) below picks out the first entry alone.
    const std::string both = std::string(1, char(1)) + W16(11002) + W16(0) + char(5) + char(2) + W16(11003) + W16(2) + char(9);
    const auto poor = Send(Visitor, R(23, both));  // 701 for 700
    // A purchase the visitor cannot pay in full is refused as a whole, and the answer repeats the
    // entire list. Selling only the affordable first entry would make the later purchase of both
    // fail.
    const std::string refused = std::string{char(188), char(29), char(1)} + both;
    EXPECT_EQ(poor.relays[0].message, refused);
    EXPECT_TRUE(Send(Resident, R(23, both.substr(0, 6))).relays.empty());  // the resident buys nothing
    EXPECT_TRUE(Send(Visitor, R(23, both.substr(0, 6) + both.substr(0, 6))).relays.empty());  // an entry twice
    // The two prices add up to 400 + 301 = 701, so a purse that matches the sum exactly is enough
    // and ends at 0.
    ledgers[Visitor].money = 701;
    const auto a = Send(Visitor, R(23, both));
    EXPECT_EQ(Sent(a), (Subs{"119", "11", "119", "11", "123", "188/28", "188/30"}));
    EXPECT_EQ(ledgers[Visitor].money, 0u);
    EXPECT_EQ(ledgers[Resident].money, 701u);
    EXPECT_TRUE(housing.stalls[Resident].empty());
    EXPECT_TRUE(ledgers[Resident].bag.empty());

    // Take-back renumbers nothing on an empty stall.
    EXPECT_TRUE(Send(Resident, R(22, std::string(1, char(1)))).relays.empty());
    // Outside a house nothing is answered.
    EXPECT_TRUE(Send(Visitor, R(20), 21000).relays.empty());
}

}  // namespace
