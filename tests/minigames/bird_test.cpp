// Grabbing birds on the manual frame clock: the birds per level and where they start, grabbing one by its
// body, caging it in the open cage or dropping it, more birds let out as they are caged, and the
// decisions with the event variant's report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/bird.h"
#include "games/minigames/dask_event.h"
#include "media/zor_graph.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "world/games_services.h"
#include "world/zor_controlform_events.h"
#include "minigames/end_counter.h"
#include "minigames/event_message.h"

namespace {

// Plays games of TBird by moving FrameTick by hand and calling Update and Draw the way a host's
// frame loop would. The tests write the public bird records to put a bird under the pointer, then
// press, run a frame, release and run another, checking after the frame that follows each input.
// Playing comes first wherever birds are grabbed or timed, so the countdown is already running.
// The tick, the seed and the installed host are set afresh for each test.
struct BirdTest : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_ControlEvents> events;
    EndCounter host;
    // Three different values, so a report that swapped two of them would not match; the event
    // variant's bytes carry them low byte first, as 3, 0, 4, 0, 5, 0.
    EventMessageValues eventMessage{{3, 4, 5}};
    uint32_t savedTick = FrameTick;

    void SetUp() override {
        FrameTick = 60'000;
        SeedClientRandom(13);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&host);
        // No test expects -1, so a check of the result passes only if the game itself wrote it.
        MiniGameResult = -1;
    }
    // The slot points at the fixture's own host and is cleared before that member is destroyed.
    // The tick is global and goes back for later tests.
    void TearDown() override {
        GamesServicesSlot().Install(nullptr);
        FrameTick = savedTick;
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    void Frame(TBird& g, int32_t x = 320, int32_t y = 240, uint32_t ms = 20) {
        FrameTick += ms;
        g.Update({0, 0, x, y});
        if (host.ends == 0) g.Draw();
    }
    // The limit of 300 frames, six seconds at 20 ms, ends the loop even if the countdown never
    // reaches 60.
    void Playing(TBird& g) {
        for (int32_t i = 0; i < 300 && g.SecondsLeft > 60; ++i) Frame(g);
    }
    // Bird i hovering still at (x, y).
    static void Pin(TBird& g, size_t i, int32_t x, int32_t y) {
        BirdRecord& b = g.Birds[i];
        // Start and target move along with the position, so no remaining leg can carry the bird
        // away in the next Update.
        b.X = b.StartX = b.TargetX = x;
        b.Y = b.StartY = b.TargetY = y;
        b.DX = b.DY = 0;
    }
    static std::pair<int32_t, int32_t> OpenCageMiddle(const TBird& g) {
        const PicRect r = TBird::CageBox(g.OpenCage);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Grabs bird i (pinned at 300, 200) and lets it go in the open cage.
    void Cage(TBird& g, size_t i) {
        Pin(g, i, 300, 200);
        // The body box depends on the wing frame, so the frame is fixed before the press at (320,
        // 220).
        g.WingFrame = 1;
        g.MouseDown({0, 0, 320, 220});
        Frame(g, 320, 220);
        // The cage is looked up for each catch, because a catch opens a different one.
        const auto [x, y] = OpenCageMiddle(g);
        g.MouseUp({0, 0, x, y});
        Frame(g, x, y);
    }
};

TEST_F(BirdTest, BirdsPerLevelAndWhereTheyStart) {
    struct Case {
        int32_t id, level, birds;
        int32_t speed;
        int16_t soundEvery;
    };
    for (const Case& c : {Case{5, 1, 9, 8, 7}, Case{5, 2, 18, 9, 6}, Case{5, 3, 27, 10, 5}, Case{5, 4, 36, 11, 4},
                          Case{25, 5, 15, 10, 4}, Case{64, 5, 15, 10, 4}}) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " level " + std::to_string(c.level));
        TBird g({c.id, c.level, c.birds});
        EXPECT_EQ(g.BirdCount, c.birds);
        EXPECT_EQ(g.Remaining, c.birds);
        EXPECT_EQ(g.ActiveCount, c.birds / 3);
        EXPECT_EQ(g.Speed, c.speed);
        EXPECT_EQ(g.SoundEvery, c.soundEvery);
        // The result starts at the full bird count, which is also what a win leaves; a loss sets
        // it to 0.
        EXPECT_EQ(MiniGameResult, c.birds);
        EXPECT_TRUE(g.OpenCage >= 1 && g.OpenCage <= 4);
        const int32_t a = c.birds / 3;
        for (int32_t i = 0; i < c.birds; ++i) {
            const BirdRecord& b = g.Birds[size_t(i)];
            // Index a still belongs to the first group: with 9 birds a is 3, so 0 to 3 start
            // above, 4 to 6 on the right, and 7 and 8 on the left.
            if (i <= a) EXPECT_TRUE(b.Y >= -150 && b.Y < -100 && b.X >= 0 && b.X < 640) << i;
            else if (i > 2 * a) EXPECT_TRUE(b.X >= -200 && b.X < -100) << i;
            else EXPECT_TRUE(b.X >= 641 && b.X < 800) << i;
            EXPECT_EQ(b.Row, b.DX > 0 ? 1 : b.DX < 0 ? 2 : 3);
        }
    }
}

