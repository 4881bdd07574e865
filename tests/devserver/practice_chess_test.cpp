// The practice server's chess referee: a game starts when the hall starts a chess table, moves are judged
// with the server's own rules and relayed with the clocks, a wrong move loses, resignation, draws, the
// check report, the next game, the server's own seat and leaving the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_chess.h"
#include "devserver/practice_hall.h"

namespace {

constexpr int32_t PcOwner = 5001, PcGuest = 5002;

std::string PcI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

struct PracticeChessReferee : ::testing::Test {
    PracticeHall hall;
    PracticeChess chess;
    PracticeHall::Answer Say(int32_t id, const std::string& line) {
        PracticeHall::Answer a = hall.Chat(id, "\x02\x01" + line);
        if (a.log.empty()) a = chess.Chat(id, "\x02\x01" + line, hall);
        chess.Sync(hall, a);
        return a;
    }
    // The kind pop-up's choice of the chess hall, as the client sends it.
    void Enter(int32_t id) { hall.Request(id, bytes::Of({152, 22, 2, 1})); }
    PracticeHall::Answer Ask(int32_t id, const std::vector<int>& message) {
        std::string raw;
        for (int b : message) raw.push_back(static_cast<char>(b));
        PracticeHall::Answer a = chess.Request(id, raw, hall);
        chess.Sync(hall, a);
        return a;
    }
    // What the answer sends to the player, in order.
    static std::vector<std::string> To(const PracticeHall::Answer& a, int32_t id) {
        std::vector<std::string> out;
        for (const PracticeRelay& r : a.relays)
            if (std::find(r.ids.begin(), r.ids.end(), id) != r.ids.end()) out.push_back(r.message);
        return out;
    }
    PracticeHall::Answer Playing() {
        for (int32_t id : {PcOwner, PcGuest}) Enter(id);
        Say(PcOwner, "/hall open 7");
        Say(PcGuest, "/hall join 7");
        return Say(PcOwner, "/hall start");
    }
};

TEST_F(PracticeChessReferee, TheHallsStartBeginsTheGameAndMovesAreRelayedWithTheClocks) {
    const PracticeHall::Answer start = Playing();
    const std::string begin = bytes::Of({184, 76}) + PcI32(PcOwner) + PcI32(0) + PcI32(0);
    EXPECT_EQ(To(start, PcGuest).back(), begin);
    EXPECT_EQ(To(start, PcOwner).back(), begin);

    // Side 1's cannon 10 from 65 jumps to take the horse 24 on 2.
    const PracticeHall::Answer move = Ask(PcOwner, {152, 60, 7, 10, 65, 2, 24});
    ASSERT_EQ(To(move, PcGuest).size(), 2u) << move.log;
    EXPECT_EQ(To(move, PcGuest)[0], bytes::Of({184, 70, 10, 65, 2, 24}));
    EXPECT_EQ(To(move, PcGuest)[1].substr(0, 2), bytes::Of({184, 75}));
    EXPECT_EQ(To(move, PcGuest)[1][4], 1) << "side 1 made one move";
    EXPECT_EQ(To(move, PcOwner).size(), 1u);

    // The guest's answer: the horse 25 from 8 to 27.
    const PracticeHall::Answer reply = Ask(PcGuest, {152, 60, 7, 25, 8, 27, 0});
    EXPECT_EQ(To(reply, PcOwner)[0], bytes::Of({184, 70, 25, 8, 27, 0}));

    // A move out of turn loses for its maker, and the next game is asked for.
    const PracticeHall::Answer wrong = Ask(PcGuest, {152, 60, 7, 28, 28, 19, 0});
    EXPECT_EQ(To(wrong, PcOwner), (std::vector<std::string>{bytes::Of({184, 74}) + PcI32(PcGuest) + bytes::Of({1}), bytes::Of({184, 77})}));
}

TEST_F(PracticeChessReferee, WrongMovesLoseAndGoodOnesPass) {
    struct Case {
        const char* what;
        std::vector<int> move;
        bool allowed;
    };
    const Case cases[] = {
        {"horse leaps", {152, 60, 7, 8, 83, 64, 0}, true},
        {"horse onto its own piece", {152, 60, 7, 8, 83, 65, 0}, false},
        {"a named capture that is not there", {152, 60, 7, 8, 83, 64, 20}, false},
        {"a piece that is not on the point", {152, 60, 7, 9, 83, 64, 0}, false},
        {"the other side's piece", {152, 60, 7, 24, 2, 21, 0}, false},
        {"elephant leaps", {152, 60, 7, 4, 84, 64, 0}, true},
        {"elephant leaps only by its table", {152, 60, 7, 4, 84, 48, 0}, false},
    };
    for (const Case& c : cases) {
        PracticeHall fresh;
        hall = fresh;
        chess = PracticeChess{};
        Playing();
        const PracticeHall::Answer a = Ask(PcOwner, c.move);
        const bool lost = !To(a, PcGuest).empty() && To(a, PcGuest)[0].substr(0, 2) == bytes::Of({184, 74});
        EXPECT_EQ(!lost, c.allowed) << c.what << ": " << a.log;
    }
}

TEST_F(PracticeChessReferee, ResignDrawCheckAndTheNextGame) {
    Playing();
    // The draw offer goes to the other seat; its refusal back to the offerer.
    EXPECT_EQ(To(Ask(PcOwner, {152, 61, 7}), PcGuest), std::vector<std::string>{bytes::Of({184, 72})});
    EXPECT_EQ(To(Ask(PcGuest, {152, 62, 7, 2}), PcOwner), std::vector<std::string>{bytes::Of({184, 73, 2})});
    EXPECT_TRUE(Ask(PcGuest, {152, 62, 7, 1}).relays.empty()) << "no offer is open";

    // A check report is passed on only when the named piece reaches the king: the cannon on 2 has two
    // screens before the king on 5 until the elephant on 3 steps away.
    Ask(PcOwner, {152, 60, 7, 10, 65, 2, 24});
    Ask(PcGuest, {152, 60, 7, 28, 28, 37, 0});
    EXPECT_TRUE(To(Ask(PcOwner, {152, 66, 7, 10, 2, 5}), PcGuest).empty()) << "two screens on row 1";
    Ask(PcOwner, {152, 60, 7, 12, 55, 46, 0});
    Ask(PcGuest, {152, 60, 7, 20, 3, 23, 0});
    EXPECT_EQ(To(Ask(PcOwner, {152, 66, 7, 10, 2, 5}), PcGuest), std::vector<std::string>{bytes::Of({184, 78})});
    EXPECT_TRUE(To(Ask(PcOwner, {152, 66, 7, 11, 71, 5}), PcGuest).empty()) << "that cannon is far off";

    // Resigning ends the game for both; both play again and the other seat moves first.
    const PracticeHall::Answer resign = Ask(PcGuest, {152, 63, 7, 1});
    EXPECT_EQ(To(resign, PcOwner), (std::vector<std::string>{bytes::Of({184, 74}) + PcI32(PcGuest) + bytes::Of({3}), bytes::Of({184, 77})}));
    EXPECT_TRUE(Ask(PcOwner, {152, 65, 7, 1}).relays.empty());
    const PracticeHall::Answer again = Ask(PcGuest, {152, 65, 7, 1});
    EXPECT_EQ(To(again, PcOwner), std::vector<std::string>{bytes::Of({184, 76}) + PcI32(PcGuest) + PcI32(1) + PcI32(0)});
    ASSERT_NE(chess.GameAt(7), nullptr);
    EXPECT_EQ(chess.GameAt(7)->firstSeat, 1);
}

TEST_F(PracticeChessReferee, TheServersOwnSeatAnswersEveryMove) {
    Enter(PcOwner);
    Say(PcOwner, "/hall open 9");
    // Outside the chess hall the speaker is told how to enter it; no seat is taken.
    const PracticeHall::Answer outside = Say(PcGuest, "/chess bot");
    ASSERT_EQ(To(outside, PcGuest).size(), 1u);
    EXPECT_EQ(To(outside, PcGuest)[0].substr(0, 2), bytes::Of({20, 3}));
    EXPECT_NE(outside.log.find("not in the hall"), std::string::npos);
    Enter(PcGuest);
    EXPECT_NE(Say(PcGuest, "/chess bot").log.find("refused"), std::string::npos) << "not the first seat";
    EXPECT_EQ(hall.FindTable(9)->seats[1], 0);
    Say(PcOwner, "/chess bot");
    const PracticeHall::Answer start = Say(PcOwner, "/hall start");
    EXPECT_EQ(To(start, PcOwner).back(), bytes::Of({184, 76}) + PcI32(PcOwner) + PcI32(0) + PcI32(0));
    // Each own move is answered by one of the server's: its move (70) and the clocks come back at once.
    for (const auto& m : std::vector<std::vector<int>>{{152, 60, 9, 12, 55, 46, 0}, {152, 60, 9, 16, 63, 54, 0}}) {
        const std::vector<std::string> back = To(Ask(PcOwner, m), PcOwner);
        ASSERT_GE(back.size(), 3u);
        EXPECT_EQ(back[0].substr(0, 2), bytes::Of({184, 75}));
        EXPECT_EQ(back[1].substr(0, 2), bytes::Of({184, 70}));
        EXPECT_GE(static_cast<uint8_t>(back[1][2]), 17) << "a piece of side 2";
    }
    // Leaving the table ends the game and the hall closes the owner's table.
    const PracticeHall::Answer leave = Ask(PcOwner, {152, 190, 9, 3});
    EXPECT_EQ(chess.GameAt(9), nullptr);
    EXPECT_EQ(hall.FindTable(9), nullptr);
    EXPECT_NE(leave.log.find("hall 28"), std::string::npos) << leave.log;
}

TEST_F(PracticeChessReferee, LeavingTellsTheOtherSeat) {
    Playing();
    const PracticeHall::Answer leave = Ask(PcGuest, {152, 190, 7, 3});
    EXPECT_EQ(To(leave, PcOwner).front(), bytes::Of({184, 198, 2}) + PcI32(PcGuest) + bytes::Of({2}));
    EXPECT_EQ(chess.GameAt(7), nullptr);
    ASSERT_NE(hall.FindTable(7), nullptr);
    EXPECT_EQ(hall.FindTable(7)->seats[1], 0);
    EXPECT_TRUE(Ask(PcOwner, {152, 190, 7, 3}).log.empty()) << "no game is left to leave";
}

TEST_F(PracticeChessReferee, AJoinAtTheServersOwnTableStartsAGameItOpensAndLeavingOpensTheTableAgain) {
    // The Go and five-in-a-row halls number their own table 16 too; the chess game keeps to its own.
    hall.Request(PcOwner, bytes::Of({152, 22, 1, 1}));
    hall.Request(PcOwner, bytes::Of({152, 22, 4, 1}));
    Enter(PcGuest);
    ASSERT_NE(hall.FindTable(2, 16), nullptr);
    EXPECT_EQ(hall.FindTable(2, 16)->seats[0], PracticeHall::ChessPartnerId);
    // The join starts the table; the server's player sits first and opens the game with its move.
    PracticeHall::Answer join = hall.Request(PcGuest, bytes::Of({152, 26, 2, 16}));
    chess.Sync(hall, join);
    const std::vector<std::string> got = To(join, PcGuest);
    ASSERT_GE(got.size(), 5u) << join.log;
    EXPECT_EQ(got[0], bytes::Of({184, 36, 1}));
    EXPECT_EQ(got[2], bytes::Of({184, 39, 2, 16}));
    EXPECT_EQ(got[3], bytes::Of({184, 76}) + PcI32(PracticeHall::ChessPartnerId) + PcI32(0) + PcI32(0));
    EXPECT_TRUE(std::any_of(got.begin() + 4, got.end(), [](const std::string& m) { return m.substr(0, 2) == bytes::Of({184, 70}); }))
        << "its first move";
    ASSERT_NE(chess.GameAt(16), nullptr);
    // The game lasts through the next request's look at the hall.
    const std::vector<std::string> answered = To(Ask(PcGuest, {152, 61, 16}), PcGuest);
    EXPECT_EQ(answered, std::vector<std::string>{bytes::Of({184, 73, 2})}) << "the server's player declines the draw";
    ASSERT_NE(chess.GameAt(16), nullptr);
    // Leaving ends the game; the table stays, open, with the server's player waiting.
    Ask(PcGuest, {152, 190, 16, 3});
    EXPECT_EQ(chess.GameAt(16), nullptr);
    const PracticeHall::Table* t = hall.FindTable(2, 16);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->state, 1);
    EXPECT_EQ(t->seats[1], 0);
    Enter(PcOwner);
    EXPECT_EQ(To(hall.Request(PcOwner, bytes::Of({152, 26, 2, 16})), PcOwner).at(0), bytes::Of({184, 36, 1}));
}

}  // namespace
