// The practice server's dice: its reader refuses malformed bets, its payout follows the areas' odds, and
// a team game of two runs from the stake to the payout with each step told to the right players.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/bytes.h"
#include "devserver/practice_dice.h"

namespace {

struct PracticeDiceBench {
    std::map<int32_t, uint32_t> money{{1, 10'000}, {2, 10'000}};
    PracticeDice dice{[this](int32_t id) -> uint32_t& { return money[id]; }, 7};
};

std::string PdtBytes(std::initializer_list<int> b) { return bytes::Of(b); }
std::string PdtId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

TEST(PracticeDice, PayoutsFollowTheAreasOdds) {
    const struct {
        uint8_t area;
        std::array<uint8_t, 3> dice;
        int64_t payout;
    } cases[] = {
        {0, {1, 1, 1}, 100 * 201},  // total 3
        {1, {1, 1, 2}, 100 * 61},   // total 4
        {15, {6, 6, 6}, 100 * 201},
        {6, {1, 1, 1}, 0},
        {16, {1, 1, 1}, 100 * 201},  // triple ones
        {17, {1, 1, 1}, 0},
        {22, {1, 2, 3}, 200},  // small
        {22, {2, 2, 2}, 0},    // a triple loses the even-money bets
        {24, {6, 5, 1}, 200},  // big
        {23, {1, 1, 3}, 200},  // odd
        {25, {1, 1, 3}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PracticeDice::AreaPayout(c.area, 100, c.dice), c.payout) << int(c.area);
}

TEST(PracticeDice, BetsAreReadBeforeAnythingIsThrown) {
    PracticeDiceBench b;
    EXPECT_TRUE(b.dice.Request(1, PdtBytes({126, 0, 100, 0})).relays.empty());  // no table open
    const auto open = b.dice.Request(1, PdtBytes({125, 1}));
    ASSERT_EQ(open.relays.size(), 1u);
    EXPECT_EQ(open.relays[0].message, PdtBytes({154, 1}));
    for (const std::string& bad : {PdtBytes({126}), PdtBytes({126, 0, 100}), PdtBytes({126, 26, 100, 0}),
                                   PdtBytes({126, 0, 0, 0}), PdtBytes({126, 0, 0x11, 0x27}),  // 10,001
                                   PdtBytes({126, 3, 100, 0, 3, 100, 0}), PdtBytes({126, 0, 0x10, 0x27, 1, 0x10, 0x27})}) {
        const auto a = b.dice.Request(1, bad);
        EXPECT_TRUE(a.relays.empty()) << a.log;
        EXPECT_NE(a.log.find("refused"), std::string::npos) << a.log;
    }
    EXPECT_EQ(b.money[1], 10'000u);
    const auto a = b.dice.Request(1, PdtBytes({126, 22, 0xE8, 0x03}));  // 1,000 on small
    ASSERT_EQ(a.relays.size(), 1u);
    const std::string& m = a.relays[0].message;
    ASSERT_EQ(m.size(), 8u);
    EXPECT_EQ(uint8_t(m[0]), 155);
    const std::array<uint8_t, 3> thrown{uint8_t(m[1]), uint8_t(m[2]), uint8_t(m[3])};
    const int64_t expected = 9'000 + PracticeDice::AreaPayout(22, 1000, thrown);
    EXPECT_EQ(bytes::GetI32(m, 4), expected);
    EXPECT_EQ(b.money[1], uint32_t(expected));
}

TEST(PracticeDice, ATeamGameOfTwoRunsToThePayout) {
    PracticeDiceBench b;
    b.dice.NoteParty({{std::string{char(47), char(1)} + PdtId(2) + PdtId(1), true, {}}});
    ASSERT_EQ(b.dice.Request(1, PdtBytes({125, 2})).relays.at(0).ids, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(b.dice.Request(2, PdtBytes({135, 2})).relays.empty());  // no stake yet
    EXPECT_TRUE(b.dice.Request(2, PdtBytes({135, 1, 100, 0, 0, 0})).relays.empty());  // only the leader
    EXPECT_EQ(b.dice.Request(1, PdtBytes({135, 1, 0xF4, 1, 0, 0})).relays.at(0).message, PdtBytes({171, 4, 0xF4, 1, 0, 0}));
    EXPECT_EQ(b.dice.Request(2, PdtBytes({135, 2})).relays.at(0).message, PdtBytes({171, 1}) + PdtId(2));
    // A stake change after a member confirmed is refused to the leader alone.
    const auto change = b.dice.Request(1, PdtBytes({135, 5, 100, 0, 0, 0}));
    EXPECT_EQ(change.relays.at(0).message, PdtBytes({171, 10, 0, 100, 0, 0, 0}));
    EXPECT_EQ(change.relays.at(0).ids, std::vector<int32_t>{1});

    EXPECT_TRUE(b.dice.Request(2, PdtBytes({135, 3})).relays.empty());  // the leader starts
    const auto first = b.dice.Request(1, PdtBytes({135, 3}));
    ASSERT_EQ(first.relays.at(0).message.size(), 8u);
    const auto next = b.dice.Request(1, PdtBytes({135, 4}));
    ASSERT_EQ(next.relays.size(), 2u);
    EXPECT_EQ(next.relays[1].message, PdtBytes({171, 6}));
    EXPECT_EQ(next.relays[1].ids, std::vector<int32_t>{2});
    const auto second = b.dice.Request(2, PdtBytes({135, 3}));
    const auto end = b.dice.Request(2, PdtBytes({135, 4}));
    ASSERT_EQ(end.relays.size(), 3u);
    EXPECT_EQ(end.relays[2].message, PdtBytes({171, 9}));
    const int t1 = uint8_t(first.relays[0].message[6]) + uint8_t(first.relays[0].message[7]);
    const int t2 = uint8_t(second.relays[0].message[6]) + uint8_t(second.relays[0].message[7]);
    EXPECT_EQ(b.money[1], t1 > t2 ? 10'500u : t1 < t2 ? 9'500u : 10'000u);
    EXPECT_EQ(b.money[1] + b.money[2], 20'000u);
    EXPECT_EQ(bytes::GetI32(end.relays[1].message, 2), int32_t(b.money[2]));

    // The member leaves: the leader hears of it, and the next game goes without him.
    const auto left = b.dice.Request(2, PdtBytes({125, 0}));
    EXPECT_EQ(left.relays.at(0).message, PdtBytes({171, 2}) + PdtId(2));
    EXPECT_EQ(left.relays.at(0).ids, std::vector<int32_t>{1});
    b.dice.Request(2, PdtBytes({41}));
    EXPECT_TRUE(b.dice.parties[1].empty());
}

}  // namespace
