// The practice chess hall and its relay: who may open, join, start, reset and leave a table, the bytes
// each answer carries and to whom, and the chess lines relayed to the table or refused.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_chess.h"
#include "devserver/practice_hall.h"

namespace {

constexpr int32_t PtOwner = 4001, PtGuest = 4002, PtThird = 4003;

std::string PtI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

struct PracticeTables : ::testing::Test {
    PracticeHall hall;
    PracticeChess chess;
    PracticeHall::Answer Say(int32_t id, const std::string& line) { return hall.Chat(id, "\x02\x01" + line); }
    // The kind pop-up's choice of the chess hall, as the client sends it.
    PracticeHall::Answer Enter(int32_t id) { return hall.Request(id, bytes::Of({152, 22, 2, 1})); }
    // Owner and guest at table 7, the game started.
    void Playing() {
        for (int32_t id : {PtOwner, PtGuest, PtThird}) Enter(id);
        Say(PtOwner, "/hall open 7");
        Say(PtGuest, "/hall join 7");
        Say(PtOwner, "/hall start");
    }
};

// A kind-2 table of time 10 as the list and the open result carry it: number, status, time, chip
// kind 1, stake 0, no description.
std::string PtChessEntry(int table) { return bytes::Of({table, 2, 10, 1}) + PtI32(0) + bytes::Of({0}); }

TEST_F(PracticeTables, TheHallAnswersEachRequestToTheRightPlayers) {
    Enter(PtOwner);
    PracticeHall::Answer enter = Enter(PtGuest);
    ASSERT_EQ(enter.relays.size(), 3u);
    EXPECT_EQ(enter.relays[0].message, bytes::Of({184, 32}));
    EXPECT_EQ(enter.relays[0].ids, std::vector<int32_t>{PtGuest});
    EXPECT_EQ(enter.relays[1].message, bytes::Of({184, 41, 2}) + PtI32(PtOwner));
    EXPECT_EQ(enter.relays[1].ids, std::vector<int32_t>{PtGuest});
    EXPECT_EQ(enter.relays[2].message, bytes::Of({184, 41, 2}) + PtI32(PtGuest));
    EXPECT_EQ(enter.relays[2].ids, std::vector<int32_t>{PtOwner});

    PracticeHall::Answer open = Say(PtOwner, "/hall open 7");
    ASSERT_EQ(open.relays.size(), 1u);
    EXPECT_EQ(open.relays[0].message, bytes::Of({184, 35, 1, 2}) + PtChessEntry(7) + PtI32(PtOwner));
    EXPECT_EQ(open.relays[0].ids, (std::vector<int32_t>{PtOwner, PtGuest}));
    PracticeHall::Answer join = Say(PtGuest, "/hall join 7");
    ASSERT_EQ(join.relays.size(), 2u);
    EXPECT_EQ(join.relays[0].message, bytes::Of({184, 36, 1}));
    EXPECT_EQ(join.relays[1].message, bytes::Of({184, 37, 2, 7}) + PtI32(PtGuest));
    // A later entrant sees the table with both seats on page 1.
    Enter(PtThird);
    EXPECT_EQ(hall.log[hall.log.size() - 4], bytes::Of({184, 32}) + PtChessEntry(7) + PtI32(PtOwner) + PtI32(PtGuest));
}

TEST_F(PracticeTables, TheHallsGameCommandsCarryStakesPassCodesAndPages) {
    const auto ask = [&](int32_t id, std::initializer_list<int> head, const std::string& tail = {}) {
        return hall.Request(id, bytes::Of(head) + tail);
    };
    ask(PtOwner, {152, 22, 5, 1});
    ask(PtGuest, {152, 22, 5, 1});
    EXPECT_NE(ask(PtOwner, {152, 182, 12, 3, 1}).log.find("stake"), std::string::npos);
    PracticeHall::Answer open = ask(PtOwner, {152, 25, 5, 12}, "ab    " + bytes::Of({7}) + "hi");
    ASSERT_EQ(open.relays.size(), 1u);
    EXPECT_EQ(open.relays[0].message, bytes::Of({184, 35, 1, 5, 12, 3, 7, 1, 3, 2}) + "hi" + PtI32(PtOwner));
    // A private table wants its pass code; a wrong one is refused.
    EXPECT_EQ(ask(PtGuest, {152, 26, 5, 12}, "zz    ").relays.at(0).message, bytes::Of({184, 36, 0}));
    EXPECT_EQ(ask(PtGuest, {152, 26, 5, 12}, "ab    ").relays.at(0).message, bytes::Of({184, 36, 1}));
    // Page 2 of kind 5 lists table 12; a page past the kind's tables and a stake outside 1..4 are refused.
    PracticeHall::Answer page = ask(PtThird, {152, 22, 5, 2});
    EXPECT_EQ(page.relays.at(0).message.substr(0, 4), bytes::Of({184, 32, 12, 3}));
    EXPECT_TRUE(ask(PtThird, {152, 22, 5, 6}).relays.empty());
    EXPECT_NE(ask(PtThird, {152, 188, 1, 5, 1}).log.find("refused"), std::string::npos);
    EXPECT_NE(ask(PtThird, {152, 193, 1, 1, 1, 0x81, 0x8d, 0x5b, 0}).log.find("refused"), std::string::npos);
    // Start waits for a full table; the guest's leave empties the seat, the owner's close ends the table.
    EXPECT_TRUE(ask(PtOwner, {152, 27, 5, 12}).relays.empty());
    EXPECT_EQ(ask(PtGuest, {152, 24, 5, 12}).relays.at(0).message, bytes::Of({184, 38, 5, 12}) + PtI32(PtGuest));
    EXPECT_EQ(ask(PtOwner, {152, 28, 5, 12}).relays.at(0).message, bytes::Of({184, 40, 5, 12}));
    EXPECT_TRUE(hall.tables.empty());
    // Leaving the hall (page 0) tells the others.
    EXPECT_EQ(ask(PtGuest, {152, 22, 5, 0}).relays.at(0).message, bytes::Of({184, 42, 5}) + PtI32(PtGuest) + bytes::Of({0}));
    EXPECT_TRUE(ask(PtGuest, {152, 99, 5, 0}).log.empty()) << "not a hall request";
}

TEST_F(PracticeTables, TheLogMasksAPrivateTablesPassCode) {
    const std::string code = "q7Zp9x";
    std::string codeHex;
    for (unsigned char b : code) codeHex += " " + std::string(1, "0123456789abcdef"[b >> 4]) + "0123456789abcdef"[b & 15];
    hall.Request(PtOwner, bytes::Of({152, 22, 5, 1}));
    hall.Request(PtGuest, bytes::Of({152, 22, 5, 1}));
    const PracticeHall::Answer open = hall.Request(PtOwner, bytes::Of({152, 25, 5, 12}) + code + bytes::Of({7}) + "hi");
    const PracticeHall::Answer wrong = hall.Request(PtGuest, bytes::Of({152, 26, 5, 12}) + "q7Zp9y");
    const PracticeHall::Answer join = hall.Request(PtGuest, bytes::Of({152, 26, 5, 12}) + code);
    ASSERT_EQ(join.relays.at(0).message, bytes::Of({184, 36, 1})) << "the code still opens the table";
    // Every byte but the code is logged as sent.
    EXPECT_EQ(open.log.rfind("hall open 98 19 05 0c ****** 07 68 69:", 0), 0u) << open.log;
    EXPECT_EQ(join.log.rfind("hall join 98 1a 05 0c ******:", 0), 0u) << join.log;
    for (const PracticeHall::Answer* a : {&open, &wrong, &join}) {
        EXPECT_EQ(a->log.find(code), std::string::npos) << a->log;
        EXPECT_EQ(a->log.find(codeHex.substr(0, 12)), std::string::npos) << a->log;
    }
    // A join without a code (a public table) is logged whole.
    EXPECT_EQ(hall.Request(PtThird, bytes::Of({152, 26, 5, 12})).log.rfind("hall join 98 1a 05 0c:", 0), 0u);
}

TEST_F(PracticeTables, RequestsThatCannotBeGrantedAreRefused) {
    Playing();
    const size_t logged = hall.log.size();
    // Opening a taken table, joining a playing one: a refusal to the asker only.
    EXPECT_EQ(Say(PtThird, "/hall open 7").relays.at(0).message, bytes::Of({184, 33, 0, 0}) + PtI32(PtOwner) + bytes::Of({0}));
    EXPECT_EQ(Say(PtThird, "/hall join 7").relays.at(0).message, bytes::Of({184, 36, 0}));
    EXPECT_EQ(hall.log.size(), logged + 2);
    // Nothing sent for these: no table number, not seated, not the first seat.
    for (const auto& [id, line] : std::vector<std::pair<int32_t, std::string>>{
             {PtThird, "/hall join 97"}, {PtThird, "/hall start"}, {PtGuest, "/hall reset"}, {PtGuest, "/hall start"}}) {
        const PracticeHall::Answer a = Say(id, line);
        EXPECT_TRUE(a.relays.empty()) << line;
        EXPECT_NE(a.log.find("refused"), std::string::npos) << line;
    }
    EXPECT_EQ(hall.log.size(), logged + 2);
    EXPECT_TRUE(Say(PtOwner, "/hallway").log.empty());
    // A player outside the chess hall (the client opens its hall only for the kind chosen in its own
    // menu) is told to enter it first; no table opens.
    constexpr int32_t outsider = 4009;
    for (const std::string line : {"/hall", "/hall open 9", "/hall start"}) {
        const PracticeHall::Answer a = Say(outsider, line);
        ASSERT_EQ(a.relays.size(), 1u) << line;
        EXPECT_EQ(a.relays[0].message.substr(0, 2), bytes::Of({20, 3})) << line;
        EXPECT_EQ(a.relays[0].ids, std::vector<int32_t>{outsider});
        EXPECT_NE(a.log.find("not in the hall"), std::string::npos) << line;
    }
    EXPECT_EQ(hall.FindTable(9), nullptr);
    EXPECT_FALSE(hall.InHall(outsider, 2)) << "a page asked on the chat line does not enter the hall";
    EXPECT_EQ(hall.log.size(), logged + 2);
}

TEST_F(PracticeTables, ResetAndTheFirstSeatLeavingClearTheTable) {
    Playing();
    PracticeHall::Answer reset = Say(PtOwner, "/hall reset");
    ASSERT_EQ(reset.relays.size(), 3u);
    EXPECT_EQ(reset.relays[0].message, bytes::Of({184, 38, 2, 7}) + PtI32(PtGuest));
    EXPECT_EQ(reset.relays[1].message, bytes::Of({184, 40, 2, 7}));
    EXPECT_EQ(reset.relays[2].message, bytes::Of({184, 35, 1, 2}) + PtChessEntry(7) + PtI32(PtOwner));
    ASSERT_NE(hall.FindTable(7), nullptr);
    EXPECT_EQ(hall.FindTable(7)->state, 1);
    EXPECT_EQ(hall.FindTable(7)->seats, (std::array<int32_t, 4>{PtOwner, 0, 0, 0}));
    // The guest may join again; the first seat leaving stands everyone up and closes the table.
    Say(PtGuest, "/hall join 7");
    PracticeHall::Answer leave = Say(PtOwner, "/hall leave");
    ASSERT_EQ(leave.relays.size(), 2u);
    EXPECT_EQ(leave.relays[1].message, bytes::Of({184, 40, 2, 7}));
    EXPECT_EQ(hall.FindTable(7), nullptr);
    EXPECT_EQ(hall.TableOf(PtGuest), nullptr);
}

TEST_F(PracticeTables, ChessLinesAreRelayedToTheTableWithTheirBytes) {
    Playing();
    const struct {
        std::string line;
        std::string bytes;
    } cases[] = {
        {"/chess move 5 10 19", bytes::Of({184, 70, 5, 10, 19})},
        {"/chess move 5 10 19 21", bytes::Of({184, 70, 5, 10, 19, 21})},
        {"/chess offer 2", bytes::Of({184, 73, 2})},
        {"/chess flag 77", bytes::Of({184, 77})},
        {"/chess result 4002 2", bytes::Of({184, 74}) + PtI32(PtGuest) + bytes::Of({2})},
        {"/chess clocks 300 1 65535 0", bytes::Of({184, 75, 0x2C, 0x01, 1, 0xFF, 0xFF, 0})},
        {"/chess times 1 2 3", bytes::Of({184, 76}) + PtI32(1) + PtI32(2) + PtI32(3)},
    };
    for (const auto& c : cases) {
        const PracticeHall::Answer a = chess.Chat(PtGuest, "\x02\x01" + c.line, hall);
        ASSERT_EQ(a.relays.size(), 1u) << c.line;
        EXPECT_EQ(a.relays[0].message, c.bytes) << c.line;
        EXPECT_EQ(a.relays[0].ids, (std::vector<int32_t>{PtOwner, PtGuest})) << c.line;
    }
    // Out of range, missing or extra words, a flag of another sub-code, or no playing table: nothing relayed.
    for (const auto& [id, line] : std::vector<std::pair<int32_t, std::string>>{
             {PtGuest, "/chess move 5 10 91"}, {PtGuest, "/chess move 33 1 2"}, {PtGuest, "/chess move 5 10"},
             {PtGuest, "/chess offer 3"}, {PtGuest, "/chess flag 73"}, {PtGuest, "/chess result -1 2"},
             {PtGuest, "/chess clocks 65536 0 0 0"}, {PtGuest, "/chess times 1 2 3 4"}, {PtThird, "/chess offer 1"}}) {
        const PracticeHall::Answer a = chess.Chat(id, "\x02\x01" + line, hall);
        EXPECT_TRUE(a.relays.empty()) << line;
        EXPECT_FALSE(a.log.empty()) << line;
    }
    EXPECT_EQ(chess.log.size(), std::size(cases));
}

}  // namespace
