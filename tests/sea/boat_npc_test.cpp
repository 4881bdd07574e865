// NPC ships: patrol cells, the range table, zone reports, the chase and the salvo, all run only on the
// client of the player the ship chases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "sea_terrain.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t NpOwnId = 901;
constexpr int32_t NpPirate = 100000123;  // type 3: two guns
using NpRect = TDask_NpcBoat::Rect;

// One server record ties the pirate's id to a home point at (2000, 1250). The zone checks and the
// run-aground test both depend on these two numbers.
ServerShipTable NpHomes() {
    ServerShipTable t{};
    t[0].id = NpPirate;
    t[0].homeX = 2000;
    t[0].homeY = 1250;
    return t;
}

// Members are built in the order they are declared and destroyed in reverse, so link must stay
// above commute, which takes its factory from it.
struct BoatNpcTest : ::testing::Test {
    platform::ManualClock clock;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    Made<TDask_BoatManager> boats{ShipTables{{}, NpHomes()}};

    void SetUp() override {
        // The tick starts well above zero because the tests set clocks back by up to 9000 ms from
        // it.
        FrameTick = 100'000;
        // A fixed seed makes the random way-points and elevations the same on every run.
        SeedClientRandom(7);
        men->ownId = NpOwnId;
        men->AddMan(NpOwnId);
        scene->sceneNumber = 9804;
    }
    // Taking the messages empties the queue, so each call returns only what was sent since the
    // last one. Calling it twice for one check would lose the messages.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // Sets the ship id on both the manager and the role, so that the added boat counts as the
    // player's own.
    TDask_Boat& OwnShip(int32_t x, int32_t y) {
        boats->boardedShipId = NpOwnId;
        role->shipId = NpOwnId;
        return *boats->BoatAt(boats->AddBoat(NpOwnId, 1, "", x, y, 500, 500));
    }
    // Every timer starts at the current tick, so nothing is due until a test moves the tick on or
    // sets a clock back. A target of 0 means the ship chases nobody.
    TDask_NpcBoat& Pirate(int32_t x, int32_t y, int32_t target) {
        TDask_NpcBoat& n = *boats->NpcBoatAt(boats->AddNpcBoat(NpPirate, 1500, x, y, target));
        n.stepClock = n.frameClock = n.lightClock = FrameTick;
        n.wayPointClock = n.targetScanClock = n.lastShotClock = FrameTick;
        return n;
    }
    // Builds the expected 7-byte zone report: 156, 63, the ship's id in four bytes, then 1 for
    // entering the zone or 2 for leaving it.
    static std::string Zone63(int32_t id, uint8_t entering) {
        std::string m{char(156), char(63)};
        bytes::PutI32(m, id);
        return m + static_cast<char>(entering);
    }
};

TEST_F(BoatNpcTest, PatrolCellsRingTheRectangleAndFollowTheTable) {
    TDask_NpcBoat& n = Pirate(100, 100, 0);
    EXPECT_EQ(n.type, 3);
    EXPECT_EQ(n.maxHull, 1500);
    EXPECT_EQ(n.gunCount, 2);
    // The rectangle reaches 250 px to each side and 200 px up and down, cut off at the map's edge:
    // 100 - 250 becomes 0, while 100 + 250 gives 350.
    EXPECT_EQ(n.patrol, (NpRect{0, 0, 350, 300}));
    // Width 87, height 75: the top row, the two sides of rows 2 and 3, the bottom row.
    const NpRect expected[12] = {{0, 0, 87, 75},     {87, 0, 174, 75},    {174, 0, 261, 75},   {261, 0, 348, 75},
                                 {0, 75, 87, 150},   {261, 75, 348, 150}, {0, 150, 87, 225},   {261, 150, 348, 225},
                                 {0, 225, 87, 300},  {87, 225, 174, 300}, {174, 225, 261, 300}, {261, 225, 348, 300}};
    // A quarter of 350 is 87 in whole pixels, so the last column ends at 348 and not at 350. The
    // array counts from 0, the cell numbers from 1.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(n.cells[i], expected[i]) << "cell " << i + 1;
    // 2000 ± 850 across and 1250 ± 600 down. The ship's own position at (100, 100) plays no part.
    EXPECT_EQ(n.zone, (NpRect{1150, 650, 2850, 1850})) << "around the home point of its server record";
    EXPECT_EQ(TDask_NpcBoat::NextCells(12)[4], 7);
    EXPECT_EQ(TDask_NpcBoat::NextCells(1)[0], 6);
    EXPECT_THROW(TDask_NpcBoat::NextCells(13), RangeError);
    // Near the far edge the rectangles are clamped 50 px inside the map.
    EXPECT_EQ(TDask_BoatManager::PatrolRect(12700, 9500), (NpRect{12450, 9300, 12750, 9550}));
    EXPECT_EQ(TDask_NpcBoat::ClampRect({-5, -1, 12800, 9600}), (NpRect{0, 0, 12750, 9550}));
    // Every random way-point lies strictly inside one of the five cells its cell may go to.
    for (int32_t i = 0; i < 60; ++i) {
        // Read before the call, because ChooseDestination replaces currentCell with the cell it
        // picked.
        const uint8_t from = n.currentCell;
        ASSERT_TRUE(n.ChooseDestination(FrameTick));
        const auto& next = TDask_NpcBoat::NextCells(from);
        ASSERT_NE(std::find(next.begin(), next.end(), n.currentCell), next.end());
        const NpRect& c = n.cells[n.currentCell - 1u];
        EXPECT_GT(n.destX, c.left);
        EXPECT_LT(n.destX, c.right);
        EXPECT_GT(n.destY, c.top);
        EXPECT_LT(n.destY, c.bottom);
    }
}

