// The practice server's sea: its readers of the ship requests, the courses it cuts off the island's
// coast, the NPC ship's answers and the hits it judges.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/bytes.h"
#include "devserver/practice_sea.h"

namespace {

constexpr int32_t PsOwn = 10001;

std::string PsNpcShot(uint16_t x, uint16_t y, uint8_t elevation) {
    std::string m{char(156), char(62)};
    bytes::PutI32(m, PracticeSea::NpcShip);
    bytes::PutU16(m, x);
    bytes::PutU16(m, y);
    return m + static_cast<char>(elevation) + '\x03';
}

TEST(PracticeSea, CoursesEndOffTheIsland) {
    // Open water: the course is kept whole.
    EXPECT_EQ(PracticeSea::CourseEnd(1800, 1500, 2150, 1500), (std::pair<int32_t, int32_t>{2150, 1500}));
    // Onto the island (cells 50..61 x 18..27): it ends 80 px off the first land.
    const auto [x, y] = PracticeSea::CourseEnd(2150, 1500, 2500, 1300);
    EXPECT_FALSE(PracticeSea::IsLand(x, y));
    EXPECT_LT(x, 2400 - 80 + 8);
    EXPECT_GT(x, 2150);
    // Already at the coast: no way on.
    EXPECT_EQ(PracticeSea::CourseEnd(2330, 1300, 2500, 1300), (std::pair<int32_t, int32_t>{2330, 1300}));
}

TEST(PracticeSea, SteeringSailsTheShipWhichStopsWhereItWasSent) {
    PracticeSea sea;
    std::string steer{char(156), char(16)};
    for (uint16_t v : {uint16_t(90), uint16_t(2150), uint16_t(1500)}) bytes::PutU16(steer, v);
    steer += '\x06';
    const PracticeSeaAnswer a = sea.Request(PsOwn, steer, 1000);
    ASSERT_EQ(a.toSender.size(), 1u);
    EXPECT_EQ(a.toSender[0], PracticeSea::Move(PsOwn, 100, 0, 1800, 1500, 2150, 1500, 6));
    EXPECT_TRUE(sea.Due(PsOwn, 2000).toSender.empty()) << "under way";
    // 350 px at 12.59 px a step: there within 28 steps.
    const PracticeSeaAnswer stop = sea.Due(PsOwn, 1000 + 2800);
    EXPECT_EQ(stop.toSender, std::vector<std::string>{PracticeSea::Move(PsOwn, 0, 0, 2150, 1500, 2150, 1500, 6)});
    EXPECT_TRUE(sea.Due(PsOwn, 5000).toSender.empty()) << "stopped once";
    // A message cut short or running long is logged, not answered.
    for (const std::string& bad : {steer.substr(0, 8), steer + '\x00'}) {
        const PracticeSeaAnswer b = sea.Request(PsOwn, bad, 6000);
        EXPECT_TRUE(b.toSender.empty());
        EXPECT_NE(b.log.find("unreadable"), std::string::npos);
    }
}

TEST(PracticeSea, TheNpcShipSailsUpToTheSailorsShipNeverOverIt) {
    PracticeSea sea;
    std::string steer{char(156), char(60)};
    bytes::PutI32(steer, PracticeSea::NpcShip);
    // Straight at the sailor's ship from its start north-east of it: the course ends at the berth's edge.
    for (uint16_t v : {uint16_t(225), PracticeSea::StartX, PracticeSea::StartY}) bytes::PutU16(steer, v);
    const PracticeSeaAnswer a = sea.Request(PsOwn, steer + '\x03', 1000);
    ASSERT_EQ(a.toSender.size(), 1u);
    const auto [x, y] = std::pair{sea.npc.destX, sea.npc.destY};
    EXPECT_TRUE(std::abs(x - PracticeSea::StartX) >= PracticeSea::BerthAcross - 8 ||
                std::abs(y - PracticeSea::StartY) >= PracticeSea::BerthDown - 8)
        << x << "," << y;
    EXPECT_FALSE(std::abs(x - PracticeSea::StartX) < PracticeSea::BerthAcross && std::abs(y - PracticeSea::StartY) < PracticeSea::BerthDown);
    EXPECT_EQ(a.toSender[0].substr(16, 4), bytes::Of({uint8_t(x), uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8)})) << "the move sails there";
    // Away from the ship on open water the course is kept whole.
    const std::pair<int32_t, int32_t> sailor{PracticeSea::StartX, PracticeSea::StartY};
    EXPECT_EQ(PracticeSea::CourseEnd(2000, 1000, 2000, 900, &sailor), (std::pair<int32_t, int32_t>{2000, 900}));
}

TEST(PracticeSea, TheNpcShipTakesItsTargetAndItsShotsAreJudged) {
    PracticeSea sea;
    std::string enter{char(156), char(63)};
    bytes::PutI32(enter, PracticeSea::NpcShip);
    EXPECT_EQ(sea.Request(PsOwn, enter + '\x01').toSender, std::vector<std::string>{PracticeSea::NpcTarget(PracticeSea::NpcShip, PsOwn)});
    EXPECT_EQ(sea.Request(PsOwn, enter + '\x02').toSender, std::vector<std::string>{PracticeSea::NpcTarget(PracticeSea::NpcShip, 0)});
    EXPECT_TRUE(sea.Request(PsOwn, enter + '\x03').toSender.empty());
    // A shot at the sailor's ship hits it and lowers its hull; one 100 px off splashes.
    const PracticeSeaAnswer hit = sea.Request(PsOwn, PsNpcShot(1820, 1510, 31));
    ASSERT_EQ(hit.toSender.size(), 3u);
    EXPECT_EQ(hit.toSender[0], PracticeSea::ShotFired(PracticeSea::NpcShip, 1, 1820, 1510, 1, 3));
    EXPECT_EQ(hit.toSender[1], PracticeSea::ShotLanded(1, 1820, 1510, PsOwn, PracticeSea::OwnType));
    EXPECT_EQ(hit.toSender[2], PracticeSea::Hull(PsOwn, 1400));
    const PracticeSeaAnswer miss = sea.Request(PsOwn, PsNpcShot(1900, 1500, 31));
    ASSERT_EQ(miss.toSender.size(), 2u);
    EXPECT_EQ(miss.toSender[1], PracticeSea::ShotLanded(2, 1900, 1500, 0, 0));
    EXPECT_TRUE(sea.Request(PsOwn, PsNpcShot(1800, 1500, 90)).toSender.empty()) << "no gun lifts that far";
    // The landing point travels as value + 30,000.
    EXPECT_EQ(PracticeSea::ShotLanded(7, 100, 200, 0, 0).substr(2, 6), bytes::Of({7, 0, 0x94, 0x75, 0xF8, 0x75}));
}

}  // namespace
