// The practice server's event points and the messages it builds for event NPCs, the slot machine, mines
// and status marks, read back by the client's handlers.
#include <gtest/gtest.h>

#include <set>

#include "base/bytes.h"
#include "devserver/practice_event_npcs.h"
#include "support/event_npc_points_writer.h"

namespace {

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
    EXPECT_EQ(PracticeEventNpcNotice(59012, p), bytes::Of({50, 90, 0x84, 0xE6, 0xA0, 0x0F, 100, 0, 50, 0}));
    EXPECT_EQ(PracticeMinesPlaced(7, {{10, 20}}), bytes::Of({183, 52, 7, 0, 10, 20}));
    EXPECT_EQ(PracticeMinesRemoved({{10, 20}}), bytes::Of({183, 54, 0, 0, 10, 20}));
    EXPECT_EQ(PracticeStatusMarkCleared(5, 3, 2), bytes::Of({50, 85, 5, 0, 0, 0, 3, 2}));
    EXPECT_EQ(PracticeStatusMark(5, 3, 1, 2, 3).size(), 15u);
}

TEST(PracticeEventNpcs, SlotMachinePaysPrizesOfItsReelAndTakesTheCost) {
    PracticeSlotMachine machine(7, {500, 501, 502});
    EXPECT_EQ(machine.Open(9), bytes::Of({50, 96, 2}));
    EXPECT_EQ(machine.Open(10), bytes::Of({50, 96, 1}));
    int32_t points = 25;
    std::set<uint16_t> prizes;
    uint16_t prize = 0;
    for (int i = 0; i < 2; ++i) {
        const std::string m = machine.Spin(points, prize);
        EXPECT_EQ(bytes::GetU16(m, 2), prize);
        prizes.insert(prize);
    }
    EXPECT_EQ(points, 5);
    for (uint16_t p : prizes) EXPECT_TRUE(p >= 500 && p <= 502);
    EXPECT_EQ(machine.Spin(points, prize), bytes::Of({50, 97, 0, 0}));
    EXPECT_EQ(points, 5);
    bool won = false;
    const std::string bet = machine.Bet(won);
    EXPECT_EQ(bytes::At(bet, 4), won ? 1 : 0);
}

}  // namespace