TEST_F(BoatNpcTest, TheRangeTableGivesTheElevationByModeOrNone) {
    // In these rows mode 2 lies 10 below mode 1 but not under 15, and mode 3 lies 10 above it. At
    // 135 px mode 1 is 16, so mode 2 is 15 and not 6. A result of -1 means there is no elevation
    // for that distance.
    struct Case {
        uint8_t sector;
        int32_t distance;
        int32_t mode1, mode2, mode3;
    };
    const Case cases[] = {
        {0, 200, 31, 21, 41},  // T0[16] = 194 <= 200 < 202
        {0, 70, 15, 15, 25},   // the first band; mode 2 is held at 15
        {0, 395, 44, 34, 54},  // the last band
        {0, 69, -1, -1, -1},   // nearer than the table
        {0, 396, -1, -1, -1},  // beyond it
        {1, 135, 16, 15, 26},  // 133 <= 135 < 136; the falling steps after it match nothing
        {4, 70, 15, 15, 25},   // 70 <= 70 < 73
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sector " << int(c.sector) << " distance " << c.distance);
        EXPECT_EQ(TDask_NpcBoat::ElevationFor(c.sector, c.distance, 1), c.mode1);
        EXPECT_EQ(TDask_NpcBoat::ElevationFor(c.sector, c.distance, 2), c.mode2);
        EXPECT_EQ(TDask_NpcBoat::ElevationFor(c.sector, c.distance, 3), c.mode3);
    }
    // The random mode picks only those three values at 200 px straight up.
    TDask_NpcBoat& n = Pirate(1000, 1000, 0);
    std::set<int32_t> seen;
    // With 200 draws all three modes should turn up. Comparing whole sets also fails on a stray
    // value such as -1.
    for (int32_t i = 0; i < 200; ++i) seen.insert(n.Elevation(1000, 800));
    EXPECT_EQ(seen, (std::set<int32_t>{21, 31, 41}));
}

TEST_F(BoatNpcTest, ZoneReportsTakeAndReleaseTheOwnShip) {
    TDask_Boat& own = OwnShip(2100, 1300);  // inside the pirate's zone around (2000, 1250)
    TDask_NpcBoat& n = Pirate(2500, 1300, 0);
    // The report also sets targetId at once on this client, without waiting for an answer from the
    // server.
    boats->ReportNpcZones();
    EXPECT_EQ(Sent(), std::vector<std::string>{Zone63(NpPirate, 1)});
    EXPECT_EQ(n.targetId, NpOwnId);
    boats->ReportNpcZones();
    EXPECT_TRUE(Sent().empty()) << "still inside: nothing new";
    boats->UpdateNpcChase();
    EXPECT_TRUE(n.chase);
    // The zone's right edge is 2850, so x 4000 is well outside it.
    own.x = 4000;  // out of the zone
    boats->ReportNpcZones();
    EXPECT_EQ(Sent(), std::vector<std::string>{Zone63(NpPirate, 2)});
    EXPECT_EQ(n.targetId, 0);
    EXPECT_TRUE(n.chase) << "the chase flag stays";
    // The manager's frame reports every 4 s, and not for a ghost ship (type 7).
    own.x = 2100;
    boats->Update(FrameTick + 4001);
    EXPECT_EQ(Sent(), std::vector<std::string>{Zone63(NpPirate, 1)});
    // With the target cleared and the ship inside the zone, a check would send a report. The
    // silence that follows therefore shows that no check ran, at 999 ms after the last one.
    n.targetId = 0;
    boats->Update(FrameTick + 5000);
    EXPECT_TRUE(Sent().empty()) << "within 4 s of the last check";
    // 8002 - 4001 = 4001 ms since the last check, just past the limit.
    boats->Update(FrameTick + 8002);
    EXPECT_EQ(Sent(), std::vector<std::string>{Zone63(NpPirate, 1)});
}

