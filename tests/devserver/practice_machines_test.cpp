// The practice server's prize machines: its reader refuses malformed requests and the prizes it draws
// come from the board it sent or the picks it was sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/bytes.h"
#include "devserver/practice_machines.h"

namespace {

std::string MachineChat(const std::string& line) { return std::string{2, 1, 0} + line; }

TEST(PracticeMachines, BigSmallPrizesComeFromThePicks) {
    PracticeMachines m;
    EXPECT_EQ(m.Request(7, PracticeMachines::Message({49, 0x40})).replies,
              std::vector<std::string>{PracticeMachines::Message({50, 97, 0, 0})})
        << "no picks: no prize";
    std::string picks = PracticeMachines::Message({49, 0x3F});
    for (uint16_t item = 1; item <= 9; ++item) bytes::PutU16(picks, item);
    // Nine picks of two bytes after a two-byte header make 20 bytes, so 19 cuts the last pick in
    // half.
    EXPECT_TRUE(m.Request(7, picks.substr(0, 19)).replies.empty()) << "a pick short";
    EXPECT_EQ(m.Request(7, picks).replies, std::vector<std::string>{PracticeMachines::Message({50, 96, 1})});
    // Nine picks were sent but 22 entries are stored; a draw must still give an item from 1 to 9.
    EXPECT_EQ(m.players[7].picks.size(), 22u);
    // The prize is drawn, so the request is repeated to give a stray one more chances to show.
    for (int i = 0; i < 20; ++i) {
        const auto a = m.Request(7, PracticeMachines::Message({49, 0x40}));
        ASSERT_EQ(a.replies.size(), 1u);
        const uint16_t prize = bytes::GetU16(a.replies[0], 2);
        EXPECT_TRUE(prize >= 1 && prize <= 9) << prize;
    }
}

TEST(PracticeMachines, BoxPrizesAreEntriesOfTheBoardSent) {
    PracticeMachines m;
    const auto opened = m.Chat(3, MachineChat("/boxlaba"));
    ASSERT_EQ(opened.replies.size(), 1u);
    ASSERT_EQ(opened.replies[0].size(), 2u + 22 * 4);
    std::set<std::string> board;
    // Board entries are compared as their raw four bytes, so the check needs no knowledge of the
    // fields inside.
    for (size_t k = 0; k < 22; ++k) board.insert(opened.replies[0].substr(2 + 4 * k, 4));
    const auto prize = m.Request(3, PracticeMachines::Message({49, 0x80}));
    ASSERT_EQ(prize.replies.size(), 1u);
    EXPECT_EQ(prize.replies[0].substr(0, 2), PracticeMachines::Message({50, 113}));
    EXPECT_TRUE(board.count(prize.replies[0].substr(2)));
    EXPECT_TRUE(m.Request(4, PracticeMachines::Message({49, 0xA3})).replies.empty()) << "no key board sent";
}

TEST(PracticeMachines, PokesOutsideTheBoardOrForAnotherAreRefused) {
    PracticeMachines m;
    // Builds a ten-byte request: header, two-byte number, four-byte serial, column, row. Taking
    // number and serial as arguments lets a case change one field while the rest match the current
    // board.
    auto poke = [&](uint16_t number, uint32_t serial, uint8_t column, uint8_t row) {
        std::string r = PracticeMachines::Message({49, 0x46});
        bytes::PutU16(r, number);
        bytes::PutU32(r, serial);
        return m.Request(1, r + PracticeMachines::Message({column, row}));
    };
    EXPECT_TRUE(poke(m.pokeNumber, m.pokeSerial, 0, 3).replies.empty());
    EXPECT_TRUE(poke(m.pokeNumber, m.pokeSerial, 3, 11).replies.empty());
    EXPECT_TRUE(poke(m.pokeNumber, m.pokeSerial + 1, 3, 3).replies.empty());
    const auto a = poke(m.pokeNumber, m.pokeSerial, 3, 4);
    ASSERT_EQ(a.replies.size(), 2u);
    // Columns and rows count from 1, with ten cells to a column: column 3, row 4 is (3 - 1) * 10 +
    // (4 - 1) = 23.
    EXPECT_EQ(m.pokeCells[2 * 10 + 3], 1);
    EXPECT_EQ(static_cast<uint8_t>(a.replies[1][1]), 103);
    EXPECT_TRUE(poke(m.pokeNumber, m.pokeSerial, 3, 4).replies.empty()) << "a poked cell";
    // One poke was accepted, so a refused poke that also took a prize would bring this total below
    // 99.
    EXPECT_EQ(uint32_t(m.blanks) + m.consolations + m.grands, 99u);
}

}  // namespace
