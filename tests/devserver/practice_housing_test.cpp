// The practice server's village plots: its own books of owners, houses and the house stall, the fee
// answers and the house's genuine-client check.
#include <gtest/gtest.h>

#include <map>

#include "base/bytes.h"
#include "base/genuine_reply.h"
#include "devserver/practice_housing.h"

namespace {

std::string Chat(const std::string& text) { return std::string{char(2), char(1), char(0)} + text; }

struct PracticeHousingBooks : ::testing::Test {
    PracticeHousing housing;
    std::map<int32_t, PracticeLedger> ledgers;
    PracticeHousing::Outcome Say(int32_t id, const std::string& text) { return Send(id, Chat(text)); }
    PracticeHousing::Outcome Send(int32_t id, const std::string& request) {
        return housing.Request(
            id, 1000, request, [this](int32_t who) -> PracticeLedger& { return ledgers[who]; },
            [](int32_t who) { return "p" + std::to_string(who); });
    }
    // The sub-codes of the messages of a type sent, in order.
    static std::vector<int> Subs(const PracticeHousing::Outcome& a, uint8_t type) {
        std::vector<int> out;
        for (const PracticeRelay& r : a.relays)
            if (r.message.size() >= 2 && uint8_t(r.message[0]) == type) out.push_back(uint8_t(r.message[1]));
        return out;
    }
};

TEST_F(PracticeHousingBooks, PlotsAreBoughtBuiltAndSoldOnTheBooks) {
    ledgers[7].money = 1'000'000;
    ledgers[8].money = 50'000;
    // The plot's news goes to those who see the plot: on the village or inside its house, never to a
    // player elsewhere (whose client keeps no plot pictures to patch).
    housing.whereabouts = [] {
        return std::vector<std::pair<int32_t, uint16_t>>{{7, 1000}, {8, 21000}, {9, 23003}, {10, 23009}, {11, 23010}, {12, 21001}};
    };
    auto a = Say(7, "/buyplot 5");
    EXPECT_EQ(Subs(a, 188), (std::vector<int>{1, 34}));
    EXPECT_FALSE(a.relays[1].toEveryone);
    EXPECT_EQ(a.relays[1].ids, (std::vector<int32_t>{8, 10, 11}));
    EXPECT_EQ(a.relays[0].message[5], 1);  // result 1
    EXPECT_EQ(housing.plots[4].owner, 7);
    EXPECT_EQ(ledgers[7].money, 900'000u);
    EXPECT_EQ(Say(8, "/buyplot 5").relays[0].message[5], 0);  // taken
    EXPECT_EQ(Say(8, "/buyplot 6").relays[0].message[5], 0);  // money short
    EXPECT_EQ(Say(8, "/build 5 3").relays[0].message[6], 1);  // not the owner
    EXPECT_EQ(Say(7, "/build 5 21").relays[0].message[6], 2);
    a = Say(7, "/build 5 3");
    EXPECT_EQ(a.relays[0].message[6], 0);
    EXPECT_EQ(housing.plots[4].style, 3);
    EXPECT_EQ(Say(7, "/build 5 3").relays[0].message[6], 4);
    const std::string update = std::string{char(188), char(34), char(0x08), char(0x52)} + housing.PlotEntry(5);
    EXPECT_EQ(a.relays[1].message, update);
    EXPECT_EQ(housing.PlotList().size(), 2u + 2 + 30 * 23);
    EXPECT_EQ(Subs(Say(7, "/sellland 5"), 188), (std::vector<int>{32}));  // a house stands: refused
    EXPECT_EQ(housing.plots[4].owner, 7);
    Say(7, "/sellhouse 5");
    EXPECT_EQ(housing.plots[4].style, 0);
    Say(7, "/sellland 5");
    EXPECT_EQ(housing.plots[4].owner, 0);
    EXPECT_EQ(Subs(Say(7, "/buyplot 24"), 20), (std::vector<int>{3}));  // no such plot: told why
    EXPECT_TRUE(Send(7, Chat("hello")).log.empty());
}

TEST_F(PracticeHousingBooks, ARefusedLineIsAnsweredAndOtherLinesAreNotOurs) {
    const std::string systemLine{char(20), char(3)};
    // A purse beyond the signed money fields: the purchase fails as purchases fail, and the reason is told.
    ledgers[7].money = 2'500'000'000u;
    auto a = Say(7, "/buyplot 5");
    ASSERT_EQ(a.relays.size(), 2u);
    EXPECT_EQ(a.relays[0].message.substr(0, 6), std::string({char(188), char(1), char(0x08), char(0x52), char(5), char(0)}));
    EXPECT_EQ(a.relays[1].message.substr(0, 2), systemLine);
    EXPECT_GT(a.relays[1].message.size(), 2u);
    for (const PracticeRelay& r : a.relays) EXPECT_EQ(r.ids, std::vector<int32_t>{7});
    EXPECT_EQ(housing.plots[4].owner, 0);
    EXPECT_EQ(ledgers[7].money, 2'500'000'000u);
    // Lines without their numbers are answered with the reason alone.
    ledgers[8].money = 1000;
    for (const char* line : {"/buyplot", "/build 0 3", "/door 3", "/sign", "/houseput 1 5"}) {
        a = Say(8, line);
        ASSERT_EQ(a.relays.size(), 1u) << line;
        EXPECT_EQ(a.relays[0].message.substr(0, 2), systemLine) << line;
    }
    // Another part's slash command is not the village's, however large the purse.
    EXPECT_TRUE(Say(7, "/hello").log.empty());
    EXPECT_TRUE(Say(7, "/hello").relays.empty());
}

TEST_F(PracticeHousingBooks, TheHouseStallMovesItemAndMoneyOnlyWhenBothHold) {
    ledgers[7].bag = {{11001, 0, 50}};
    ledgers[8].money = 600;
    EXPECT_EQ(Subs(Say(7, "/houseput 1 500"), 188), (std::vector<int>{26}));
    EXPECT_EQ(Subs(Say(8, "/houseview 7"), 188), (std::vector<int>{24}));
    EXPECT_EQ(Subs(Say(8, "/housebuy 7 2"), 20), (std::vector<int>{3}));  // no such entry: told why
    auto a = Say(8, "/housebuy 7 1");
    ASSERT_EQ(a.relays.size(), 5u);
    EXPECT_EQ(uint8_t(a.relays[0].message[0]), 119);
    EXPECT_EQ(uint8_t(a.relays[3].message[0]), 11);
    EXPECT_EQ(a.relays[3].ids, std::vector<int32_t>{7});
    EXPECT_EQ(Subs(a, 188), (std::vector<int>{28, 30}));
    EXPECT_EQ(ledgers[8].money, 100u);
    EXPECT_EQ(ledgers[7].money, 500u);
    EXPECT_TRUE(ledgers[7].bag.empty());
    EXPECT_EQ(ledgers[8].bag.size(), 1u);
    // Money short: refused with 188/29 and nothing moves.
    ledgers[7].bag = {{12001, 0, 50}};
    Say(7, "/houseput 1 700");
    a = Say(8, "/housebuy 7 1");
    EXPECT_EQ(Subs(a, 188), (std::vector<int>{29}));
    EXPECT_EQ(ledgers[8].money, 100u);
    EXPECT_EQ(ledgers[7].bag.size(), 1u);
}

TEST_F(PracticeHousingBooks, FeesAreTakenOnTheAnswerAndTheHouseProbeIsChecked) {
    ledgers[7].money = 1000;
    EXPECT_EQ(Send(7, std::string{char(158), char(36)}).relays.size(), 0u);  // nothing asked
    Say(7, "/gamefee 300");
    auto a = Send(7, std::string{char(158), char(36)});
    EXPECT_EQ(Subs(a, 188), (std::vector<int>{43}));
    EXPECT_EQ(ledgers[7].money, 700u);
    Say(7, "/restfee 900");
    EXPECT_EQ(Send(7, std::string{char(158), char(35)}).relays[0].message[2], 2);  // money short

    SetFurnitureReplyForTest(0x0BADF00D);  // a fixture value
    EXPECT_EQ(Subs(Say(7, "/houseprobe"), 187), (std::vector<int>{20}));
    const std::string good{char(28), char(1), char(1), char(0x0D), char(0xF0), char(0xAD), char(0x0B)};
    std::string bad = good;
    bad[6] = 0;
    EXPECT_EQ(Send(7, good).log, "house genuine answer accepted");
    EXPECT_EQ(Send(7, bad).log, "house genuine answer refused");
    EXPECT_EQ(Send(7, good.substr(0, 6)).log, "house genuine answer malformed");
    EXPECT_EQ(housing.furnitureAnswers, 1);
    EXPECT_EQ(housing.furnitureRefused, 1);
    SetFurnitureReplyForTest(std::nullopt);
}

}  // namespace
