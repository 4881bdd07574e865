// The game clock, the calendar and daylight, against a separate calendar and hand-worked values.
#include <gtest/gtest.h>

#include "world/game_calendar.h"
#include "base/frametick.h"
#include "base/global.h"
#include "support/scripted_scene_host.h"
#include "world/zor_scene.h"

namespace {

// Each test starts at a FrameTick of 10,000,000 and moves time by adding to it, with no real
// waiting. The clock counts ke of 75,000 ms, 8 to a shichen and 96 to a day. The high start leaves
// room for a clockStart that lies before the present tick.
class GameClock : public ::testing::Test {
protected:
    Tzor_SceneCtrl* scene = nullptr;
    ScriptedSceneHost host;
    void SetUp() override {
        FrameTick = 10'000'000;
        scene = &make<Tzor_SceneCtrl>();
    }
    void TearDown() override {
        destroy<Tzor_SceneCtrl>();
    }
};

TEST_F(GameClock, SyncRunsAtMostThreeKeAhead) {
    scene->SyncClock(1003);
    // The base lies 3 ke behind the server's 1003 and clockStart moves back 3 × 75,000 ms, so the
    // clock reads 1003 at once: 10 days of 96, 5 shichen of 8 and 3 ke.
    EXPECT_EQ(scene->clockValue, 1000);
    EXPECT_EQ(scene->clockStart, FrameTick - 225'000);
    EXPECT_EQ(scene->Shichen, 5);
    EXPECT_EQ(scene->Ke, 3);
    EXPECT_EQ(scene->Day, 10);
    // Now 4 ke lie between clockStart and FrameTick, and the cap drops the fourth.
    FrameTick += 75'000;
    scene->UpdateClock();
    EXPECT_EQ(scene->Ke, 3);  // still 1003 until the server's next value
}

TEST_F(GameClock, CalendarAgreesWithTheMenuCalendar) {
    // 95 and 34559 (360 × 96 - 1) are the last ke of a day and of a year, just before a carry.
    // SplitGameTime counts months and days from 1, the scene from 0, hence the + 1 below.
    for (uint32_t v : {0u, 95u, 78222u, 34559u, 1234567u, 8'000'000u}) {
        scene->SetClockExact(int32_t(v));
        scene->UpdateClock();
        const GameDate d = SplitGameTime(v);
        EXPECT_EQ(scene->Year, d.yearIndex) << v;
        EXPECT_EQ(scene->Month + 1u, d.month) << v;
        EXPECT_EQ(scene->Day + 1u, d.day) << v;
        EXPECT_EQ(scene->Shichen, d.shichen) << v;
        EXPECT_EQ(scene->Ke, d.ke) << v;
    }
    // 78222 is 814 days and 78 ke: 814 = 2 × 360 + 3 × 30 + 4, and 78 = 9 × 8 + 6.
    scene->SetClockExact(78222);
    scene->UpdateClock();
    EXPECT_EQ(scene->Year, 2);
    EXPECT_EQ(scene->Month, 3);
    EXPECT_EQ(scene->Day, 4);
    EXPECT_EQ(scene->Shichen, 9);
    EXPECT_EQ(scene->Ke, 6);
}

TEST_F(GameClock, ShichenChangeReachesTheNpcs) {
    std::vector<int32_t> seen;
    host.applyShichen = [&](int32_t s) { seen.push_back(s); };
    scene->SetClockExact(8 * 3 + 7);
    scene->UpdateClock();
    // Value 31 becomes 32, the first ke of shichen 4. The second update at the same tick must not
    // report it again.
    FrameTick += 75'000;
    scene->UpdateClock();
    scene->UpdateClock();
    EXPECT_EQ(seen, (std::vector<int32_t>{3, 4}));
}

TEST_F(GameClock, MinuteOfDayIsNotWrapped) {
    scene->SetClockExact(95);
    FrameTick += 80'000;
    // 80,000 ms make 16 game minutes, so the result is 1441, past the 1440 of one day.
    EXPECT_EQ(scene->GetGameMinuteOfDay(), 95 * 15 + 16);
}

TEST_F(GameClock, DaylightTablesAndFades) {
    scene->sceneNumber = 1000;  // world map, kind 0
    scene->SetClockExact(6 * 8 + 3);
    scene->UpdateClock();
    scene->UpdateDaylight();
    EXPECT_EQ(scene->brightness, 72);
    EXPECT_EQ(scene->tint, 0u);
    scene->SetClockExact(8 * 8 + 2);  // shichen 8: red 2
    scene->UpdateClock();
    scene->UpdateDaylight();
    EXPECT_EQ(scene->tint, 4096u);
    // Ke 0 of shichen 1, 37500 ms into the fade from shichen 0.
    scene->SetClockExact(8);
    scene->UpdateClock();
    FrameTick += 37'500;
    scene->UpdateDaylight();
    // A fade spans two ke, the last of one shichen and the first of the next. Here 112,500 of its
    // 150,000 ms are over, so 48 weighs three quarters and 22 one quarter: 41.5, cut to 41.
    EXPECT_EQ(scene->brightness, (48 * 112'500 + 22 * 37'500) / 150'000);
    // Ke 7 of shichen 5 at its very end reaches the midway value towards shichen 6.
    scene->SetClockExact(5 * 8 + 7);
    scene->UpdateClock();
    FrameTick += 75'000;
    scene->UpdateDaylight();
    EXPECT_EQ(scene->brightness, (68 + 72) / 2);
}

TEST_F(GameClock, NeutralLightWhereTheTimeOfDayDoesNotReach) {
    scene->SetClockExact(3);  // shichen 0: dark
    scene->UpdateClock();
    scene->sceneKind = 2;
    scene->sceneNumber = 1234;  // not lit
    scene->UpdateDaylight();
    EXPECT_EQ(scene->brightness, 64);
    scene->sceneNumber = 4;  // lit
    scene->UpdateDaylight();
    EXPECT_EQ(scene->brightness, 22);
    EXPECT_EQ(scene->tint, 101u);
    EXPECT_TRUE(Tzor_SceneCtrl::IsLitMap(21500));
    EXPECT_FALSE(Tzor_SceneCtrl::IsLitMap(2209));
}

TEST_F(GameClock, StormFlashesOnlyWhileStepsRun) {
    scene->sceneNumber = 1000;
    scene->SetClockExact(6 * 8 + 3);
    scene->UpdateClock();
    scene->stormActive = true;
    // Zero is a marker, not a time: read as a tick it would be long overdue and flash.
    scene->lastFlashTick = 0;  // weather not allowed here: no steps
    scene->UpdateDaylight();
    EXPECT_EQ(scene->brightness, 72);
    scene->lastFlashTick = FrameTick - 400;  // later than any bound: a flash frame
    scene->UpdateDaylight();
    EXPECT_EQ(scene->brightness, 78);
    EXPECT_EQ(scene->lastFlashTick, FrameTick);
}

}  // namespace