TEST_F(BoatNpcTest, OnlyTheChasedPlayersClientDrivesTheShip) {
    OwnShip(1000, 800);
    boats->AddBoat(4242, 1, "", 1000, 900, 100, 100);
    TDask_NpcBoat& n = Pirate(1000, 1000, 4242);  // chasing someone else
    n.chase = true;
    // Twenty seconds of steps run past the 4 s way-point and 8 s scan intervals, so the silence
    // does not come from timers that were not yet due.
    for (uint32_t t = 1; t <= 20; ++t) n.Step(FrameTick + t * 1000);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(n.x, 1000) << "no velocity of its own";
}

TEST_F(BoatNpcTest, TheChaseSteersAtTheTargetAndPastItWhenClose) {
    OwnShip(3000, 1000);
    TDask_NpcBoat& n = Pirate(1000, 1000, NpOwnId);
    n.chase = true;
    // One millisecond past the 4 s way-point interval, so this step picks a destination and sends
    // it.
    n.Step(FrameTick + 4001);
    std::string steer{char(156), char(60)};
    bytes::PutI32(steer, NpPirate);
    // Heading 90 is due east, followed by the target's position (3000, 1000). The closing byte 6
    // is the direction for east.
    for (uint16_t v : {uint16_t(90), uint16_t(3000), uint16_t(1000)}) bytes::PutU16(steer, v);
    steer += char(6);
    std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    // Only the first message is compared, so the step may send others after it.
    EXPECT_EQ(sent.front(), steer);
    EXPECT_EQ(n.legStartX, 1000);
    EXPECT_EQ(n.direction, 6);
    // Within 100 px it sails past: beyond the target on both axes.
    n.x = 2950;
    n.y = 1020;
    n.velocityX = n.velocityY = 0;
    ASSERT_TRUE(n.ChooseDestination(FrameTick));
    // The ship is 50 px left of and 20 px below the target at (3000, 1000). It aims 100 px beyond
    // on each axis in the direction of travel: 3000 + 100 and 1000 - 100.
    EXPECT_EQ(n.destX, 3100);
    EXPECT_EQ(n.destY, 900);
    boats->RemoveBoat(NpOwnId);
    EXPECT_FALSE(n.ChooseDestination(FrameTick)) << "the chased ship is gone";
}

TEST_F(BoatNpcTest, ARunAgroundShipSteersHome) {
    OwnShip(3000, 3000);
    SeaTerrain terrain;
    terrain.LandWestOf(sea::MapWidth);  // all land: the ship has run aground
    TDask_NpcBoat& n = Pirate(1000, 1000, NpOwnId);
    // An old destination and a speed that differ from the expected results, so the checks below
    // prove that the step changed them.
    n.destX = 900;
    n.destY = 900;
    n.velocityX = 100;
    n.Step(FrameTick + 4001);
    EXPECT_EQ(n.velocityX, 0);
    // The home point of the server record, not the position of the target at (3000, 3000).
    EXPECT_EQ(n.destX, 2000);
    EXPECT_EQ(n.destY, 1250);
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(static_cast<uint8_t>(sent.front()[1]), 60);
}

