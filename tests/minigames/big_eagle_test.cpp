// The eagle climb on the frame tick: a jump that lands on the eagle above, one that lands nowhere (a
// life, the stun and the recovery), the stage clear with its scroll and the rotation of the eagles, the
// final flight, and the ends by time and by the last life.
#include <gtest/gtest.h>

#include <memory>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/big_eagle.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/big_eagle_art.h"
#include "minigames/end_counter.h"
#include "world/games_services.h"

namespace {

class BigEagle : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 500'000;
        SeedClientRandom(8);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
        game = std::make_unique<TBigEagle>();
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Frame() {
        FrameTick += 20;
        game->Update();
        if (counter.ends == 0) game->Draw();
    }
    void Frames(uint32_t ms) {
        for (uint32_t t = 0; t < ms && counter.ends == 0; t += 20) Frame();
    }
    void UntilLanded() {
        for (int32_t i = 0; i < 300 && game->InAir(); ++i) Frame();
    }
    // The figure standing on eagle `i`, which holds still at x 250.
    void RideOn(int32_t i) {
        for (auto& e : game->Eagles) e.Carries = false;
        game->Eagles[size_t(i)].Carries = true;
        game->Eagles[size_t(i)].X = 250;
        game->ManX = 295;
        game->ManY = game->Eagles[size_t(i)].Y + 10;
    }

    EndCounter counter;
    std::unique_ptr<TBigEagle> game;
    uint32_t saved_ = 0;
};

TEST_F(BigEagle, StartsOnTheLowestEagleWithTheFirstStagesKinds) {
    EXPECT_EQ(game->Eagles[0].Kind, 1);
    EXPECT_EQ(game->Eagles[1].Kind, 4);
    EXPECT_EQ(game->Eagles[2].Kind, 6);
    EXPECT_TRUE(game->Eagles[0].Carries);
    // A kind-1 eagle never moves; the others fly on.
    const int32_t upper = game->Eagles[1].X;
    Frames(2000);
    EXPECT_EQ(game->Eagles[0].X, 250);
    EXPECT_NE(game->Eagles[1].X, upper);
    EXPECT_EQ(game->ManX, 295);
}

TEST_F(BigEagle, AJumpLandsOnTheEagleAboveAndClimbsARow) {
    game->Eagles[1].Kind = 1;
    game->Eagles[1].X = 250;
    Frame();
    game->MouseDown();
    EXPECT_TRUE(game->Jumping);
    game->MouseDown();  // a click in the air changes nothing
    UntilLanded();
    EXPECT_TRUE(game->Eagles[1].Carries);
    EXPECT_FALSE(game->Eagles[0].Carries);
    EXPECT_EQ(game->ManY, game->Eagles[1].Y + 10);
    EXPECT_EQ(game->ManX, game->Eagles[1].X + 45);
    EXPECT_EQ(game->Stage, 1);
    EXPECT_FALSE(game->Advancing);
    Frame();
    EXPECT_EQ(game->Pose, 1);
}

TEST_F(BigEagle, AJumpThatLandsNowhereCostsALifeThenStunsAndRecovers) {
    game->Eagles[1].X = game->Eagles[2].X = -400;
    game->Eagles[1].Kind = game->Eagles[2].Kind = game->Eagles[0].Kind = 5;  // all fly on, nobody turns in time
    Frame();
    game->MouseDown();
    const int32_t jumpX = game->ManX;
    bool sawFall = false;
    for (int32_t i = 0; i < 300 && game->Pose != 0; ++i) {
        Frame();
        if (game->InAir()) {
            EXPECT_EQ(game->ManX, jumpX);  // the figure's x holds while the eagles fly on
        }
        sawFall = sawFall || game->Pose == 3;
    }
    EXPECT_TRUE(sawFall);
    ASSERT_EQ(game->Pose, 0);
    EXPECT_EQ(game->Lives, 9);
    EXPECT_TRUE(game->Eagles[0].Carries);
    EXPECT_EQ(game->ManY, game->Eagles[0].Y + 10);
    game->MouseDown();  // stunned: ignored
    EXPECT_FALSE(game->Jumping);
    Frames(1000);
    EXPECT_EQ(game->Pose, 0);  // invisible for more than a second
    Frames(20);
    EXPECT_EQ(game->Pose, 4);
    game->MouseDown();  // recovering: ignored
    EXPECT_FALSE(game->Jumping);
    Frames(500);
    EXPECT_EQ(game->Pose, 1);
    game->MouseDown();
    EXPECT_TRUE(game->Jumping);
}

