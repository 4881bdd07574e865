// The catch-the-falling game on the frame tick: the result at 28 and 27 caught with the closing by
// supply, the count message of variants 1 and 4, the first miss ending variant 1, three misses stopping
// the supply, the catcher's walk and the clamps of its target, and the catch box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/quen_catchman.h"
#include "media/zor_graph.h"
#include "devserver/practice_falling.h"
#include "net/catch_rule.h"
#include "net/msgsender.h"
#include "net/wire_keys.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "world/games_services.h"
#include "minigames/end_counter.h"

namespace {

class CatchMan : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 500'000;
        SeedClientRandom(5);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    // A game of the variant with a 60 x 90 catcher and 40 x 40 figures (the sizes the pictures give).
    void Start(int32_t variant) {
        game = std::make_unique<TQuen_CatchManHandle>(MiniGameArgs{0, variant, 0});
        game->CatcherW = 60, game->CatcherH = 90, game->FallerW = 40, game->FallerH = 40;
        game->TargetX = 300 + game->CatcherW;
    }
    void Frame() {
        FrameTick += 20;
        if (counter.ends == 0) game->Draw();
    }
    void FramesUntil(uint32_t ms, const std::function<bool()>& done) {
        for (uint32_t t = 0; t < ms && counter.ends == 0 && !done(); t += 20) Frame();
    }
    // Every figure already started and gone, `caught` of them caught.
    void SupplyUsedUp(int32_t caught) {
        game->Spawned = TQuen_CatchManHandle::Figures;
        for (auto& f : game->Fallers) f.State = TQuen_CatchManHandle::FigureGone;
        game->Caught = caught;
        game->Missed = 30 - caught > 2 ? 2 : 30 - caught;  // below the limit: the supply ends the game
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }

    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    EndCounter counter;
    std::unique_ptr<TQuen_CatchManHandle> game;
    uint32_t saved_ = 0;
};

