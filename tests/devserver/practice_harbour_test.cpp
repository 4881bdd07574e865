// The practice harbour's own readers: a pick must name the player's own ship, the money must cover the
// cost, a consignment must be a small ship at a price of 0..12,000,000, and a purchase must name the
// market entry exactly; what it accepts changes the fleets, the money and the market.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/bytes.h"
#include "devserver/practice_harbour.h"

namespace {

// Requests of type 156 go to a harbour whose balances live in this fixture, and the tests compare
// the verdict in its log with the money, fleets and market left behind. The harbour gets each
// balance by reference through the callback, so its charges and payments show up in money, where a
// player not yet listed starts at 0. Verdict really carries out the request, so an accepted one
// changes what the following calls see.
struct PracticeHarbourBench : ::testing::Test {
    std::map<int32_t, uint32_t> money;
    PracticeHarbour harbour{[this](int32_t id) -> uint32_t& { return money[id]; }};

    static std::string Req(uint8_t sub, const std::string& payload = {}) {
        return std::string{static_cast<char>(156), static_cast<char>(sub)} + payload;
    }
    static std::string RowPrice(uint8_t row, int32_t price) {
        std::string p(1, static_cast<char>(row));
        bytes::PutI32(p, price);
        return p;
    }
    // Only the last log line counts, cut after its first "]: " so that the prefix before the
    // verdict does not matter; an empty log gives an empty verdict.
    std::string Verdict(int32_t id, const std::string& message) {
        const PracticeHarbour::Answer a = harbour.Request(id, message);
        return a.log.empty() ? std::string() : a.log.back().substr(a.log.back().find("]: ") + 3);
    }
};

TEST_F(PracticeHarbourBench, PicksAreCheckedAgainstTheOwnFleetAndMoney) {
    money[1] = 11'999;
    struct Case {
        std::string message;
        const char* verdict;
    };
    // The cases share one harbour and run in order. Both accepted requests concern row 1 and come
    // last, the rebuild before the consignment, because consigning takes the ship out of the
    // fleet.
    const Case cases[] = {
        {Req(12, std::string(1, char(9))), "refused: not the player's ship"},
        {Req(10, std::string(1, char(2))), "refused: this ship cannot be rebuilt now"},  // waits for repair
        {Req(10, std::string(1, char(4))), "refused: not the player's ship"},            // row past the fleet
        {Req(45, std::string(1, char(2))), "refused: not enough money"},                  // costs 12,000
        {Req(65, RowPrice(3, 100)), "refused: this ship or price cannot be consigned"},   // kind 4
        {Req(65, RowPrice(1, 12'000'001)), "refused: this ship or price cannot be consigned"},
        {Req(28, std::string(2, char(1))), "refused: malformed"},
        {Req(10, std::string(1, char(1))), "rebuild of row 1"},
        {Req(65, RowPrice(1, 12'000'000)), "consigned row 1 for 12000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Verdict(1, c.message), c.verdict) << bytes::Hex(c.message);
    // Only the rebuild was paid for: 11,999 - 10,000 = 1,999. The repair of row 2 was refused for
    // being a single coin short of 12,000.
    EXPECT_EQ(money[1], 1'999u);
    EXPECT_EQ(harbour.ShipsOf(1).size(), 2u);
    ASSERT_EQ(harbour.market.size(), 1u);
}

TEST_F(PracticeHarbourBench, APurchaseNamesTheEntryExactlyAndTellsTheWatchers) {
    money[2] = 500;
    harbour.Request(1, Req(65, RowPrice(1, 400)));
    harbour.Request(3, Req(66));
    const std::string name = harbour.market.at(0).ship.name;
    // The entry's name carries a length byte but the new name does not: it is whatever follows.
    // The leading 1 counts from one and means market.at(0).
    auto buy = [&](const std::string& entryName, const std::string& newName) {
        return Req(67, std::string{char(1), static_cast<char>(entryName.size())} + entryName + newName);
    };
    EXPECT_EQ(Verdict(2, buy("x", "Mine")), "refused: the name is not the entry's");
    EXPECT_EQ(Verdict(2, buy(name, std::string(17, 'a'))), "refused: the new name is empty or too long");
    EXPECT_EQ(Verdict(1, buy(name, "Mine")), "refused: the buyer owns it");
    const PracticeHarbour::Answer a = harbour.Request(2, buy(name, "Mine"));
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message, bytes::Of({186, 106, 1}));
    // Player 3 is the only receiver because request 66 made that player a watcher; buyer and
    // seller are not in this relay.
    EXPECT_EQ(a.relays[0].ids, std::vector<int32_t>{3});
    EXPECT_EQ(money[2], 100u);
    EXPECT_EQ(money[1], 400u);
    EXPECT_EQ(harbour.ShipsOf(2).back().name, "Mine");
    EXPECT_TRUE(harbour.market.empty());
}

}  // namespace