TEST_F(BigEagle, LandingOnTheTopEagleClearsAStageAndScrollsItToTheBottom) {
    RideOn(1);
    game->Eagles[2].Kind = 1;
    game->Eagles[2].X = 250;
    Frame();
    game->MouseDown();
    UntilLanded();
    ASSERT_EQ(game->Stage, 3);
    EXPECT_TRUE(game->Advancing);
    EXPECT_EQ(game->Eagles[0].Kind, 6);  // positions 3, 4, 5 of the kinds
    EXPECT_EQ(game->Eagles[1].Kind, 7);
    EXPECT_EQ(game->Eagles[2].Kind, 5);
    game->MouseDown();  // no jump during the scroll
    EXPECT_FALSE(game->Jumping);
    const bool firstWasA = game->FirstIsA;
    int32_t frames = 0;
    for (; frames < 2000 && game->Advancing; ++frames) Frame();
    ASSERT_FALSE(game->Advancing);
    EXPECT_GT(frames * 20, 4000);  // the sky moved a whole picture
    EXPECT_NE(game->FirstIsA, firstWasA);
    // The figure's eagle is eagle 0 at the bottom again, the other two above it.
    EXPECT_TRUE(game->Eagles[0].Carries);
    EXPECT_FALSE(game->Eagles[1].Carries || game->Eagles[2].Carries);
    EXPECT_GE(game->Eagles[0].Y, 340);
    EXPECT_GT(game->Eagles[1].Y, 170);
    EXPECT_GT(game->Eagles[2].Y, 0);
    EXPECT_LT(game->Eagles[2].Y, game->Eagles[1].Y);
    EXPECT_EQ(game->ManY, game->Eagles[0].Y + 10);
    Frames(100);
    EXPECT_EQ(game->Stage / 2, 1);  // one stage shown as cleared
}

TEST_F(BigEagle, TheNinthStageLeadsToTheFinalFlightAndResultNine) {
    game->Stage = 17;
    game->TakeStageKinds();
    RideOn(1);
    game->Eagles[2].Kind = 1;
    game->Eagles[2].X = 250;
    Frame();
    game->MouseDown();
    UntilLanded();
    EXPECT_EQ(game->Stage, 19);  // no wrap: the stage was below 19
    for (int32_t i = 0; i < 3000 && !game->Won; ++i) Frame();
    ASSERT_TRUE(game->Won);
    EXPECT_TRUE(game->Eagles[0].X > 640 || game->Eagles[0].X < -160);
    EXPECT_EQ(game->ManX, game->Eagles[0].X + 45);
    Frames(2900);
    EXPECT_EQ(counter.ends, 0);
    Frames(200);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 9);
}

TEST_F(BigEagle, TimeRunningOutLosesWithTheStagesClearedSoFar) {
    game->Stage = 5;
    Frames(121'000);
    EXPECT_FALSE(game->Lost);  // a second passes after more than 1,000 ms: 1,020 ms a frame at a time
    for (int32_t i = 0; i < 500 && !game->Lost; ++i) Frame();
    EXPECT_TRUE(game->Lost);
    EXPECT_LE(FrameTick - 500'000, 121u * 1020u + 20u);
    EXPECT_EQ(game->SecondsLeft, 0);
    Frames(3100);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 2);
}

TEST_F(BigEagle, TheLastLifeLostEndsTheGameAndFurtherClicksTakeNoMore) {
    game->Lives = 1;
    game->Eagles[1].X = game->Eagles[2].X = -400;
    game->Eagles[1].Kind = game->Eagles[2].Kind = 1;
    Frame();
    game->MouseDown();
    for (int32_t i = 0; i < 300 && !game->Lost; ++i) Frame();
    ASSERT_TRUE(game->Lost);
    EXPECT_EQ(game->Lives, 0);
    Frames(1600);
    game->MouseDown();
    EXPECT_FALSE(game->Jumping);
    EXPECT_EQ(game->Lives, 0);
    Frames(1600);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(BigEagle, DrawsTheSkyTheEaglesAndOneIconPerLifeFromItsPictures) {
    TempDir dir;
    fixtures::WriteMrg(dir / "pic/DaskGB2.mrg", fixtures::EagleSkyEntries());
    fixtures::WriteMrg(dir / "pic/DaskGame2.mrg", fixtures::EagleSpriteEntries());
    fixtures::WriteMrg(dir / "pic/DaskGame.mrg", fixtures::TrainingFrameStripEntries());
    SetRoots(dir.path(), dir.path());
    SceneFramePic.SetSize(800, 600);
    game = std::make_unique<TBigEagle>();
    ASSERT_TRUE(game->SkyA.Loaded && game->EaglePic.Loaded && game->ManPic.Loaded && game->BorderH.Loaded);
    game->Lives = 6;
    Frame();
    // Icons 1..5 in the top row, the sixth below; none for the lives lost.
    EXPECT_EQ(SceneFramePic.PixelAt(90 + 8, 14 + 11), 0xF800);
    EXPECT_EQ(SceneFramePic.PixelAt(96 - 6 + 8, 36 + 11), 0xF800);
    EXPECT_NE(SceneFramePic.PixelAt(16 * 7 - 6 + 8, 36 + 11), 0xF800);
    // The frame strip's yellow line over the sky.
    EXPECT_EQ(SceneFramePic.PixelAt(74 + 5, 300), 0xFFE0);
}

}  // namespace
