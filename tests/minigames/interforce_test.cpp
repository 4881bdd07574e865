// The inner-force contest on the manual clock: the drain by the time since the last one, clicks that
// refill one ring, a man falling at level 16, and 60 s held out.
#include <algorithm>
#include <numeric>

#include "games/minigames/mirv_interforce.h"
#include "media/zor_file.h"
#include "minigames/table_game_fixture.h"
#include "support/tempdir.h"
#include "support/window_picture.h"

namespace {

struct InterForce : TableGameTest {
    static int32_t TotalLevel(const Tmirv_InterForce& g) {
        return std::accumulate(g.Men.begin(), g.Men.end(), 0, [](int32_t s, const auto& m) { return s + m.Level; });
    }
    // A point inside man i's click box whichever way he shivers.
    static MiniGameMouse OnMan(int32_t i) { return Left(250 + 70 * i + 50, 300); }
    void Start(Tmirv_InterForce& g) {
        Frames(g, 40);
        g.MouseDown(Left(10, 10));
    }
};

TEST_F(InterForce, DrainsOneStepUpTo179MsAndNPlusOneStepsFrom180) {
    Tmirv_InterForce g({29});
    Start(g);
    for (const auto& [d, steps] : {std::pair{60u, 0}, {61u, 1}, {119u, 1}, {179u, 1}, {180u, 4}, {239u, 4}, {600u, 11}}) {
        SCOPED_TRACE("d = " + std::to_string(d));
        for (auto& m : g.Men) m.Level = 0;
        g.LastDrain = FrameTick - d;
        g.DrainForce();
        EXPECT_EQ(TotalLevel(g), steps);
        EXPECT_EQ(g.LastDrain, steps ? FrameTick : FrameTick - d);
    }
    // A lag of minutes saturates a ring rather than wrapping it back to full.
    for (auto& m : g.Men) m.Level = 250;
    g.LastDrain = FrameTick - 600'000;
    g.DrainForce();
    for (const auto& m : g.Men) EXPECT_EQ(m.Level, 255);
}

TEST_F(InterForce, AClickRefillsTheOneManUnderItUntilTheGameIsWon) {
    Tmirv_InterForce g({29});
    Start(g);
    for (auto& m : g.Men) m.Level = 3;
    g.Men[4].Level = 0;
    g.MouseDown(OnMan(2));
    g.MouseDown(OnMan(4));                 // a full ring stays full
    g.MouseDown(Left(250 + 70 * 1 + 88, 300));  // between two boxes
    const std::array<uint8_t, 6> expected{3, 3, 2, 3, 0, 3};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(g.Men[i].Level, expected[i]) << "man " << i + 1;
    g.Won = 1;
    g.MouseDown(OnMan(0));
    EXPECT_EQ(g.Men[0].Level, 3);
}

TEST_F(InterForce, AManAtLevel16KnocksTheRowAwayAndTheGameEnds6sLater) {
    Tmirv_InterForce g({29});
    Start(g);
    for (auto& m : g.Men) m.Box = {};
    g.Men[2].Level = 16;
    Frames(g, 20);
    EXPECT_EQ(g.Fallen, 1);
    EXPECT_EQ(MiniGameResult, 0);
    EXPECT_FALSE(g.Men[1].Box.Empty());
    EXPECT_TRUE(g.Men[3].Box.Empty()) << "the men after him are not drawn in that frame";
    g.MouseDown(OnMan(0));  // still lowers a level, to no effect
    Frames(g, 5980);
    EXPECT_EQ(host.ends, 0);
    EXPECT_TRUE(Sent().empty());
    Frames(g, 60);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(Sent(), TableLeave(7));
}

// The seconds left stay on the screen while the knocked-away men fly off, as before the fall.
TEST_F(InterForce, TheSecondsLeftStayDrawnWhileTheMenFall) {
    TempDir root;
    SetRoots(root.path(), root.path());
    fixtures::WindowPictureStage fonts(root.path());
    const auto inked = [] {
        int32_t n = 0;
        for (int32_t y = 10; y < 40; ++y)
            for (int32_t x = 380; x < 420; ++x) n += SceneFramePic.PixelAt(x, y) != 0;
        return n;
    };
    const auto frame = [&](Tmirv_InterForce& g) {
        for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0});
        Frames(g, 20);
        return inked();
    };
    Tmirv_InterForce g({29});
    Start(g);
    EXPECT_GT(frame(g), 20) << "no seconds while playing";
    g.Men[0].Level = 16;
    EXPECT_GT(frame(g), 20) << "no seconds in the frame the men fell";
    ASSERT_EQ(g.Fallen, 1);
    EXPECT_GT(frame(g), 20) << "no seconds while the men fly away";
}

TEST_F(InterForce, HoldingOutSixtySecondsFromTheFirstPressWins) {
    Tmirv_InterForce g({29});
    Frames(g, 5000);  // the introduction does not count
    g.MouseDown(Left(10, 10));
    for (int32_t i = 0; i < 3100 && !g.Won; ++i) {
        for (auto& m : g.Men) m.Level = 0;
        Frames(g, 20);
    }
    EXPECT_EQ(g.Won, 1);
    EXPECT_EQ(MiniGameResult, 1);
    EXPECT_GE(FrameTick - g.StartTime, 60'000u);
    EXPECT_LE(FrameTick - g.StartTime, 60'040u);
    const auto levels = TotalLevel(g);
    Frames(g, 1000);
    EXPECT_EQ(TotalLevel(g), levels) << "the rings stop draining";
    Frames(g, 5100);
    EXPECT_EQ(host.ends, 1);
    EXPECT_EQ(Sent(), TableLeave(7));
}

}  // namespace