TEST_F(BoatNpcTest, TwoGunsFireOneSecondApartThenWaitForTheNextScan) {
    OwnShip(1000, 800);  // 200 px straight up
    TDask_NpcBoat& n = Pirate(1000, 1000, NpOwnId);
    n.state = TDask_Boat::Idle;
    // The scan is overdue by the 8 s interval and the last shot is more than a second old, so the
    // first step may both scan and fire.
    n.targetScanClock = FrameTick - 9000;
    n.lastShotClock = FrameTick - 2000;
    // Takes the waiting messages, checks that each is a 12-byte shot and returns the elevations
    // from byte 10.
    auto shotsIn = [&] {
        std::vector<int32_t> elevations;
        for (const std::string& m : Sent()) {
            EXPECT_EQ(m.size(), 12u);
            // After 156 and 62 comes the ship's id 100000123, low byte first (0x05F5E17B). The
            // next four bytes are the aim point, 1000 (0x03E8) and 800 (0x0320).
            EXPECT_EQ(m.substr(0, 6), std::string({char(156), char(62), char(0x7B), char(0xE1), char(0xF5), char(0x05)}));
            EXPECT_EQ(m.substr(6, 4), std::string({char(0xE8), char(0x03), char(0x20), char(0x03)}));
            EXPECT_EQ(m[11], 3);
            elevations.push_back(static_cast<uint8_t>(m[10]));
        }
        return elevations;
    };
    n.Step(FrameTick);  // scan, then gun 1
    std::vector<int32_t> first = shotsIn();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0] == 21 || first[0] == 31 || first[0] == 41);
    n.Step(FrameTick + 500);
    EXPECT_TRUE(shotsIn().empty()) << "a second between guns";
    n.Step(FrameTick + 1001);
    EXPECT_EQ(shotsIn().size(), 1u) << "gun 2";
    EXPECT_TRUE(n.salvoDone);
    // Four seconds after gun 2 the pause between guns is long over, so only salvoDone holds the
    // fire.
    n.Step(FrameTick + 5000);
    EXPECT_TRUE(shotsIn().empty()) << "the salvo is done until the next scan";
    // The scan clock was last set at FrameTick, so 8001 ms have passed and a new scan is due.
    n.Step(FrameTick + 8001);
    EXPECT_EQ(shotsIn().size(), 1u) << "a new scan, gun 1 again";
}

TEST_F(BoatNpcTest, StepsKeepTheirClockAndSinkingEndsInRemoval) {
    TDask_NpcBoat& n = Pirate(1000, 1000, 0);
    n.state = TDask_Boat::Sailing;
    n.velocityX = 100;
    n.stepClock = FrameTick + 50;
    EXPECT_FALSE(n.Step(FrameTick)) << "a clock ahead of the tick skips the ship";
    EXPECT_EQ(n.x, 1000);
    n.stepClock = FrameTick;
    for (int32_t expected : {1013, 1026, 1039}) {
        // Each step is timed from the ship's own stepClock and so covers 100 ms, which at velocity
        // 100 moves it 13 whole pixels.
        n.Step(n.stepClock + 100);
        EXPECT_EQ(n.x, expected);
    }
    // A player ship that sinks frees its chaser.
    TDask_Boat& own = OwnShip(3000, 3000);
    // Set by hand, since (3000, 3000) lies outside the pirate's zone and no report would make this
    // ship its target.
    n.targetId = NpOwnId;
    // Throws away earlier messages so that the next check sees only what the sinking sends.
    Sent();
    boats->SinkBoat(NpOwnId, 3000, 3000);
    EXPECT_EQ(Sent(), std::vector<std::string>{Zone63(NpPirate, 2)});
    EXPECT_EQ(n.targetId, 0);
    // Sinking moves the ship 70 px down. It stays in the list for now, so the reference is still
    // valid.
    EXPECT_EQ(own.y, 3070);
    // A sunk NPC ship is drawn for 4 s, then marked and freed by the next update.
    boats->SinkBoat(NpPirate, 1000, 1000);
    n.Draw(0, 0);
    EXPECT_FALSE(n.removeMark);
    // Draw takes no tick, so the global one has to move for the 4 s to pass.
    FrameTick += 4001;
    n.Draw(0, 0);
    EXPECT_TRUE(n.removeMark);
    // This update frees the boat, so n must not be used below. The checks look it up by id
    // instead.
    boats->Update(FrameTick);
    EXPECT_EQ(boats->IndexOfNpcBoat(NpPirate), -1);
    EXPECT_EQ(boats->npcCount, 0);
}

}  // namespace