TEST_F(CatchMan, TwentyEightCaughtSucceedsTwentySevenFailsAndCountGoesOutForVariantsOneAndFour) {
    struct Case {
        int32_t variant, caught, result;
        bool sends;
    };
    for (const Case c : {Case{0, 28, 1, false}, Case{0, 27, 0, false}, Case{2, 30, 1, false}, Case{1, 28, 1, true},
                         Case{4, 27, 0, true}}) {
        SCOPED_TRACE(c.variant * 100 + c.caught);
        counter.ends = 0;
        MiniGameResult = -1;
        Start(c.variant);
        Sent();
        SupplyUsedUp(c.caught);
        FramesUntil(3000, [&] { return game->Finished; });
        ASSERT_TRUE(game->Finished);
        const uint32_t finishedAt = game->FinishTime;
        FramesUntil(10'000, [] { return false; });
        EXPECT_EQ(counter.ends, 1);
        EXPECT_GT(FrameTick - finishedAt, 3000u);
        EXPECT_LE(FrameTick - finishedAt, 3020u);
        EXPECT_EQ(MiniGameResult, c.result);
        EXPECT_EQ(game->Facts().succeeded, c.result == 1);
        const auto sent = Sent();
        if (!c.sends) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        const std::string& m = sent[0];
        ASSERT_EQ(m.size(), 5u);
        EXPECT_EQ(uint8_t(m[0]), 152);
        EXPECT_EQ(uint8_t(m[1]), 163);
        const CatchManWire wire{uint8_t(m[2]), bytes::Cursor(m.substr(3)).U16()};
        EXPECT_EQ(RevealCatchScore(wire, 0, 0, TheWireTables().catchManMask), c.caught);
    }
}

TEST_F(CatchMan, FirstMissEndsVariantOneWhileOtherVariantsTakeThree) {
    for (int32_t variant : {1, 2}) {
        SCOPED_TRACE(variant);
        Start(variant);
        // The catcher stands at the far left; the first figure falls in lane 5.
        game->CatcherX = 80, game->TargetX = 110;
        FramesUntil(2100, [&] { return game->Spawned == 1; });
        ASSERT_EQ(game->Spawned, 1);
        game->Fallers[0].X = 500, game->Fallers[0].Y = 440;
        FramesUntil(5000, [&] { return game->Missed == 1; });
        ASSERT_EQ(game->Missed, 1);
        Frame();  // the next frame's check of the misses
        EXPECT_EQ(game->Finished, variant == 1);
        FramesUntil(2500, [] { return false; });
        EXPECT_EQ(game->Spawned, variant == 1 ? 1 : 2) << "no figure starts after the game stopped";
    }
}

TEST_F(CatchMan, ThreeMissesStopTheSupplyAndFinishAtOnce) {
    Start(0);
    game->Missed = 3;
    Frame();
    EXPECT_TRUE(game->Finished);
    EXPECT_EQ(game->FinishTime, FrameTick);
    FramesUntil(2900, [] { return false; });
    EXPECT_EQ(game->Spawned, 0);
    FramesUntil(200, [] { return false; });
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(CatchMan, CatcherWalksToItsTargetAndTheTargetIsClamped) {
    Start(0);
    // From x 300 it walks right in 16-pixel steps until its centre is within 9 pixels of 360.
    FramesUntil(1000, [] { return false; });
    EXPECT_EQ(game->CatcherX, 332);
    EXPECT_EQ(game->Pose, TQuen_CatchManHandle::Standing);
    EXPECT_EQ(game->CatcherY, 320);
    // Right arrows: 50 at a time, up to 720 - 60 / 2; left arrows down to 60 / 2 + 80.
    game->KeyDown(39);
    EXPECT_EQ(game->TargetX, 410);
    for (int i = 0; i < 10; ++i) game->KeyDown(39);
    EXPECT_EQ(game->TargetX, 690);
    for (int i = 0; i < 20; ++i) game->KeyDown(37);
    EXPECT_EQ(game->TargetX, 110);
    // A press steers only inside (80, 350)-(720, 480), and is clamped like the keys.
    struct Press {
        int32_t x, y, target;
    };
    for (const Press p : {Press{500, 349, 110}, Press{500, 480, 110}, Press{500, 479, 500}, Press{81, 400, 110},
                          Press{719, 350, 690}}) {
        game->MouseDown({0, 0, p.x, p.y});
        EXPECT_EQ(game->TargetX, p.target) << p.x << "," << p.y;
    }
    // The walk never leaves 80 .. 720 - width.
    game->CatcherX = 700;
    Frame();
    EXPECT_EQ(game->CatcherX, 660);
}

TEST_F(CatchMan, FigureIsCaughtWhenItsBottomLeftCornerEntersTheCatchBox) {
    // Catcher at (300, 320): the box is (280, 320)-(340, 380); the figure's corner is (X, Y + 40).
    struct Case {
        int32_t x, y;
        bool caught;
    };
    for (const Case c : {Case{280, 280, true}, Case{339, 330, true}, Case{340, 300, false}, Case{279, 300, false},
                         Case{300, 350, false}}) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        Start(0);
        game->CatcherX = 300, game->CatcherY = 320, game->TargetX = 330;
        game->Spawned = 1;
        auto& f = game->Fallers[0];
        f.State = TQuen_CatchManHandle::FigureFalling, f.Speed = 0, f.X = c.x, f.Y = c.y, f.FrameTimer.mark = FrameTick;
        Frame();
        EXPECT_EQ(f.State == TQuen_CatchManHandle::FigureCaught, c.caught);
        EXPECT_EQ(game->Caught, c.caught ? 1 : 0);
        if (!c.caught) continue;
        EXPECT_EQ(game->Pose, TQuen_CatchManHandle::Catching);
        // A caught figure drifts 3 pixels sideways (left of x 300 to the left) and 1 down a frame.
        const int32_t x = f.X, y = f.Y;
        Frame();
        EXPECT_EQ(f.X, x > 300 ? x + 3 : x - 3);
        EXPECT_EQ(f.Y, y + 1);
    }
}

}  // namespace
