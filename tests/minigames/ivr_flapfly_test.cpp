// The fly game on the frame tick: stabs that kill every fly in the struck spot, one stab per press and
// re-arming only on the same key's release, the 500 ms gap, Escape under the stab's conditions, the
// falling flies and the two ends.
#include <gtest/gtest.h>

#include <memory>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/ivr_flapfly.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/ivr_flapfly_art.h"
#include "games/minigames/minigame_host.h"
#include "minigames/host_services_double.h"
#include "minigames/end_counter.h"
#include "world/games_services.h"

namespace {

constexpr uint16_t Left = 37, Up = 38, Right = 39, Escape = 27;

class FlapFly : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 900'000;
        SeedClientRandom(27);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
        game = std::make_unique<Tivr_FlapFly>();
        // Every fly hovers far from the spots unless a test puts it in one.
        for (Tivr_Fly& f : game->Flies) f.X = 350, f.Y = 120, f.Hovering = true;
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Frame() {
        FrameTick += 20;
        // The flies' turn decisions are put off, so the living ones keep hovering where a test put them.
        for (Tivr_Fly& f : game->Flies) f.TurnAt = FrameTick;
        game->Update();
        if (counter.ends == 0) game->Draw();
    }
    void Frames(uint32_t ms) {
        for (uint32_t t = 0; t < ms && counter.ends == 0; t += 20) Frame();
    }
    void Place(size_t fly, int32_t x, int32_t y) {
        game->Flies[fly].X = x;
        game->Flies[fly].Y = y;
    }

    EndCounter counter;
    std::unique_ptr<Tivr_FlapFly> game;
    uint32_t saved_ = 0;
};

TEST_F(FlapFly, AStabKillsEveryFlyInItsSpotAndNoOther) {
    Place(0, 80, 50);
    Place(1, 112, 75);   // the spot's last point
    Place(2, 113, 50);   // just right of it
    Place(3, 250, 10);   // in the upper spot
    game->KeyDown(Left);
    EXPECT_EQ(game->FliesLeft, 15);  // nothing in the first 500 ms
    Frames(520);
    game->KeyDown(Left);
    EXPECT_EQ(game->FliesLeft, 13);
    EXPECT_TRUE(game->Flies[0].Dead && game->Flies[1].Dead);
    EXPECT_FALSE(game->Flies[2].Dead || game->Flies[3].Dead);
    EXPECT_EQ(game->Pose, 1);
    EXPECT_EQ(game->HitSpot, 1);
    EXPECT_FALSE(game->Armed);
    // Dead flies fall three pixels a draw.
    const int32_t y = game->Flies[0].Y;
    Frame();
    EXPECT_EQ(game->Flies[0].Y, y + 3);
    // The splash goes after 200 ms.
    Frames(200);
    EXPECT_EQ(game->HitSpot, 0);
}

TEST_F(FlapFly, OnePressIsOneStabAndOnlyThatKeysReleaseRearms) {
    Place(0, 250, 10);
    Frames(520);
    game->KeyDown(Left);
    ASSERT_EQ(game->Pose, 1);
    Frames(600);
    game->KeyDown(Up);  // the left key is still held
    EXPECT_FALSE(game->Flies[0].Dead);
    game->KeyUp(Up);  // another key's release does not re-arm
    game->KeyUp(Right);
    EXPECT_FALSE(game->Armed);
    game->KeyUp(Left);
    EXPECT_TRUE(game->Armed);
    game->KeyDown(Up);
    EXPECT_TRUE(game->Flies[0].Dead);
    EXPECT_EQ(game->Pose, 2);
    // Released at once and pressed again within 500 ms: no stab.
    game->KeyUp(Up);
    Place(1, 250, 10);
    Frames(400);
    game->KeyDown(Up);
    EXPECT_FALSE(game->Flies[1].Dead);
    Frames(120);
    game->KeyDown(Up);
    EXPECT_TRUE(game->Flies[1].Dead);
}

TEST_F(FlapFly, EscapeEndsOnlyUnderTheStabsConditions) {
    game->KeyDown(Escape);
    EXPECT_EQ(counter.ends, 0);  // within the first 500 ms
    Frames(520);
    game->KeyDown(Right);
    Frames(600);
    game->KeyDown(Escape);
    EXPECT_EQ(counter.ends, 0);  // not armed
    game->KeyUp(Right);
    game->KeyDown(Escape);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, -1);
}

