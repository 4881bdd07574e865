// The practice server's event points and the messages it builds for event NPCs, the slot machine, mines
// and status marks, read back by the client's handlers.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "base/bytes.h"
#include "devserver/practice_event_npcs.h"
#include "support/event_npc_points_writer.h"

namespace {

// The points are numbered 0 to 260, so the checks take one from inside and the very last. A file
// one byte short or long gives an empty list, not the points that could still be read.
TEST(PracticeEventNpcs, ReadsTheDataKitsPointsAndRefusesOtherSizes) {
    const std::string file = fixtures::EventNpcPointsBytes();
    const auto points = ReadPracticeEventPoints(file);
    ASSERT_EQ(points.size(), 261u);
    EXPECT_EQ(points[3].map, fixtures::EventNpcPointAt(3).map);
    EXPECT_EQ(points[260].y, fixtures::EventNpcPointAt(260).y);
    EXPECT_TRUE(ReadPracticeEventPoints(file.substr(0, file.size() - 1)).empty());
    EXPECT_TRUE(ReadPracticeEventPoints(file + "x").empty());
}

TEST(PracticeEventNpcs, MessagesCarryTheirFields) {
    const PracticeEventPoint p{4000, 100, 50};
    EXPECT_EQ(PracticeEventNpcMessage(59012, p, 1), bytes::Of({50, 18, 0x84, 0xE6, 0, 0, 100, 0, 50, 0, 1}));
    // Numbers go low byte first: 59012 is 0xE684, sent as 0x84, 0xE6. Where the message above has
    // two zero bytes, the notice carries the map, 4000, as 0xA0, 0x0F.
    EXPECT_EQ(PracticeEventNpcNotice(59012, p), bytes::Of({50, 90, 0x84, 0xE6, 0xA0, 0x0F, 100, 0, 50, 0}));
    EXPECT_EQ(PracticeMinesPlaced(7, {{10, 20}}), bytes::Of({183, 52, 7, 0, 10, 20}));
    // Removal keeps the layout of placing, with zero where the mines' number stood, so the
    // coordinates begin at the same offset in both.
    EXPECT_EQ(PracticeMinesRemoved({{10, 20}}), bytes::Of({183, 54, 0, 0, 10, 20}));
    EXPECT_EQ(PracticeStatusMarkCleared(5, 3, 2), bytes::Of({50, 85, 5, 0, 0, 0, 3, 2}));
    EXPECT_EQ(PracticeStatusMark(5, 3, 1, 2, 3).size(), 15u);
}

TEST(PracticeEventNpcs, SlotMachinePaysPrizesOfItsReelAndTakesTheCost) {
    PracticeSlotMachine machine(7, {500, 501, 502});
    // Ten points are the least that opens the machine: 9 is answered with 2, 10 with 1.
    EXPECT_EQ(machine.Open(9), bytes::Of({50, 96, 2}));
    EXPECT_EQ(machine.Open(10), bytes::Of({50, 96, 1}));
    int32_t points = 25;
    std::set<uint16_t> prizes;
    uint16_t prize = 0;
    for (int i = 0; i < 2; ++i) {
        // A spin takes ten points from the caller's count and writes the prize both to the
        // variable and to bytes 2 and 3 of the message, so two spins bring 25 down to 5.
        const std::string m = machine.Spin(points, prize);
        EXPECT_EQ(bytes::GetU16(m, 2), prize);
        prizes.insert(prize);
    }
    EXPECT_EQ(points, 5);
    for (uint16_t p : prizes) EXPECT_TRUE(p >= 500 && p <= 502);
    // With 5 points left a spin costs nothing and is answered with prize 0.
    EXPECT_EQ(machine.Spin(points, prize), bytes::Of({50, 97, 0, 0}));
    EXPECT_EQ(points, 5);
    bool won = false;
    // Winning is left to the machine, so the test asks only that the flag and byte 4 of the
    // message agree.
    const std::string bet = machine.Bet(won);
    EXPECT_EQ(bytes::At(bet, 4), won ? 1 : 0);
}

// The chat commands: their numbers, the defaults left out, and lines refused for a bad number, a
// number out of range, a count of numbers that does not fit or a command that merely starts the word.
TEST(PracticeEventNpcs, ChatCommandsReadTheirNumbersAndRefuseBadOnes) {
    using K = PracticeEventCommand::Kind;
    // The defaults are what a command must yield when its numbers are left out: a bare /mines
    // reads as value 1, and /eventnpc with one number as point 0. An empty kind marks a line to be
    // refused.
    struct Case {
        std::string text;
        std::optional<K> kind;
        int32_t number = 0, point = 0;
        uint16_t value = 1;
        uint8_t markKind = 1;
    };
    // The refused numbers sit just past their limits: 261 after the last point, 65536 after the
    // largest 16-bit value, 256 after the largest byte.
    const Case cases[] = {
        {"/eventnpc 59000 7", K::ShowNpc, 59000, 7},
        {"tester: /eventnpc 59001", K::ShowNpc, 59001, 0},
        {"/hideeventnpc 59000 260", K::HideNpc, 59000, 260},
        {"/mines", K::LayMines},
        {"/mines 9", K::LayMines, 0, 0, 9},
        {"/clearmines", K::ClearMines},
        {"/mark 4", K::Mark, 0, 0, 1, 4},
        {"/unmark", K::Unmark},
        {"/eventnpc", std::nullopt},
        {"/eventnpc 59000 261", std::nullopt},
        {"/eventnpc -1", std::nullopt},
        {"/eventnpc 59000 1 2", std::nullopt},
        {"/eventnpc 12x", std::nullopt},
        {"/mines 65536", std::nullopt},
        {"/mines 0", std::nullopt},
        {"/mark 256", std::nullopt},
        {"/clearmines 3", std::nullopt},
        {"/minesweeper", std::nullopt},
        {"hello", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = ReadPracticeEventCommand(std::string{char(2), char(1)} + c.text + std::string(1, '\0'));
        ASSERT_EQ(read.has_value(), c.kind.has_value()) << c.text;
        // A refused line has no command to look into, and reading the empty optional would be
        // undefined.
        if (!read) continue;
        EXPECT_EQ(read->kind, *c.kind) << c.text;
        EXPECT_EQ(read->number, c.number) << c.text;
        EXPECT_EQ(read->point, c.point) << c.text;
        EXPECT_EQ(read->value, c.value) << c.text;
        EXPECT_EQ(read->markKind, c.markKind) << c.text;
    }
    EXPECT_FALSE(ReadPracticeEventCommand(std::string{char(7), char(1)} + "/mines"));  // not a chat request
}

}  // namespace
