// Projectiles against motion worked out here by hand, the muzzles of the ships, the landing reports,
// the slots of the two owners, the range table and the snowball messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/ammunition.h"
#include "sea/ammunition_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_geometry.h"
#include "handlers/feature_event_messages.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t AmOwnId = 0x0320;
constexpr double AmDeg = M_PI / 180.0;

// One 124-byte row of snowlen.dat: the length byte, then 31 three-character fields with separators.
std::string AmRangeRow(const std::vector<int32_t>& values) {
    std::string row(1, static_cast<char>(123));
    for (size_t k = 0; k < 31; ++k) {
        char field[8];
        std::snprintf(field, sizeof field, "%3d", values[k]);
        row += field;
        if (k < 30) row += ',';
    }
    return row;
}
std::vector<int32_t> AmRising(int32_t first, int32_t step) {
    std::vector<int32_t> v;
    for (int32_t k = 0; k < 31; ++k) v.push_back(first + step * k);
    return v;
}

// A one-colour strip of frames w x h stacked downwards: what the snow bursts read.
std::string AmSnowStrip(int32_t w, int32_t h, int32_t frames) {
    const std::vector<uint16_t> palette{0, 0xF800};
    const std::vector<uint8_t> indices(static_cast<size_t>(w * h * frames), 1);
    return fixtures::RlePictureEntry(w, h * frames, 0, 0, palette, indices);
}

struct AmmunitionTest : ::testing::Test {
    platform::ManualClock clock;
    TempDir dataDir;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    Made<TDask_BoatManager> boats{ShipTables{}};