TEST_F(FlapFly, AllFifteenDeadWinsAndEndsAfterSixSeconds) {
    for (size_t i = 0; i < game->Flies.size(); ++i) Place(i, 480 + int32_t(i), 50);
    Frames(520);
    game->KeyDown(Right);
    EXPECT_EQ(game->FliesLeft, 0);
    Frame();
    EXPECT_EQ(MiniGameResult, 1);
    Frames(5900);
    EXPECT_EQ(counter.ends, 0);
    Frames(200);
    EXPECT_EQ(counter.ends, 1);
}

TEST_F(FlapFly, TimeUpFailsAndEndsFiveSecondsLaterWithKeysDead) {
    Frames(50'000);
    Place(0, 80, 50);
    game->KeyDown(Left);
    EXPECT_FALSE(game->Flies[0].Dead);  // keys do nothing after 50 s
    Frame();
    EXPECT_EQ(MiniGameResult, 0);
    Frames(4800);
    EXPECT_EQ(counter.ends, 0);
    Frames(300);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(FlapFly, FliesTurnAtTheWallsAndFallingOnesStopBelow699) {
    Tivr_Fly& f = game->Flies[0];
    f.Hovering = false;
    f.Direction = 7;  // left
    f.X = 5;
    f.Y = 100;
    f.Step(FrameTick);
    EXPECT_GE(f.X, 5);  // pushed back by 8 at most 7 left of it
    EXPECT_EQ(f.Direction, 2);
    f.Dead = true;
    f.Y = 697;
    f.DrawFalling();
    EXPECT_EQ(f.Y, 700);
}

TEST_F(FlapFly, DrawsTheFigureStabbingForTwoHundredMilliseconds) {
    TempDir dir;
    fixtures::WriteMrg(dir / "pic/DaskGB3.mrg", fixtures::FlapFlyBackgroundEntries());
    fixtures::WriteMrg(dir / "pic/DaskGame4.mrg", fixtures::FlapFlySpriteEntries());
    SetRoots(dir.path(), dir.path());
    SceneFramePic.SetSize(800, 600);
    game = std::make_unique<Tivr_FlapFly>();
    ASSERT_TRUE(game->Background.Loaded && game->StabUpPic.Loaded && game->Flies[14].Loaded);
    for (Tivr_Fly& f : game->Flies) f.X = 350, f.Y = 120, f.Hovering = true;
    Frames(520);
    game->KeyDown(Up);
    Frame();
    EXPECT_EQ(SceneFramePic.PixelAt(179 + 218, 29 + 100), 0x8410);  // the spear raised
    Frames(200);
    EXPECT_NE(SceneFramePic.PixelAt(179 + 218, 29 + 100), 0x8410);
    EXPECT_EQ(SceneFramePic.PixelAt(179 + 258, 29 + 200), 0x8410);  // standing again
}

TEST(FlapFlyThroughTheHost, ArrowKeysReachTheGameAndAllFliesDeadBranchesOnSuccess) {
    const uint32_t saved = FrameTick;
    FrameTick = 6'000'000;
    SeedClientRandom(27);
    HostServicesDouble services;
    services.head = MiniGameEffect{26, 7};
    {
        MiniGameHost host(services);
        GamesServicesSlot().Install(&host);
        MutableMiniGameRow(27)->game = &FlapFlyClass;  // as the table has it, whatever tests ran before
        host.StartMiniGame(27);
        ASSERT_NE(host.Game(), nullptr);
        auto& game = *static_cast<Tivr_FlapFly*>(host.Game());
        auto frame = [&] {
            FrameTick += 20;
            for (Tivr_Fly& f : game.Flies) f.TurnAt = FrameTick, f.Hovering = !f.Dead;
            host.TickMiniGame();
            host.DrawMiniGame();
        };
        for (size_t i = 0; i < game.Flies.size(); ++i) game.Flies[i].X = 250 + int32_t(i), game.Flies[i].Y = 20;
        for (int32_t i = 0; i < 26; ++i) frame();
        host.KeyDown(Up, 0);
        EXPECT_EQ(game.FliesLeft, 0);
        host.KeyUp(Up, 0);
        EXPECT_TRUE(game.Armed);
        for (int32_t i = 0; i < 400 && host.Game(); ++i) frame();
        EXPECT_EQ(host.Game(), nullptr);
        GamesServicesSlot().Install(nullptr);
    }
    EXPECT_EQ(services.branches, std::vector<std::string>{"1@7"});
    FrameTick = saved;
}

}  // namespace
