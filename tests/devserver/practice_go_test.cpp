// The practice server's Go and five-in-a-row tables: a hall start begins the game, moves are relayed
// with captures and the ko point, five in a row wins, requests are answered, and the server's own seat
// plays when a player sits alone or joins the table it keeps open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_go.h"
#include "devserver/practice_hall.h"

namespace {

constexpr int32_t PgOwner = 3001, PgGuest = 3002;

std::string PgScores(int32_t own, int32_t other) {
    std::string s;
    bytes::PutI32(s, own);
    bytes::PutI32(s, other);
    return s;
}

struct PracticeGoTables : ::testing::Test {
    PracticeHall hall;
    PracticeGo go;

    PracticeHall::Answer Ask(int32_t id, std::initializer_list<int> bytesOf) {
        const std::string m = bytes::Of(bytesOf);
        PracticeHall::Answer a = hall.Request(id, m);
        PracticeHall::Answer b = go.Request(id, m, hall);
        a.relays.insert(a.relays.end(), b.relays.begin(), b.relays.end());
        a.log += b.log;
        return a;
    }
    // The messages of an answer that reach one player.
    static std::vector<std::string> To(const PracticeHall::Answer& a, int32_t id) {
        std::vector<std::string> out;
        for (const auto& r : a.relays)
            for (int32_t to : r.ids)
                if (to == id) out.push_back(r.message);
        return out;
    }
    // Both players in the hall of the kind, at table 3, and the table started.
    PracticeHall::Answer Seated(uint8_t kind) {
        for (int32_t id : {PgOwner, PgGuest}) Ask(id, {152, 22, kind, 1});
        Ask(PgOwner, {152, 25, kind, 3, 32, 32, 32, 32, 32, 32, 10});
        Ask(PgGuest, {152, 26, kind, 3});
        return Ask(PgOwner, {152, 27, kind, 3});
    }
};

TEST_F(PracticeGoTables, AHallStartBeginsTheGameAndMovesAreRelayedInTurn) {
    const PracticeHall::Answer start = Seated(1);
    EXPECT_EQ(To(start, PgOwner).back(), bytes::Of({184, 100, 1}) + PgScores(0, 0));
    EXPECT_EQ(To(start, PgGuest).back(), bytes::Of({184, 100, 1}) + PgScores(0, 0));

    // Moves in turn, each echoed to both seats with the seat, colour, point and seconds used.
    const std::vector<std::pair<int32_t, std::vector<int>>> moves = {
        {PgOwner, {1, 0}}, {PgGuest, {2, 0}}, {PgOwner, {0, 1}}, {PgGuest, {3, 1}},
        {PgOwner, {2, 1}}, {PgGuest, {2, 2}}, {PgOwner, {1, 2}}, {PgGuest, {10, 10}}, {PgOwner, {1, 1}},
    };
    for (const auto& [id, xy] : moves) {
        const int seat = id == PgOwner ? 1 : 2;
        const PracticeHall::Answer a = Ask(id, {152, 80, 3, seat, seat, xy[0], xy[1]});
        ASSERT_FALSE(a.relays.empty()) << a.log;
        EXPECT_EQ(a.relays.front().message, bytes::Of({184, 101, seat, seat, xy[0], xy[1], 0, 0}));
    }
    // Out of turn and onto a stone are refused.
    EXPECT_NE(Ask(PgOwner, {152, 80, 3, 1, 1, 5, 5}).log.find("refused: not that seat's turn"), std::string::npos);
    EXPECT_NE(Ask(PgGuest, {152, 80, 3, 2, 2, 1, 1}).log.find("refused: point taken"), std::string::npos);
}

TEST_F(PracticeGoTables, ACaptureIsReportedAndRetakingAtOnceIsTheKo) {
    Seated(1);
    // White (seat 2) stones around (1,1) leave black's lone stone there one liberty at (2,1); black's
    // stones around (2,1) let white's capture at (2,1) make a ko.
    PracticeGo::Game& g = go.games.begin()->second;
    g.board[1][1] = 1;  // black, to be taken
    g.board[0][1] = 2;
    g.board[1][0] = 2;
    g.board[1][2] = 2;
    g.board[3][1] = 1;
    g.board[2][0] = 1;
    g.board[2][2] = 1;
    g.toMove = 1;
    const PracticeHall::Answer take = Ask(PgGuest, {152, 80, 3, 2, 2, 2, 1});
    const auto owner = To(take, PgOwner);
    ASSERT_EQ(owner.size(), 3u) << take.log;
    EXPECT_EQ(owner[0], bytes::Of({184, 101, 2, 2, 2, 1, 0, 0}));
    EXPECT_EQ(owner[1], bytes::Of({184, 102, 1, 1}));
    EXPECT_EQ(owner[2], bytes::Of({184, 106, 1, 1}));
    EXPECT_NE(Ask(PgOwner, {152, 80, 3, 1, 1, 1, 1}).log.find("refused: the ko point"), std::string::npos);
    // Played elsewhere, the ko point is free again.
    Ask(PgOwner, {152, 80, 3, 1, 1, 9, 9});
    Ask(PgGuest, {152, 80, 3, 2, 2, 9, 10});
    EXPECT_EQ(To(Ask(PgOwner, {152, 80, 3, 1, 1, 1, 1}), PgGuest).at(1), bytes::Of({184, 102, 2, 1}));
}

TEST_F(PracticeGoTables, RequestsResignDrawAndPlayAgain) {
    Seated(1);
    PracticeHall::Answer draw = Ask(PgOwner, {152, 82, 3, 1, 2, 0});
    EXPECT_EQ(To(draw, PgGuest), (std::vector<std::string>{bytes::Of({184, 104, 1, 2, 0})}));
    EXPECT_TRUE(To(draw, PgOwner).empty());
    PracticeHall::Answer agreed = Ask(PgGuest, {152, 82, 3, 2, 2, 1});
    EXPECT_EQ(To(agreed, PgOwner), (std::vector<std::string>{bytes::Of({184, 104, 2, 2, 1}), bytes::Of({184, 105})}));
    EXPECT_EQ(To(agreed, PgGuest), (std::vector<std::string>{bytes::Of({184, 105})}));
    Ask(PgOwner, {152, 83, 3, 1});
    const PracticeHall::Answer again = Ask(PgGuest, {152, 83, 3, 1});
    EXPECT_EQ(To(again, PgOwner), (std::vector<std::string>{bytes::Of({184, 100, 2}) + PgScores(0, 0)}));

    const PracticeHall::Answer resign = Ask(PgGuest, {152, 82, 3, 2, 1, 0});
    EXPECT_EQ(To(resign, PgOwner), (std::vector<std::string>{bytes::Of({184, 104, 2, 1, 0}), bytes::Of({184, 105})}));
    EXPECT_EQ(go.scores[PgOwner], 1);
    const PracticeHall::Answer leave = Ask(PgGuest, {152, 83, 3, 2});
    EXPECT_EQ(To(leave, PgOwner), (std::vector<std::string>{bytes::Of({184, 104, 2, 6})}));
    EXPECT_TRUE(go.games.empty());
}

TEST_F(PracticeGoTables, FiveInARowWinsAndTheServersSeatAnswersEachMove) {
    for (int32_t id : {PgOwner, PgGuest}) Ask(id, {152, 22, 4, 1});
    Ask(PgOwner, {152, 25, 4, 3, 32, 32, 32, 32, 32, 32, 30});
    const PracticeHall::Answer bot = go.Chat(PgOwner, "\x02\x01/go bot", hall);
    std::string seatTaken = bytes::Of({184, 37, 4, 3});
    bytes::PutI32(seatTaken, PracticeGo::BotId);
    EXPECT_EQ(To(bot, PgGuest).at(0), seatTaken);
    EXPECT_EQ(To(bot, PgOwner).back(), bytes::Of({184, 110, 1}) + PgScores(0, 0));
    for (int32_t y = 0; y < 5; ++y) {
        PracticeGo::Game& g = go.games.begin()->second;
        if (y == 4) g.board[10][y] = 0;  // keep the last point free whatever the server's seat chose
        const PracticeHall::Answer a = Ask(PgOwner, {152, 110, 3, 1, 1, 10, y});
        ASSERT_FALSE(a.relays.empty()) << a.log;
        if (y < 4) {
            EXPECT_EQ(To(a, PgOwner).size(), 2u) << "the echo and the server's seat's move";
            // Keep the server's stones off the column.
            for (int32_t yy = 0; yy < 5; ++yy)
                if (g.board[10][yy] == 2) g.board[10][yy] = 0;
        } else {
            EXPECT_EQ(To(a, PgOwner).back(), bytes::Of({184, 112, 1}));
        }
    }
    EXPECT_NE(Ask(PgOwner, {152, 113, 3, 1, 1, 10, 4, 0}).log.find("five confirmed"), std::string::npos);
    // Another game: the server's seat is always ready, and now it plays black.
    const PracticeHall::Answer again = Ask(PgOwner, {152, 112, 3, 1});
    EXPECT_EQ(To(again, PgOwner).at(0), bytes::Of({184, 110, 2}) + PgScores(1, 0));
    EXPECT_EQ(To(again, PgOwner).at(1).substr(0, 4), bytes::Of({184, 111, 2, 1})) << "its first stone at once";
    // A resignation ends it with the request and the game end.
    EXPECT_EQ(To(Ask(PgOwner, {152, 111, 3, 1, 1, 0}), PgOwner),
              (std::vector<std::string>{bytes::Of({184, 113, 1, 1, 0}), bytes::Of({184, 114})}));
}

TEST_F(PracticeGoTables, AJoinAtTheServersOwnTableStartsItAndLeavingOpensItAgain) {
    for (uint8_t kind : {1, 4}) {
        SCOPED_TRACE(int(kind));
        PracticeHall fresh;
        hall = fresh;
        go = PracticeGo{};
        // Page 2 of the hall lists table 16 with the server's player in the first seat; page 1 stays empty.
        EXPECT_EQ(To(Ask(PgGuest, {152, 22, kind, 1}), PgGuest).at(0), bytes::Of({184, 32}));
        std::string entry = bytes::Of({184, 32, 16, 2, kind == 4 ? 30 : 10, 1}) + PgScores(0, 0).substr(0, 4) + bytes::Of({0});
        bytes::PutI32(entry, PracticeGo::BotId);
        bytes::PutI32(entry, 0);
        EXPECT_EQ(To(Ask(PgGuest, {152, 22, kind, 2}), PgGuest).at(0), entry);
        // The join fills the table, the server's player starts it, and as black it plays its stone at once.
        const PracticeHall::Answer join = Ask(PgGuest, {152, 26, kind, 16});
        const std::vector<std::string> got = To(join, PgGuest);
        std::string seatTaken = bytes::Of({184, 37, kind, 16});
        bytes::PutI32(seatTaken, PgGuest);
        ASSERT_EQ(got.size(), 5u) << join.log;
        EXPECT_EQ(got[0], bytes::Of({184, 36, 1}));
        EXPECT_EQ(got[1], seatTaken);
        EXPECT_EQ(got[2], bytes::Of({184, 39, kind, 16}));
        EXPECT_EQ(got[3], bytes::Of({184, kind == 1 ? 100 : 110, 1}) + PgScores(0, 0)) << "mode 1: the first seat plays black";
        EXPECT_EQ(got[4].substr(0, 4), bytes::Of({184, kind == 1 ? 101 : 111, 1, 1})) << "the server's black stone";
        // A second player finds the table playing.
        EXPECT_EQ(To(Ask(PgOwner, {152, 22, kind, 2}), PgOwner).size(), 2u);
        EXPECT_EQ(To(Ask(PgOwner, {152, 26, kind, 16}), PgOwner).at(0), bytes::Of({184, 36, 0}));
        // The guest's answering stone is answered in turn.
        const PracticeGo::Game& g = go.games.begin()->second;
        int32_t x = 0, y = 0;
        while (g.board[x][y] != 0) ++x;
        const int move = kind == 1 ? 80 : 110, moved = kind == 1 ? 101 : 111;
        const std::vector<std::string> reply = To(Ask(PgGuest, {152, move, 16, 2, 2, x, y}), PgGuest);
        ASSERT_EQ(reply.size(), 2u);
        EXPECT_EQ(reply[0], bytes::Of({184, moved, 2, 2, x, y, 0, 0}));
        EXPECT_EQ(reply[1].substr(0, 4), bytes::Of({184, moved, 1, 1}));
        // Leaving the game (190, then the closing 22) stands the guest up and opens the table again.
        const PracticeHall::Answer leave = Ask(PgGuest, {152, 190, 16, 3});
        std::string stood = bytes::Of({184, 38, kind, 16});
        bytes::PutI32(stood, PgGuest);
        EXPECT_EQ(To(leave, PgOwner).at(0), stood) << leave.log;
        EXPECT_TRUE(go.games.empty());
        Ask(PgGuest, {152, 22, 5, 0});
        const PracticeHall::Table* t = hall.FindTable(kind, 16);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->state, 1);
        EXPECT_EQ(t->seats[0], PracticeGo::BotId);
        EXPECT_EQ(t->seats[1], 0);
        EXPECT_EQ(To(Ask(PgOwner, {152, 26, kind, 16}), PgOwner).at(0), bytes::Of({184, 36, 1})) << "the next one sits down";
    }
}

}  // namespace