    void SetUp() override {
        FrameTick = 50'000;
        men->ownId = AmOwnId;
        men->AddMan(AmOwnId);
        scene->sceneNumber = 9801;
        ShotCheckValueRule() = [] { return uint8_t{7}; };
        // The snow bursts of a landing ball read their frames from the data folder.
        fixtures::WriteMrg(dataDir / "pic" / "ItemNpc1.mrg", {{"sdrop", AmSnowStrip(100, 100, 7)}, {"sdman", AmSnowStrip(60, 60, 4)}});
        SetRoots(dataDir.path(), dataDir.path());
    }
    void TearDown() override {
        SetRoots({}, {});
        destroy<TDask_AmmuManager>();
        ShotCheckValueRule() = nullptr;
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // Steps the ball every 10 ms until it lands; the tick it landed at.
    static uint32_t FlyToLanding(TDask_Ammunition& a) {
        for (uint32_t t = 10; t < 20'000; t += 10)
            if (a.Update(a.StartTime + t)) return t;
        ADD_FAILURE() << "the ball never landed";
        return 0;
    }
};

TEST_F(AmmunitionTest, MuzzleOffsetsFollowTheShipsTypeAndDirections) {
    struct Case {
        uint8_t type, direction, f;
        int32_t dx, dy;
    };
    for (const Case& c : {Case{1, 0, 3, 0, 0}, Case{7, 2, 6, 0, 0}, Case{3, 0, 2, -20, -10}, Case{4, 4, 6, 20, -10},
                          Case{3, 4, 4, 0, -10}, Case{3, 1, 4, -25, 10}, Case{3, 1, 5, -10, -25}, Case{4, 2, 7, -25, -15},
                          Case{4, 2, 6, -25, 0}, Case{3, 3, 4, 10, 15}, Case{3, 5, 0, 15, -10}, Case{4, 6, 4, 10, 15},
                          Case{4, 7, 3, 0, -20}, Case{4, 7, 4, 25, 0}, Case{5, 1, 6, 20, -15}, Case{6, 5, 2, -20, 15},
                          Case{5, 2, 6, 0, 0}, Case{5, 2, 0, 0, -20}, Case{6, 6, 4, 0, 20}, Case{5, 7, 1, -40, -10},
                          Case{6, 3, 7, 20, 15}, Case{5, 0, 0, 0, -10}, Case{5, 9, 0, 0, 0}}) {
        int32_t x = 1000, y = 1000;
        TDask_BoatManager::MuzzleOffset(c.type, c.direction, x, y, c.f);
        EXPECT_EQ(x - 1000, c.dx) << int(c.type) << "/" << int(c.direction) << "/" << int(c.f);
        EXPECT_EQ(y - 1000, c.dy) << int(c.type) << "/" << int(c.direction) << "/" << int(c.f);
    }
}

TEST_F(AmmunitionTest, AShotLeavesTheMuzzleWithAFlash) {
    boats->AddBoat(11, 1, "", 1000, 1000, 100, 100);
    boats->FireShot(11, 1000, 800, 42, 1, 30, false, 1);
    const TDask_Ammunition& ball = *boats->shots[0];
    EXPECT_EQ(ball.StartX, 1000);
    EXPECT_EQ(ball.StartY, 1000);
    EXPECT_EQ(ball.Id, 42);
    EXPECT_EQ(ball.Mode, TDask_Ammunition::Ballistic);
    EXPECT_EQ(ball.ReportShips, 0);
    ASSERT_NE(boats->fires[0], nullptr);
    EXPECT_EQ(boats->fires[0]->PosX, 968);
    EXPECT_EQ(boats->fires[0]->PosY, 960);
    EXPECT_EQ(boats->fires[0]->FireType, 1);

    boats->AddBoat(12, 5, "", 2000, 2000, 100, 100);
    boats->FindBoat(12)->direction = 2;
    boats->FireShot(12, 2600, 2000, 43, 1, 30, false, 1);  // right: f 6
    boats->FireShot(12, 2000, 1000, 44, 1, 30, false, 1);  // up: f 0
    EXPECT_EQ(boats->shots[1]->StartY, 2000);
    EXPECT_EQ(boats->shots[2]->StartY, 1980);
    // No such shooter: nothing flies.
    boats->FireShot(99, 0, 0, 45, 1, 30, false, 1);
    EXPECT_EQ(boats->shotTop, 3);
    // An NPC ship aiming at the own character fires a shot this client reports.
    ASSERT_GE(boats->AddNpcBoat(100000013, 100, 3000, 3000, AmOwnId), 0);
    boats->FireShot(100000013, 3300, 3000, 46, 1, 30, false, 1);
    EXPECT_EQ(boats->shots[3]->ReportShips, 1);
    EXPECT_EQ(boats->shots[3]->NpcShot, 1);
}

TEST_F(AmmunitionTest, ABallFliesAsTheTextbookSaysWithHalfTheGroundSpeed) {
    // Kind 2 to the right, elevation 30, class 2: speed 450 and gravity 900 by the tables.
    TDask_Ammunition a(2, 30, 1000, 1000, 1400, 1000, 2, FrameTick);
    a.Mode = TDask_Ammunition::Ballistic;
    const double v = 450, g = 900, th = 30 * AmDeg;
    ASSERT_EQ(a.Speed, 450);
    ASSERT_FLOAT_EQ(a.Gravity, 900);
    for (uint32_t ms : {100u, 350u, 700u, 1000u, 1300u}) {
        ASSERT_FALSE(a.Update(a.StartTime + ms)) << ms;
        const double s = ms / 1000.0;
        // Along the ground at half the horizontal speed; the height rises and falls; the screen shows
        // half the ground's depth less the height, tilted by the view.
        const double groundX = 1000 + v * std::cos(th) * s / 2;
        const double height = v * std::sin(th) * s - g * s * s / 2;
        const double screenY = (2000 - height) / 2 - 0.866 * v * s / 2;
        EXPECT_NEAR(a.PosX, groundX, 1.5) << ms;
        EXPECT_NEAR(a.PosY, screenY, 1.5) << ms;
        EXPECT_NEAR(a.Height, height, 0.01) << ms;
    }
    // It lands when it drops through the line from launch to aim, and stays at its last point above it.
    const int32_t lastX = a.PosX, lastY = a.PosY;
    EXPECT_TRUE(a.Update(a.StartTime + 1400));
    EXPECT_EQ(a.Mode, TDask_Ammunition::Finished);
    EXPECT_EQ(a.PosX, lastX);
    EXPECT_EQ(a.PosY, lastY);
    EXPECT_EQ(a.ShadowY, lastY);
    EXPECT_TRUE(Sent().empty()) << "nobody's shot to report";
}

TEST_F(AmmunitionTest, ASteepShotAimsByItsFlatRangeAndLandsThere) {
    // Straight down: class 1 at 30 degrees is speed 440 and gravity 800; the aim moves to 0.6 of the range.
    TDask_Ammunition down(1, 30, 1000, 1000, 1000, 1300, 1, FrameTick);
    down.Mode = TDask_Ammunition::Ballistic;
    const double range = 2 * 440 * std::cos(30 * AmDeg) * 440 * std::sin(30 * AmDeg) / 800;
    EXPECT_EQ(down.TargetY, 1000 + static_cast<int32_t>(0.6 * range));
    const uint32_t landed = FlyToLanding(down);
    EXPECT_GE(down.PosY, down.TargetY);
    EXPECT_TRUE(down.LandLineSet);
    // The landing line, set when the height first turned negative, lies half the ground depth covered
    // by then past the ground start (2000).
    const double fallSeconds = 2 * 440 * std::sin(30 * AmDeg) / 800;
    EXPECT_NEAR(down.LandLineY, 2000 + (440 * std::sin(30 * AmDeg) * fallSeconds / 2) / 2, 1.5);
    EXPECT_GT(landed, 1500u);
    EXPECT_LT(landed, 1700u);

    // Straight up: the aim moves up by 0.7 of the range, and the shot may only land once the landing
    // line is set.
    TDask_Ammunition up(1, 30, 1000, 1000, 1000, 500, 1, FrameTick);
    up.Mode = TDask_Ammunition::Ballistic;
    EXPECT_EQ(up.TargetY, 1000 - static_cast<int32_t>(0.7 * range));
    FlyToLanding(up);
    EXPECT_TRUE(up.LandLineSet);
}

TEST_F(AmmunitionTest, ALobFollowsItsArc) {
    TDask_Ammunition shell(13, 30, 0, 0, 300, 400, TDask_Ammunition::ShellLaunch, FrameTick);
    shell.Mode = TDask_Ammunition::Lob;
    EXPECT_EQ(shell.Speed, 250);
    EXPECT_FLOAT_EQ(shell.FlightLength, 500);
    EXPECT_EQ(shell.ArcHeight, 333);
    struct Point {
        uint32_t ms;
        int32_t x, y, lift;
    };
    // Halfway the ball is at the top of its arc; a quarter of the way at sin 45 of it.
    for (const Point& p : {Point{1000, 150, 200, -333}, Point{500, 75, 100, static_cast<int32_t>(std::lround(-std::sin(45 * AmDeg) * 333))},
                           Point{1, 0, 0, 0}}) {
        EXPECT_FALSE(shell.Update(shell.StartTime + p.ms));
        EXPECT_EQ(shell.PosX, p.x) << p.ms;
        EXPECT_EQ(shell.PosY, p.y) << p.ms;
        EXPECT_EQ(shell.ArcLift, p.lift) << p.ms;
    }
    EXPECT_TRUE(shell.Update(shell.StartTime + 2000));
    EXPECT_EQ(shell.PosX, 300);
    EXPECT_EQ(shell.PosY, 400);
    EXPECT_EQ(shell.ArcLift, 0);
}

TEST_F(AmmunitionTest, ABallThatNeverCrossesItsLineEndsUnreportedAfterAMinute) {
    // Kind 12 is no steep kind: straight down it stays on its guide line and never crosses it.
    TDask_Ammunition odd(12, 30, 1000, 1000, 1000, 1300, 1, FrameTick);
    odd.Mode = TDask_Ammunition::Ballistic;
    odd.ReportShips = 1;
    for (uint32_t t = 20; t <= TDask_Ammunition::MaxFlightMs; t += 20) ASSERT_FALSE(odd.Update(odd.StartTime + t)) << t;
    EXPECT_TRUE(odd.Update(odd.StartTime + TDask_Ammunition::MaxFlightMs + 20));
    EXPECT_EQ(odd.Mode, TDask_Ammunition::Finished);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AmmunitionTest, NoFlightTimeAndAClockBehindTheLaunchMoveNothing) {
    TDask_Ammunition a(2, 30, 1000, 1000, 1400, 1000, 2, FrameTick);
    a.Mode = TDask_Ammunition::Ballistic;
    EXPECT_FALSE(a.Update(a.StartTime));
    EXPECT_FALSE(a.Update(a.StartTime - 5));
    EXPECT_EQ(a.PosX, 1000);
    EXPECT_EQ(a.PosY, 1000);
}

TEST_F(AmmunitionTest, LandingsAreReportedWithTheCheckValueAndTheShipsNearby) {
    boats->AddBoat(21, 1, "", 1000, 1000, 100, 100);
    boats->AddBoat(22, 1, "", 1250, 1000, 100, 100);  // where the ball comes down
    boats->FireShot(21, 1400, 1000, 0x1234, 2, 30, true, 2);
    TDask_Ammunition& ball = *boats->shots[0];
    FlyToLanding(ball);
    std::string head = bytes::Of({156, 32, 0x34, 0x12});
    bytes::PutU16(head, static_cast<uint16_t>(ball.PosX + 7));
    bytes::PutU16(head, static_cast<uint16_t>(ball.PosY + 7));
    head += '\x07';
    const std::string near = boats->ShipIdsNear(ball.PosX, ball.PosY);
    EXPECT_NE(near.find(std::string("\x16\0\0\0", 4)), std::string::npos) << "the ship under the landing";
    EXPECT_EQ(Sent(), std::vector<std::string>{head + near});

    // An NPC ship's reported shot uses sub-code 64; in a harbour the ids are left out.
    scene->sceneNumber = 9804;
    TDask_Ammunition npc(2, 30, 1210, 4800, 1400, 4800, 2, FrameTick);
    npc.Mode = TDask_Ammunition::Ballistic;
    npc.ReportShips = npc.NpcShot = 1;
    npc.Id = 5;
    FlyToLanding(npc);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 2u + 7u);
    EXPECT_EQ(sent[0].substr(0, 2), bytes::Of({156, 64}));

    // A shot whose launch and aim coincide ends at once and reports nothing.
    TDask_Ammunition still(2, 90, 500, 500, 500, 500, 2, FrameTick);  // straight up: no range
    still.Mode = TDask_Ammunition::Ballistic;
    still.ReportShips = 1;
    EXPECT_TRUE(still.Update(still.StartTime + 20));
    EXPECT_EQ(still.Reported, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AmmunitionTest, EveryLandedBallOfTheShipsFreesItsSlot) {
    boats->AddBoat(31, 1, "", 1000, 1000, 100, 100);
    // Kind 8 is never drawn, kind 2 is: both give their slot back on landing.
    boats->FireShot(31, 1400, 1000, 1, 8, 30, false, 2);
    boats->FireShot(31, 1400, 1000, 2, 2, 30, false, 2);
    boats->FireShot(31, 1000, 1000, 3, 2, 90, false, 2);  // straight up on the spot: lands at once
    boats->UpdateShots(FrameTick + 100);
    EXPECT_EQ(boats->shots[2], nullptr);
    EXPECT_EQ(boats->shotTop, 2);
    boats->UpdateShots(FrameTick + 3000);
    EXPECT_EQ(boats->shots[0], nullptr);
    EXPECT_EQ(boats->shots[1], nullptr);
    EXPECT_EQ(boats->shotTop, 2) << "with no slot used the top stays";
}

TEST_F(AmmunitionTest, TheManagersSlotsRefuseThe1001stAndRecountTheirTop) {
    TDask_AmmuManager& ammo = make<TDask_AmmuManager>(TDask_AmmuManager::RangeTableType{});
    for (int32_t i = 0; i < TDask_AmmuManager::ShotCapacity; ++i)
        ASSERT_EQ(ammo.AddThrow(i, 11, 0, 4, 0, 0, 100, 100, 300, 300, 30), i);
    EXPECT_EQ(ammo.AddThrow(5000, 11, 0, 4, 0, 0, 100, 100, 300, 300, 30), -1) << "the 1,001st shot";
    EXPECT_EQ(ammo.ShotCount, 1000);
    ammo.RemoveShot(999);
    ammo.RemoveShot(998);
    EXPECT_EQ(ammo.ShotHigh, 998);
    ammo.RemoveShot(500);
    EXPECT_EQ(ammo.ShotHigh, 998) << "a hole below the top leaves it";
    for (int32_t i = 0; i < 998; ++i) ammo.RemoveShot(i);
    EXPECT_EQ(ammo.ShotCount, 0);
    EXPECT_EQ(ammo.ShotHigh, 998) << "with no slot used the mark stays";
    // A throw outside 15..45 is dropped before it takes a slot.
    EXPECT_THROW(ammo.AddThrow(1, 11, 0, 4, 0, 0, 100, 100, 300, 300, 50), RangeError);
    EXPECT_EQ(ammo.ShotCount, 0);

    // Landed balls, a snowball and a shell alike, and burnt-out fires give their slots back.
    ammo.AddThrow(7, 11, 0, 4, 0, 0, 100, 100, 300, 100, 30);
    ammo.AddLob(8, 13, 5, 0, 0, 100, 100, 200, 100, 30);
    ASSERT_EQ(ammo.AddFire(9, 11, 0, 0, 10, 10), 0);
    EXPECT_EQ(ammo.FireCount, 1);
    // A burst runs one frame per 60 ms on the frame clock.
    for (int32_t i = 0; i < 100; ++i) {
        FrameTick += 61;
        ammo.UpdateShots(FrameTick);
    }
    EXPECT_EQ(ammo.ShotCount, 0);
    EXPECT_EQ(ammo.ShotHigh, 0);
    EXPECT_EQ(ammo.FireCount, 0);
    EXPECT_EQ(ammo.FireHigh, 0);
    TDask_AmmuManager::Clear();
    EXPECT_EQ(find<TDask_AmmuManager>(), nullptr);
}

TEST_F(AmmunitionTest, TheRangeTablePicksTheElevation) {
    std::string file;
    for (int32_t row = 0; row < 360; ++row) file += AmRangeRow(AmRising(100, 10));  // 100..400
    TDask_AmmuManager ammo(TDask_AmmuManager::LoadRangeTable(file));
    EXPECT_EQ(ammo.RangeTable[359][30], 400);
    // A throw up from (1000, 1000) starts at the hand, 50 px higher.
    struct Case {
        int32_t ty;
        int32_t elevation;
    };
    for (const Case& c : {Case{900, 15}, Case{851, 15}, Case{850, 15}, Case{840, 16}, Case{825, 17}, Case{650, 35},
                          Case{551, 44}, Case{550, 45}, Case{100, 45}}) {
        EXPECT_EQ(ammo.ThrowElevation(1000, 1000, 1000, c.ty), c.elevation) << c.ty;
    }
    // A missing file (an all-zero table) throws everything at 45.
    TDask_AmmuManager zero(TDask_AmmuManager::RangeTableType{});
    EXPECT_EQ(zero.ThrowElevation(1000, 1000, 1003, 1000), 45);
}

TEST_F(AmmunitionTest, ARangeFileThatIsNotWholeIsRefused) {
    const std::string row = AmRangeRow(AmRising(100, 10));
    std::string spaced = row;
    spaced.replace(1, 3, " 7 ");
    EXPECT_EQ(TDask_AmmuManager::LoadRangeTable(spaced)[0][0], 7);
    std::string letters = row;
    letters.replace(5, 3, "1x2");
    std::string blank = row;
    blank.replace(5, 3, "   ");
    std::string many;
    for (int32_t i = 0; i < 361; ++i) many += row;
    for (const std::string& bad : {letters, blank, many, row.substr(0, 100), row + row.substr(0, 5)})
        EXPECT_THROW(TDask_AmmuManager::LoadRangeTable(bad), ConvertError) << bad.size();
}

TEST_F(AmmunitionTest, BearingsAndSectorsOfThrows) {
    struct Case {
        int32_t x, y, tx, ty;
        int32_t bearing, sector;
    };
    for (const Case& c : {Case{0, 0, 50, 0, 90, 3}, Case{0, 0, -50, 0, 270, 9}, Case{0, 0, 0, -80, 0, 0},
                          Case{0, 0, 0, 80, 180, 6}, Case{0, 0, 100, -100, 45, 1}, Case{0, 0, -100, 100, 225, 7},
                          Case{0, 0, 100, 100, 135, 4}, Case{0, 0, -100, -100, 315, 10}}) {
        const int32_t b = TDask_AmmuManager::Bearing(sea::Direction8(c.x, c.y, c.tx, c.ty), c.x, c.ty, c.tx, c.y);
        EXPECT_EQ(b, c.bearing) << c.tx << "," << c.ty;
        EXPECT_EQ(TDask_AmmuManager::BearingSector(b), c.sector) << b;
    }
    for (auto [b, sector] : std::vector<std::pair<int32_t, int32_t>>{{15, 0}, {16, 1}, {45, 1}, {46, 2}, {345, 11}, {346, 0}})
        EXPECT_EQ(TDask_AmmuManager::BearingSector(b), sector) << b;
}

TEST_F(AmmunitionTest, ASnowballIsThrownFromTheHandAndItsBurstIsRead) {
    TDask_AmmuManager& ammo = make<TDask_AmmuManager>(TDask_AmmuManager::RangeTableType{});
    men->FindMan(AmOwnId)->x = 600;
    men->FindMan(AmOwnId)->y = 500;
    std::string body;
    bytes::PutI32(body, AmOwnId);
    bytes::PutU16(body, 77);
    bytes::PutU16(body, 900);
    bytes::PutU16(body, 460);
    ammo.HandleThrow(1, body);
    // The same flight worked out beside it tells where the ball will come down.
    TDask_Ammunition probe(11, 45, 595, 460, 900, 460, TDask_Ammunition::ThrownLaunch, FrameTick);
    probe.Mode = TDask_Ammunition::Ballistic;
    FlyToLanding(probe);
    ASSERT_NE(ammo.shots[0], nullptr);
    const TDask_Ammunition& ball = *ammo.shots[0];
    EXPECT_EQ(ball.Kind, 11);
    EXPECT_EQ(ball.OwnThrow, 1);
    EXPECT_EQ(ball.StartX, 595 + 30) << "thrown right: the hand is 30 px across";
    EXPECT_EQ(ball.StartY, 460 - 25);
    EXPECT_EQ(ball.Heading, 3) << "sector of a bearing of 90";
    EXPECT_EQ(ammo.LastThrowType, 1);
    EXPECT_EQ(men->FindMan(AmOwnId)->oneShotAction, Tzor_Man::OneShotFire) << "the thrower plays its throw";
    // A thrower in a special figure keeps its pose and still throws.
    Tzor_Man& special = *men->FindMan(AmOwnId);
    special.oneShotAction = 0;
    special.effectFlag = 1;
    bytes::SetLE(body, 4, 78, 2);
    ammo.HandleThrow(1, body);
    EXPECT_EQ(special.oneShotAction, 0);
    EXPECT_EQ(ammo.ShotCount, 2);
    special.effectFlag = 0;
    ammo.RemoveShot(78);
    // A thrower who is not on the scene throws nothing; a cut body drops the message.
    bytes::SetLE(body, 0, 4242, 4);
    ammo.HandleThrow(1, body);
    EXPECT_EQ(ammo.ShotCount, 1);
    EXPECT_THROW(ammo.HandleThrow(1, body.substr(0, 9)), RangeError);

    // The own ball's landing names the character near it (whose body point is 5 px right of and 40 px
    // above its feet); the own character has walked after its ball.
    scene->sceneKind = 2;
    men->FindMan(AmOwnId)->x = probe.PosX;
    men->FindMan(AmOwnId)->y = probe.PosY;
    men->AddMan(555);
    men->FindMan(555)->x = probe.PosX + 90;
    men->FindMan(555)->y = probe.PosY + 40;
    for (uint32_t t = 10; ammo.ShotCount > 0 && t < 20'000; t += 10) ammo.UpdateShots(FrameTick + t);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 4), bytes::Of({152, 161, 77, 0}));
    EXPECT_EQ(sent[0].substr(sent[0].size() - 5), std::string("\x07\x2b\x02\0\0", 5));
    EXPECT_EQ(ammo.ShotCount, 0);

    std::string burst;
    bytes::PutU16(burst, 77);
    bytes::PutU16(burst, 30000 + 895);
    bytes::PutU16(burst, 30000 + 460);
    bytes::PutI32(burst, 555);
    ammo.HandleBurst(1, burst);
    ASSERT_NE(ammo.fires[0], nullptr);
    EXPECT_EQ(ammo.fires[0]->FireType, 12);
    EXPECT_EQ(ammo.fires[0]->PosX, 865);
    EXPECT_EQ(ammo.fires[0]->PosY, 430);
    EXPECT_EQ(ammo.fireAttachments[0].characterId, 555);
    // The fire follows the character it burns on.
    men->FindMan(555)->x += 10;
    ammo.UpdateShots(FrameTick + 10);
    EXPECT_EQ(ammo.fires[0]->PosX, 875);
    bytes::SetLE(burst, 2, 29999, 2);
    EXPECT_THROW(ammo.HandleBurst(1, burst), RangeError) << "a coordinate below the offset";
    bytes::SetLE(burst, 2, 30000, 2);
    bytes::SetLE(burst, 6, 0, 4);
    ammo.HandleBurst(1, burst);
    EXPECT_EQ(ammo.fires[1]->FireType, 11);
    EXPECT_EQ(ammo.fires[1]->PosX, -50);
}

TEST_F(AmmunitionTest, TheThrowMessagesMakeTheManagerOnFirstUse) {
    ASSERT_EQ(find<TDask_AmmuManager>(), nullptr);
    std::string body = bytes::Of({160});
    bytes::PutI32(body, AmOwnId);
    for (uint16_t v : {3, 300, 200}) bytes::PutU16(body, v);
    HandleFeatureEvent(body);
    ASSERT_NE(find<TDask_AmmuManager>(), nullptr);
    EXPECT_EQ(the<TDask_AmmuManager>().ShotCount, 1);
    std::string burst = bytes::Of({161});
    for (uint16_t v : {3, 30300, 30200}) bytes::PutU16(burst, v);
    bytes::PutI32(burst, 0);
    HandleFeatureEvent(burst);
    EXPECT_EQ(the<TDask_AmmuManager>().FireCount, 1);
}

}  // namespace
