// The practice server's card and chess-piece mahjong tables: its own judging of plays and hands, the
// server's players taking the empty seats of an opened table, and a whole chess-piece mahjong deal
// driven by the requests a client sends.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_cards.h"
#include "devserver/practice_hall.h"

namespace {

std::vector<std::string> PcMessages(const PracticeCards::Answer& a, uint8_t sub) {
    std::vector<std::string> out;
    for (const PracticeRelay& r : a.relays)
        if (r.message.size() >= 2 && static_cast<uint8_t>(r.message[0]) == 184 && static_cast<uint8_t>(r.message[1]) == sub)
            out.push_back(r.message);
    return out;
}

TEST(PracticeCardsRules, JudgesCombinationsAndHandsByItsOwnReckoning) {
    using C = PracticeCards::Combo;
    const auto same = [](C a, C b) { return a.type == b.type && a.value == b.value && a.suit == b.suit; };
    EXPECT_TRUE(same(PracticeCards::Judge({3, 42}), {2, 1, 4}));
    EXPECT_TRUE(same(PracticeCards::Judge({1, 15, 29, 43, 5}), {3, 3, 1}));
    EXPECT_TRUE(same(PracticeCards::Judge({2, 16, 30, 44, 6}), {3, 13, 1}));  // 2-6, the 2 its key
    EXPECT_TRUE(same(PracticeCards::Judge({10, 24, 38, 52, 1}), {3, 12, 1}));  // 10-A
    EXPECT_EQ(PracticeCards::Judge({11, 25, 39, 53 - 13, 2}).type, 0);  // J-2
    EXPECT_EQ(PracticeCards::Judge({7, 20, 33, 46, 13}).type, 5);
    EXPECT_TRUE(PracticeCards::Beats({6, 2, 3}, {5, 13, 4}));
    EXPECT_FALSE(PracticeCards::Beats({2, 1, 4}, {1, 13, 4}));
    EXPECT_TRUE(PracticeCards::ChessMjWins({1, 2, 3, 5, 5}));
    EXPECT_TRUE(PracticeCards::ChessMjWins({7, 7, 7, 1, 8}));
    EXPECT_FALSE(PracticeCards::ChessMjWins({1, 2, 3, 8, 7}));
}

struct PracticeChessMjDeal : ::testing::Test {
    PracticeHall hall;
    PracticeCards tables;
    static constexpr int32_t Player = 77;
    PracticeCards::Answer Ask(std::initializer_list<int> bytes) { return tables.Request(Player, bytes::Of(bytes), hall); }

    void Open() {
        PracticeHall::Table t;
        t.kind = 5;
        t.number = 2;
        t.state = 1;
        t.seats[0] = Player;
        hall.tables.push_back(t);
        const PracticeCards::Answer filled = Ask({152, 25, 5, 2});
        ASSERT_EQ(PcMessages(filled, 37).size(), 3u);
        hall.tables[0].state = 2;
    }
};

TEST_F(PracticeChessMjDeal, SeatsDealTurnsAndAResult) {
    Open();
    const PracticeCards::Answer begun = Ask({152, 27, 5, 2});
    ASSERT_EQ(PcMessages(begun, 186).size(), 1u);
    EXPECT_EQ(PcMessages(begun, 186)[0].size(), 2u + 30u);
    EXPECT_EQ(PcMessages(begun, 187).size(), 1u);
    EXPECT_TRUE(Ask({152, 184, 2, 2}).log.find("refused") != std::string::npos) << "no drawing before the deal";
    PracticeCards::Answer dealt = Ask({152, 183, 2});
    ASSERT_EQ(PcMessages(dealt, 190).size(), 1u);
    EXPECT_EQ(PcMessages(dealt, 190)[0].size(), 6u);
    // Play the deal as a client that always draws and discards the drawn tile, answers every discard with
    // 06 and claims when the server's players let it; it ends with a result or a drawn game.
    PracticeCards::Answer a = dealt;
    bool ended = false;
    const auto over = [&](const PracticeCards::Answer& x) {
        bool done = !PcMessages(x, 192).empty() && !PcMessages(x, 196).empty();
        for (const std::string& m : PcMessages(x, 193))
            if (m.size() == 7 && m[6] == 3) done = true;
        return done;
    };
    for (int step = 0; step < 200 && !ended; ++step) {
        const auto& game = tables.mjGames.at(Player);
        if ((ended = over(a))) break;
        if (game.waitingAnswer) {
            a = Ask({152, 184, 2, 6});
        } else if (game.seats[static_cast<size_t>(game.turn)] == Player) {
            a = Ask({152, 184, 2, 2});
            if ((ended = over(a))) break;
            const auto offer = PcMessages(a, 194);
            ASSERT_EQ(offer.size(), 1u) << a.log;
            const auto& hand = tables.mjGames.at(Player).hands[0];
            if (PracticeCards::ChessMjWins(hand)) a = Ask({152, 184, 2, 5});
            else a = Ask({152, 185, 2, static_cast<uint8_t>(offer[0][2])});
        } else {
            FAIL() << "stuck: " << a.log;
        }
        EXPECT_EQ(a.log.find("refused"), std::string::npos) << a.log;
    }
    EXPECT_TRUE(ended);
    // Again deals anew.
    const PracticeCards::Answer again = Ask({152, 186, 2, 2});
    EXPECT_EQ(PcMessages(again, 187).size(), 1u);
    EXPECT_EQ(tables.mjGames.at(Player).deals, 1);
}

}  // namespace