TEST_F(BirdTest, GrabByTheBodyCarryAndCageInTheOpenCageOnly) {
    TBird g({5, 1, 9});
    Playing(g);
    ASSERT_EQ(g.SecondsLeft, 60);
    Pin(g, 0, 300, 200);
    Pin(g, 1, 300, 200);  // overlapping: only the first in array order is grabbed
    g.WingFrame = 1;       // body (314, 202)-(343, 254)
    g.MouseDown({0, 0, 313, 220});
    Frame(g);
    EXPECT_EQ(g.Birds[0].Carried, 0) << "beside the body";
    g.WingFrame = 1;
    g.MouseDown({0, 0, 314, 202});
    Frame(g, 100, 100);
    EXPECT_EQ(g.Birds[0].Carried, 1);
    EXPECT_EQ(g.Birds[1].Carried, 0);
    // A carried bird hangs 23 pixels left of and above the pointer: 100 - 23 = 77.
    EXPECT_EQ(g.Birds[0].X, 77);
    EXPECT_EQ(g.Birds[0].Y, 77);

    const int16_t cage = g.OpenCage;
    // Picks another cage within 1 to 4: cage 2 gives 3, and cage 4 wraps to 1.
    const PicRect closed = TBird::CageBox(cage % 4 + 1);
    g.MouseUp({0, 0, closed.Left + 5, closed.Top + 5});
    Frame(g, 100, 100);
    EXPECT_EQ(g.Birds[0].Carried, 0) << "dropped outside the open cage";
    EXPECT_EQ(g.Birds[0].Caged, 0);
    EXPECT_EQ(g.Remaining, 9);
    EXPECT_EQ(g.Birds[0].StartX, 77) << "flies on from where it was let go";

    Cage(g, 0);
    EXPECT_EQ(g.Birds[0].Caged, 1);
    EXPECT_EQ(g.Remaining, 8);
    EXPECT_NE(g.OpenCage, cage);
    EXPECT_TRUE(g.OpenCage >= 1 && g.OpenCage <= 4);
}

TEST_F(BirdTest, MoreBirdsFlyAsTheFirstOnesAreCaged) {
    TBird g({5, 1, 9});
    Playing(g);
    std::vector<int32_t> active;
    for (size_t i = 0; i < 9; ++i) {
        // Caging in array order keeps bird i below ActiveCount when it is pressed, for example
        // bird 3 once six are out.
        Cage(g, i);
        ASSERT_EQ(g.Birds[i].Caged, 1) << i;
        active.push_back(g.ActiveCount);
    }
    // Counted at the start of each update: two of three caged lets out six, five of six all nine.
    EXPECT_EQ(active, (std::vector<int32_t>{3, 3, 6, 6, 6, 9, 9, 9, 9}));
    EXPECT_EQ(g.Remaining, 0);
}

TEST_F(BirdTest, DecisionsAndTheEventVariantsReport) {
    struct Case {
        int32_t id;
        int32_t birds;
        bool cageAll;
        int32_t result;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{5, 9, true, 9, {}}, Case{5, 9, false, 0, {}},
                          Case{64, 15, true, 15, {bytes::Of({49, 124, 3, 0, 4, 0, 5, 0, 0})}},
                          Case{64, 15, false, 0, {bytes::Of({49, 124, 3, 0, 4, 0, 5, 0, 1})}},
                          Case{25, 15, true, 15, {}}}) {
        SCOPED_TRACE("id " + std::to_string(c.id) + (c.cageAll ? " all caged" : " time out"));
        events->state = 3;
        // The host is shared by the cases, and Frame draws only while no end has been counted.
        host.ends = 0;
        TBird g({c.id, c.id == 5 ? 1 : 5, c.birds});
        Playing(g);
        if (c.cageAll) {
            for (size_t i = 0; i < size_t(c.birds); ++i) Cage(g, i);
        } else {
            // Each frame is longer than a second, so 70 of them are enough to run down the 60
            // seconds left.
            for (int32_t i = 0; i < 70 && g.Pending; ++i) Frame(g, 320, 240, 1001);
        }
        ASSERT_EQ(g.Pending, 0);
        EXPECT_EQ(MiniGameResult, c.result);
        // The end is asked for only after more than 3,000 ms: exactly 3,000 is too early, one more
        // is enough.
        Frame(g, 320, 240, 3000);
        EXPECT_EQ(host.ends, 0);
        Frame(g, 320, 240, 1);
        EXPECT_EQ(host.ends, 1);
        // Taking the messages also empties the queue, so each case sees only its own report.
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(BirdTest, ACageAfterTheClockRanOutCannotTurnTheLossIntoAWin) {
    TBird g({5, 1, 9});
    Playing(g);
    for (size_t i = 0; i < 8; ++i) Cage(g, i);
    g.SecondsLeft = 0;
    Frame(g);
    ASSERT_EQ(g.Pending, 0);
    EXPECT_EQ(MiniGameResult, 0);
    // The last bird still counts as caged and Remaining reaches 0, but the result decided by the
    // clock stays.
    Cage(g, 8);
    EXPECT_EQ(g.Remaining, 0);
    EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(BirdTest, BirdsFlyAt45DegreesAndComeBackFromAbove) {
    TBird g({5, 4, 36});
    Playing(g);
    BirdRecord& b = g.Birds[0];
    b.X = b.StartX = 100, b.Y = b.StartY = 100;
    b.TargetX = 900, b.TargetY = 120;
    // The target is 800 away across and 20 down, yet both axes advance by the same 22 pixels in
    // 100 ms.
    b.DX = 800, b.DY = 20;
    b.LegAt = FrameTick;
    Frame(g, 320, 240, 100);
    EXPECT_EQ(b.X, 100 + 22) << "0.22 pixels per ms at level 4";
    EXPECT_EQ(b.Y, 100 + 22);
    // Only y has passed its target, 130 against 120; x is still short of 900 but beyond 640.
    b.X = b.StartX = 700, b.Y = b.StartY = 130;  // past its target, outside the courtyard
    b.LegAt = FrameTick;
    Frame(g);
    EXPECT_TRUE(b.Y >= -150 && b.Y < -100);
    EXPECT_TRUE(b.X >= 0 && b.X < 640);
    EXPECT_EQ(b.StartX, b.X);
}

}  // namespace
