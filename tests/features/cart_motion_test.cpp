// Vehicle motion along the paths, the direction rule, the countdown, and the placement of reported
// vehicles by their state and the timetable.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/frametick.h"
#include "sea/transport/cart_manager.h"
#include "sea/transport/cart_placement_tables.h"
#include "features/cart_fixture.h"

namespace {

struct CartMotion : ::testing::Test {
    void SetUp() override { FrameTick = 10'000; }
    // Line 1, segment 1-2 (path 1) and segment 21-22 (path 13, on map 1000); line 3 segment 5-6 (path 4).
    TDask_CartManager carts{carttest::Tables({
        {1, 1, {{100, 100}, {100, 200}, {300, 200}}},
        {1, 13, {{0, 0}, {3000, 0}, {6000, 0}, {9000, 0}, {12000, 0}}},
        {3, 4, {{10, 10}, {20, 20}}},
    })};
    TDask_Cart& Vehicle(int32_t id) { return *carts.GetVehicle(carts.CreateOrUpdate(id)); }
};

TEST_F(CartMotion, AStepMovesByItsElapsedTimeAndNudgesOddSumsRight) {
    TDask_Cart& c = Vehicle(101);
    c.startX = c.x = 100;
    c.startY = c.y = 100;
    c.targetX = 100;
    c.targetY = 200;
    c.moving = 1;
    c.stepStart = 10'000;
    c.Move(10'100);
    EXPECT_EQ(c.x, 101);
    EXPECT_EQ(c.y, 135);
    EXPECT_EQ(c.moving, 1);
}

TEST_F(CartMotion, AVehicleWalksItsSegmentsPathAndStopsAtItsLastPoint) {
    TDask_Cart& c = Vehicle(101);
    carts.StartOnPath(carts.FindVehicle(101), *carts.Tables().PathOf(1, 1), 0, 1, 2);
    // The first frame heads for the second point: straight down.
    c.Move(10'020);
    EXPECT_EQ(c.direction, 4);
    EXPECT_EQ(c.targetY, 200);
    uint32_t t = 10'020;
    while (c.moving && t < 20'000) c.Move(t += 20);
    EXPECT_EQ(c.moving, 0);
    EXPECT_EQ(c.x, 300);
    EXPECT_EQ(c.y, 200);
    EXPECT_EQ(c.direction, 6);  // the last step went right
    // 100 + 200 pixels at 350 a second.
    EXPECT_NEAR(static_cast<double>(t - 10'020), 860, 60);
}

TEST_F(CartMotion, ASegmentWithoutAPathStopsTheVehicleWhereItIs) {
    TDask_Cart& c = Vehicle(201);
    c.x = c.targetX = c.startX = 55;
    c.y = c.targetY = c.startY = 66;
    c.fromNode = 1;
    c.toNode = 2;  // in line 2's table, but the data has no path for it
    c.moving = 1;
    c.Move(10'020);
    EXPECT_EQ(c.moving, 0);
    EXPECT_EQ(c.x, 55);
    EXPECT_EQ(c.y, 66);
}

TEST_F(CartMotion, DirectionsFollowTheEightSectors) {
    struct Case {
        int32_t dx, dy;
        uint8_t direction;
    };
    for (const Case& k : {Case{10, 0, 6}, Case{-10, 0, 2}, Case{0, 10, 4}, Case{0, -10, 0}, Case{-10, -10, 1},
                          Case{10, 10, 5}, Case{0, 0, 4}})
        EXPECT_EQ(TDask_Cart::DirectionTo(500, 500, 500 + k.dx, 500 + k.dy), k.direction) << k.dx << "," << k.dy;
}

TEST_F(CartMotion, TheCountdownRunsOnlyWhileTheVehicleIsDrawn) {
    TDask_Cart& c = Vehicle(101);
    c.moving = 0;
    c.boardable = 1;
    c.countdown = 30;
    c.countdownTick = 10'000;
    c.Move(15'000);
    EXPECT_EQ(c.countdown, 30);
    FrameTick = 11'001;
    c.DrawAt(0, 0);
    EXPECT_EQ(c.countdown, 29);
    c.DrawAt(0, 0);  // not a second later
    EXPECT_EQ(c.countdown, 29);
}

TEST_F(CartMotion, RemainingDistanceComesFromTheTimetableAndTheClock) {
    // Line 1, run 2, E2 = 300, game minute 500: (300 + 240 − 500) × 5 × 700 ÷ 2.3.
    EXPECT_NEAR(TDask_CartManager::RemainingDistance(300, cartroute::RunOffset(1, 2), 500, 700), 60869.6, 0.1);
    EXPECT_LT(TDask_CartManager::RemainingDistance(300, 240, 600, 700), 0);
    EXPECT_EQ(cartroute::RunOffset(3, 1), 150);
    EXPECT_EQ(cartroute::RunOffset(6, 2), 180);
}

TEST_F(CartMotion, ATravellingVehicleStartsWhereTheTimetableLeavesItOnThisMapsPath) {
    carts.mapOverride = 1000;  // line 1 crosses map 1000 on segment 21-22 between stations 5 and 6
    struct Case {
        int32_t minute;
        int32_t x;  // the path point it starts from
    };
    // The run-0 vehicle reaches the end of 21-22 at map entry 9's minute, 1350; the path is 12,000 long.
    // Late: the last point. About 3,040 pixels (2 game minutes) left: the point 3,000 before the end.
    // Further back than the whole path: the middle point.
    for (const Case& k : {Case{1400, 12000}, Case{1348, 9000}, Case{1000, 6000}}) {
        carts.minuteOverride = k.minute;
        TDask_Cart& c = Vehicle(100);
        carts.PlaceAtState(carts.FindVehicle(100), 10);
        EXPECT_EQ(c.x, k.x) << k.minute;
        EXPECT_EQ(c.moving, 1);
        EXPECT_EQ(c.boardable, 0);
        EXPECT_EQ(c.fromNode, 21);
        EXPECT_EQ(c.toNode, 22);
    }
    // Late: the next frame finds the path used up and the vehicle stops at the map edge.
    carts.minuteOverride = 1400;
    TDask_Cart& late = Vehicle(100);
    carts.PlaceAtState(carts.FindVehicle(100), 10);
    late.Move(FrameTick + 20);
    EXPECT_EQ(late.moving, 0);
    EXPECT_EQ(late.x, 12000);
}

TEST_F(CartMotion, StateOfStationTellsTheLinesStartFromItsEnd) {
    for (int32_t index : {0, 1, 2}) EXPECT_EQ(carts.StateOfStation(1, 1, index), 1) << index;
    for (int32_t index : {3, 9, 18}) EXPECT_EQ(carts.StateOfStation(1, 1, index), 19) << index;
    EXPECT_EQ(carts.StateOfStation(18, 1, 0), 9);
    EXPECT_EQ(carts.StateOfStation(15, 1, 0), 0);  // not on the line
    EXPECT_EQ(carts.StationOfState(9, 1), 18);
    EXPECT_EQ(carts.StationOfState(10, 1), 18);
    EXPECT_THROW(carts.StationOfState(61, 1), RangeError);
    EXPECT_THROW(carts.StationOfState(0, 1), RangeError);
}

TEST_F(CartMotion, AStandingWestLineVehicleParksAtItsBuiltInPoint) {
    TDask_Cart& c = Vehicle(301);
    carts.PlaceAtState(carts.FindVehicle(301), 5);
    EXPECT_EQ(c.x, 3574);
    EXPECT_EQ(c.y, 8287);
    EXPECT_EQ(c.fromNode, 5);
    EXPECT_EQ(c.toNode, 6);
    EXPECT_EQ(c.direction, 6);
    EXPECT_EQ(c.station, 7);
    EXPECT_EQ(c.moving, 0);
    EXPECT_EQ(c.boardable, 1);
    // Capital lines stand at the station's stop point A or B.
    TDask_Cart& a = Vehicle(104);
    carts.PlaceAtState(carts.FindVehicle(104), 3);
    EXPECT_EQ(a.x, 1010);
    EXPECT_EQ(a.y, 2010);
}

TEST_F(CartMotion, AFerryAtItsHomePortIsAtItsTerminalOnlyOnTheWayBack) {
    TDask_Cart& c = Vehicle(512);
    c.mapEntryIndex = 0;
    carts.ParkOnArrival(carts.FindVehicle(512), 14);
    EXPECT_EQ(c.notTerminal, 1);
    EXPECT_EQ(c.mapEntryIndex, 0);
    c.mapEntryIndex = 6;
    carts.ParkOnArrival(carts.FindVehicle(512), 14);
    EXPECT_EQ(c.notTerminal, 0);
    EXPECT_THROW(carts.ParkOnArrival(carts.FindVehicle(512), 77), RangeError);
}

TEST_F(CartMotion, TheLabelNamesTheRunTheNextStopTheRidersAndTheCountdown) {
    TDask_Cart& c = Vehicle(107);
    carts.PlaceAtState(carts.FindVehicle(107), 9);  // standing at 苗族市集, position 5
    c.countdown = 12;
    c.seats[3] = 77;
    const std::vector<std::string> lines = c.LabelLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "京华上行线  第 7 班"_gbk);
    EXPECT_EQ(lines[1], "下一站：西 夏 站"_gbk);
    EXPECT_EQ(lines[2], "车内人数： 1 人"_gbk);
    EXPECT_EQ(lines[3], "约 12 秒过后出发"_gbk);
    // At the terminal: no countdown, and nothing after the last stop.
    c.mapEntryIndex = 18;
    carts.ParkOnArrival(carts.FindVehicle(107), 1);
    const std::vector<std::string> end = c.LabelLines();
    ASSERT_EQ(end.size(), 3u);
    EXPECT_EQ(end[1], "下一站："_gbk);
}

}  // namespace
