// Catching fruit and netting bees on a manual clock: their timed steps, catching and the score, the net
// and the jars, and the ends with the score as the result.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/nowms.h"
#include "base/random.h"
#include "base/global.h"
#include "games/minigames/ozt_bee.h"
#include "games/minigames/ozt_fruit.h"
#include "media/zor_file.h"
#include "platform/clock.h"
#include "platform/cursorfile.h"
#include "platform/display.h"
#include "support/cursor_writer.h"
#include "support/fruit_bee_art.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "ui/zor_cursor.h"
#include "minigames/end_counter.h"

namespace {

class OztGames : public ::testing::Test {
protected:
    void SetUp() override {
        StartNowMs();
        SeedClientRandom(11);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
    }
    void TearDown() override { GamesServicesSlot().Install(nullptr); }
    platform::ManualClock clock;
    EndCounter counter;
};

using Fruit = OztGames;
using Bees = OztGames;

TEST_F(Fruit, TheFirstUpdateRunsEveryStepThenEachKeepsItsPace) {
    CFruit game;
    game.Random = [](uint32_t n) { return n == 6 ? 0u : 100u; };  // a fruit at x 230
    game.Update();
    EXPECT_EQ(game.Dropped, 1);
    EXPECT_EQ(game.Fruits[0].Y, 0);
    clock.Advance(90);
    game.Update();
    EXPECT_EQ(game.Fruits[0].Y, 0);  // only more than 90 ms moves it
    clock.Advance(1);
    game.Update();
    EXPECT_EQ(game.Fruits[0].Y, 10);
    clock.Advance(1'310);
    game.Update();
    EXPECT_EQ(game.Dropped, 2);
    EXPECT_EQ(game.Fruits[1].State, 1);
}

TEST_F(Fruit, TheCatcherWalksToTheClampedClickAndStops) {
    CFruit game;
    game.MouseDown({0, 0, 20, 300});
    EXPECT_EQ(game.Catcher.TargetX, 140);
    game.MouseDown({0, 0, 790, 300});
    EXPECT_EQ(game.Catcher.TargetX, 660);
    game.Catcher.TargetX = 431;
    std::vector<int32_t> xs;
    for (int32_t i = 0; i < 4; ++i) {
        game.Catcher.Move();
        xs.push_back(game.Catcher.X);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{415, 430, 430, 430}));
    EXPECT_EQ(game.Catcher.State, 1);
    EXPECT_EQ(game.Catcher.Dir, 1);  // set anew by every move before the state
    EXPECT_EQ(game.Catcher.Frame, 0);
    game.Catcher.TargetX = 140;
    for (int32_t i = 0; i < 40; ++i) game.Catcher.Move();
    EXPECT_EQ(game.Catcher.X, 145);  // within 10 of the bound it stands
}

TEST_F(Fruit, CatchingScoresAndTheBadItemNeverTakesTheScoreBelowZero) {
    CFruit game;
    auto drop = [&](int32_t kind, int32_t x, int32_t y) {
        game.Fruits[0] = {1, kind, x, y};
        game.CatchFruits();
        return game.Fruits[0].State;
    };
    EXPECT_EQ(drop(2, 419, 386), -1);  // within 20 on both axes
    EXPECT_EQ(game.Score, 1);
    EXPECT_EQ(game.Catcher.Mood, 2);
    EXPECT_EQ(drop(2, 420, 405), 1);  // 20 away: passes by
    EXPECT_EQ(drop(2, 400, 385), 1);
    EXPECT_EQ(drop(5, 400, 405), -1);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.Catcher.Mood, 1);
    // The mood shows for three 100 ms steps.
    for (int32_t i = 0; i < 3; ++i) {
        clock.Advance(101);
        game.Update();
    }
    EXPECT_EQ(game.Catcher.Mood, -1);
}

TEST_F(Fruit, AFruitOnTheGroundLeavesTheSplashUntilTheNext) {
    CFruit game;
    game.Fruits[0] = {1, 0, 300, 455};
    game.Fruits[1] = {1, 5, 500, 455};  // the bad item leaves no splash
    game.DropFruits();
    EXPECT_EQ(game.Fruits[0].State, -1);
    EXPECT_EQ(game.SplashX, 300);
    EXPECT_EQ(game.SplashY, 460);
}

TEST_F(Fruit, TheSpawnOfTheSixtiethFruitEndsWithTheScore) {
    CFruit game;
    game.Random = [](uint32_t) { return 0u; };  // kind 0 every time
    game.Dropped = 59;
    game.Score = 23;
    game.Update();
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 23);
    EXPECT_EQ(game.Facts().score, 23);
}

TEST_F(Bees, TheNetCatchesCarriesAndDeliversToTheMarkedJarOnly) {
    const fixtures::PointerFileRoot files{{CBee::CursorFiles.begin(), CBee::CursorFiles.end()}};
    auto screen = platform::Display::Open({.fullScreen = false, .headless = true, .titleUtf8 = ""});
    Made<Tzor_Cursor> cursor;
    cursor->display = screen.get();
    // The net's picture on the screen is the one of the game's pointer state.
    auto netShown = [&](const CBee& game) {
        return files.NameOf(screen->ShownPointer()) == CBee::CursorFiles[static_cast<size_t>(game.Cursor - CBee::EmptyNet)];
    };
    {
        CBee game;
        for (int32_t slot = CBee::EmptyNet; slot <= CBee::BeeInNet; ++slot)
            EXPECT_EQ(files.In(cursor->pictures, slot), CBee::CursorFiles[static_cast<size_t>(slot - CBee::EmptyNet)]);
        EXPECT_TRUE(netShown(game));
        game.Random = [](uint32_t) { return 1u; };
        game.TargetJar = 1;
        game.Bees[0] = {1, 300, 300, 1, 0, 500, 300};
        game.MouseDown({0, 0, 320, 300});  // 20 away: a missed swing
        EXPECT_EQ(game.Cursor, CBee::MissedSwing);
        EXPECT_TRUE(netShown(game));
        game.MouseDown({0, 0, 312, 312});  // no second swing before a release
        EXPECT_EQ(game.Bees[0].State, 1);
        game.MouseUp({0, 0, 400, 86});
        EXPECT_EQ(game.Score, 0);
        game.MouseDown({0, 0, 312, 312});
        EXPECT_EQ(game.Cursor, CBee::BeeInNet);
        EXPECT_TRUE(netShown(game));
        EXPECT_EQ(game.Bees[0].State, -1);
        game.MouseUp({0, 0, 210, 86});  // over a jar that is not marked: the bee is lost
        EXPECT_EQ(game.Score, 0);
        EXPECT_EQ(game.Cursor, CBee::EmptyNet);
        EXPECT_TRUE(netShown(game));

        game.Bees[1] = {1, 500, 300, 1, 0, 500, 300};
        game.MouseDown({0, 0, 500, 300});
        game.MouseUp({0, 0, 429, 115});
        EXPECT_EQ(game.Score, 1);
        EXPECT_EQ(game.TargetJar, 1);  // the marked jar may stay
    }
    // The game's end gives the pointer back its mode's picture (mode 0: the arrow).
    EXPECT_EQ(screen->ShownPointer(), nullptr);
}

TEST_F(Bees, BeesTurnLeaveAndStepOnTheirTimers) {
    CBee game;
    // Enters on the left at y 300 heading for (679, 300).
    game.Random = [](uint32_t n) { return n == 2 ? 1u : n == 260 ? 100u : n - 1; };
    game.Update();  // all three steps at once: the moves before the bee, a second gone
    EXPECT_EQ(game.SecondsLeft, 59);
    ASSERT_EQ(game.Bees[0].State, 1);
    EXPECT_EQ(game.Bees[0].X, 110);
    EXPECT_EQ(game.JarFrame, 1);
    clock.Advance(101);
    game.Update();
    EXPECT_EQ(game.Bees[0].X, 118);  // the 100 ms step
    clock.Advance(80);
    game.Update();
    EXPECT_EQ(game.Bees[0].X, 126);  // the 180 ms step
    EXPECT_EQ(game.JarFrame, 0);

    struct Case {
        CBee::Bee bee;
        int32_t state, targetX;
    } cases[] = {
        {{1, 69, 300, -1, 0, 600, 300}, -1, 600},   // past x 70
        {{1, 681, 300, 1, 0, 600, 300}, -1, 600},  // past x 680
        {{1, 300, 441, 1, 0, 600, 300}, -1, 600},  // below y 440
        {{1, 300, 199, 1, 0, 600, 300}, 1, 679},   // above y 200: a new point at once
        {{1, 300, 300, 1, 0, 310, 310}, 1, 679},   // close to its point: a new one
    };
    for (const Case& c : cases) {
        CBee::Bee b = c.bee;
        game.CheckBee(b);
        EXPECT_EQ(b.State, c.state) << c.bee.X << "," << c.bee.Y;
        EXPECT_EQ(b.TargetX, c.targetX) << c.bee.X << "," << c.bee.Y;
    }
}

TEST_F(Bees, SixtySecondsEndWithTheScore) {
    CBee game;
    game.Score = 7;
    for (int32_t i = 0; i < 59; ++i) {
        game.Update();
        clock.Advance(1'001);
    }
    EXPECT_EQ(counter.ends, 0);
    EXPECT_EQ(game.SecondsLeft, 1);
    game.Update();
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 7);
    int32_t flying = 0;
    for (const auto& b : game.Bees) flying += b.State == 1;
    EXPECT_LE(flying, CBee::Slots);
}

// The data kit's pictures hold every cell the games cut, and its net pointers are cursor files the
// platform reads.
TEST_F(OztGames, TheKitsPicturesAndPointersAreWhatTheGamesLoad) {
    TempDir root;
    fixtures::WriteMrg(root / "pic/ozt_jpg.mrg", fixtures::OztBackgroundEntries());
    fixtures::WriteMrg(root / "pic/ozt_bmp.mrg", fixtures::OztSpriteEntries());
    const auto oldData = DataRoot(), oldProgram = ProgramRoot();
    SetRoots(root.path(), root.path());
    {
        CFruit fruit;
        CBee bee;
        ASSERT_TRUE(fruit.Background.Loaded && fruit.FruitPic.Loaded);
        ASSERT_TRUE(bee.Background.Loaded && bee.BeePic.Loaded);
        EXPECT_GE(fruit.FruitPic.Width, 480);  // four walking frames of 120
        EXPECT_GE(fruit.FruitPic.Height, 410);
        EXPECT_GE(bee.BeePic.Width, 320);
        EXPECT_GE(bee.BeePic.Height, 200);
    }
    SetRoots(oldData, oldProgram);
    const auto cursors = fixtures::BeeCursorFiles();
    ASSERT_EQ(cursors.size(), 3u);
    for (const auto& [name, bytes] : cursors) {
        platform::CursorPicture picture;
        EXPECT_TRUE(platform::ReadCursorFile(bytes, picture)) << name;
        EXPECT_EQ(picture.frames.size(), 1u) << name;
    }
}

}  // namespace
