// The quick-blade duel on the frame tick: bouts won and lost with the arrow keys, the blows' timing, the
// countdown, and the end after five wins or five lost lives.
#include <gtest/gtest.h>

#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/mox_fastblade.h"
#include "world/games_services.h"
#include "minigames/end_counter.h"

namespace {

// Plays the duel bout by bout: arrows shuffle, eight keys are taken, one side strikes, and the
// next shuffle begins or the game ends. KeyOf turns the direction codes 0 to 3 in Arrows into key
// codes, so the tests can type any sequence the game has drawn. The helpers belong in the order
// UntilInput, keys, UntilNextBout, because keys outside the input phase are ignored. Drawing
// matters as well as updating, since only one arrow is taken per drawn frame.
constexpr uint16_t KeyOf[4] = {38, 40, 37, 39};  // up, down, left, right

class FastBlade : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 100'000;
        SeedClientRandom(7);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
        // Created last, with the tick, seed and host in place; TearDown destroys it first, so the
        // game never outlives the host it was given.
        game = std::make_unique<TMox_FastBlade>();
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    // One 20 ms frame: the tick, then the drawing.
    void Frame() {
        FrameTick += 20;
        game->Update();
        if (counter.ends == 0) game->Draw();
    }
    void Frames(uint32_t ms) {
        // Rounds up to whole frames: 50 ms would run three frames, 60 ms.
        for (uint32_t t = 0; t < ms; t += 20) Frame();
    }
    uint32_t UntilInput() {
        const uint32_t start = FrameTick;
        // The limit of 1,000 frames, 20 seconds, keeps a game that never opens input from hanging
        // the test.
        for (int32_t i = 0; i < 1000 && !game->AcceptKeys; ++i) Frame();
        return FrameTick - start;
    }
    void TypeAll() {
        for (int32_t i = 0; i < TMox_FastBlade::SequenceLength; ++i) {
            game->KeyDown(KeyOf[game->Arrows[size_t(i)]]);
            // Without a frame after each key, the next one would be dropped.
            Frame();
        }
    }
    // The next code modulo 4 always differs from the expected one, and 3 wraps to 0. It has to be
    // a real arrow key, since other keys are ignored and cost nothing.
    void WrongKey() { game->KeyDown(KeyOf[(game->Arrows[size_t(game->InputPos)] + 1) % 4]); }
    // Frames until the next bout shuffles again (or the game is ending).
    void UntilNextBout() {
        // Ending is tested too, because after the deciding bout no further shuffle comes.
        for (int32_t i = 0; i < 1000 && !(game->Shuffling && game->InputPos == 0) && !game->Ending; ++i) Frame();
    }

    EndCounter counter;
    std::unique_ptr<TMox_FastBlade> game;
    uint32_t saved_ = 0;
};

TEST_F(FastBlade, ShufflesFourSecondsThenTakesTheEightArrowsOnePerFrame) {
    EXPECT_TRUE(game->Shuffling);
    const auto before = game->Arrows;
    Frames(100);
    EXPECT_NE(game->Arrows, before);  // the arrows turn while shuffling
    EXPECT_FALSE(game->AcceptKeys);
    game->KeyDown(38);
    EXPECT_EQ(game->InputPos, 0);  // no key before the input phase

    const uint32_t waited = UntilInput() + 100;  // the 100 ms of shuffling above
    EXPECT_GE(waited, 4000u);
    EXPECT_LE(waited, 4060u);
    EXPECT_FALSE(game->Shuffling);
    EXPECT_TRUE(game->InputShown);
    EXPECT_FLOAT_EQ(game->Countdown, 3.0f);

    // Two keys within one frame: the second waits for the next drawing, and is lost.
    game->KeyDown(KeyOf[game->Arrows[0]]);
    game->KeyDown(KeyOf[game->Arrows[1]]);
    EXPECT_EQ(game->InputPos, 1);
    EXPECT_EQ(game->Entered[0], game->Arrows[0]);
    Frame();
    game->KeyDown(999);  // not an arrow: nothing
    EXPECT_EQ(game->InputPos, 1);
    EXPECT_TRUE(game->AcceptKeys);
    for (int32_t i = 1; i < 8; ++i) {
        game->KeyDown(KeyOf[game->Arrows[size_t(i)]]);
        // No frame follows the eighth key, so the checks below see what KeyDown did by itself: the
        // win is counted before any Update.
        if (i < 7) Frame();
    }
    EXPECT_EQ(game->Wins, 1);
    EXPECT_EQ(game->Lives, 5);
    EXPECT_TRUE(game->PlayerStrikes);
    EXPECT_FALSE(game->InputShown);
    game->KeyDown(38);  // a ninth key is ignored
    EXPECT_EQ(game->InputPos, 8);
}

TEST_F(FastBlade, ThePlayersBlowsComeAtOnceThenEvery500AndTheBoutEndsASecondAfterTheLastBlood) {
    UntilInput();
    for (int32_t i = 0; i < 8; ++i) {
        game->KeyDown(KeyOf[game->Arrows[size_t(i)]]);
        if (i < 7) Frame();
    }
    const uint32_t struck = FrameTick;
    std::vector<uint32_t> blowStarts;
    bool was = false;
    // The time limit stops the loop if the striking never ends; the count of three blows would
    // still be checked.
    while (game->PlayerStrikes && FrameTick - struck < 3000) {
        Frame();
        // Counts only the change from no blow to blow, as one blow stays set over several frames.
        if (game->PlayerBlow && !was) blowStarts.push_back(FrameTick - struck);
        was = game->PlayerBlow;
    }
    ASSERT_EQ(blowStarts.size(), 3u);
    EXPECT_LE(blowStarts[0], 20u);
    EXPECT_NEAR(double(blowStarts[1]), 520.0, 40.0);
    EXPECT_NEAR(double(blowStarts[2]), 1040.0, 60.0);
    EXPECT_TRUE(game->Bleeding);
    const uint32_t stopped = FrameTick;
    UntilNextBout();
    // Measured from the end of the striking to the next shuffle; the tolerance is four frames.
    EXPECT_NEAR(double(FrameTick - stopped), 1000.0, 80.0);
    EXPECT_EQ(game->InputPos, 0);
    EXPECT_FLOAT_EQ(game->Countdown, 3.0f);
    EXPECT_EQ(game->AnimSteps, 0);
}

TEST_F(FastBlade, AWrongArrowLosesALifeAtOnceAndTheOpponentStrikesThreeTimes) {
    UntilInput();
    game->KeyDown(KeyOf[game->Arrows[0]]);
    Frame();
    WrongKey();
    // The life is gone before any frame runs, and the three blows that follow take no more: Lives
    // is still 4 in the next bout.
    EXPECT_EQ(game->Lives, 4);
    EXPECT_TRUE(game->OpponentStrikes);
    EXPECT_FALSE(game->AcceptKeys);
    EXPECT_FALSE(game->InputShown);
    const uint32_t struck = FrameTick;
    int32_t blows = 0;
    bool was = false;
    uint32_t first = 0;
    while (game->OpponentStrikes && FrameTick - struck < 3000) {
        Frame();
        // The count goes up only when a blow begins, so first keeps the time of the first one. The
        // opponent waits about 260 ms, unlike the player, whose first blow comes at once.
        if (game->OpponentBlow && !was && ++blows == 1) first = FrameTick - struck;
        was = game->OpponentBlow;
    }
    EXPECT_EQ(blows, 3);
    EXPECT_NEAR(double(first), 260.0, 20.0);
    EXPECT_NEAR(double(FrameTick - struck), 1560.0, 60.0);
    UntilNextBout();
    EXPECT_EQ(game->Lives, 4);
    EXPECT_EQ(game->Wins, 0);
}

TEST_F(FastBlade, DoingNothingLosesALifeThreeSecondsAfterTheShuffleStops) {
    UntilInput();
    const uint32_t shown = FrameTick;
    while (game->Lives == 5 && FrameTick - shown < 5000) Frame();
    EXPECT_NEAR(double(FrameTick - shown), 3000.0, 40.0);
    // Running out of time leads to the same opponent's strikes as a wrong arrow.
    EXPECT_TRUE(game->OpponentStrikes);
    EXPECT_FALSE(game->InputShown);
}

TEST_F(FastBlade, TheCountdownFallsByAboutATenthEveryHundredMilliseconds) {
    UntilInput();
    std::vector<float> shown;
    for (int32_t i = 0; i < 50; ++i) {
        // Read before the frame, so the last of 50 values is taken after 49 frames: nine full
        // steps of five, 3 - 9 * 0.0938 = 2.1558.
        shown.push_back(game->Countdown);
        Frame();
    }
    EXPECT_FLOAT_EQ(shown.front(), 3.0f);
    // A step once more than 80 ms passed: every fifth 20 ms frame, so 10 steps in a second.
    EXPECT_NEAR(shown.back(), 3.0f - 9 * 0.0938f, 0.0001f);
}

// lossesFirst bouts are lost before any are won. An outcome of 1 goes with result 1 for a win, and
// 2 with result 0 for a loss.
struct Ending {
    int32_t lossesFirst;
    bool win;
    int32_t outcome, result, wins, lives;
};

TEST_F(FastBlade, FiveWinsOrFiveLostLivesEndTheGameThreeSecondsLater) {
    // Wins and lost lives are counted apart over the whole game, so four losses followed by five
    // wins still end with outcome 1.
    const Ending cases[] = {
        {0, true, 1, 1, 5, 5},
        {4, true, 1, 1, 5, 1},  // wins with one life left
        {5, false, 2, 0, 0, 0},
    };
    for (const Ending& c : cases) {
        SCOPED_TRACE(c.lossesFirst);
        game = std::make_unique<TMox_FastBlade>();
        // Frame stops drawing once an end is counted, so a count left from the previous case would
        // stall the new game.
        counter.ends = 0;
        MiniGameResult = -1;
        for (int32_t i = 0; i < c.lossesFirst; ++i) {
            UntilInput();
            WrongKey();
            UntilNextBout();
        }
        if (c.win)
            for (int32_t i = 0; i < 5; ++i) {
                UntilInput();
                TypeAll();
                UntilNextBout();
            }
        ASSERT_TRUE(game->Ending);
        EXPECT_EQ(game->Outcome, c.outcome);
        EXPECT_EQ(MiniGameResult, c.result);
        EXPECT_EQ(game->Wins, c.wins);
        EXPECT_EQ(game->Lives, c.lives);
        // Shows that the last wait stopped at the end of the game and not at another shuffle.
        EXPECT_FALSE(game->Shuffling);
        const uint32_t over = game->EndTime;
        Frames(2900);
        EXPECT_EQ(counter.ends, 0);
        // If the end time were written again each frame, the three seconds would never run out.
        EXPECT_EQ(game->EndTime, over);  // recorded once
        game->KeyDown(38);
        EXPECT_EQ(game->Wins, c.wins);  // no input after the end
        while (counter.ends == 0 && FrameTick - over < 4000) Frame();
        EXPECT_EQ(counter.ends, 1);
        EXPECT_NEAR(double(FrameTick - over), 3000.0, 40.0);
    }
}

TEST(FastBladeRow, Id28RunsTheDuelWithUpdateDrawingAndKeys) {
    const MiniGameRow* row = MiniGameRowOf(28);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->game, &FastBladeClass);
    // The row needs the key route and the class a key handler; the mouse handler stays null
    // because the duel is played with keys alone.
    EXPECT_TRUE(row->route & RouteKeys);
    EXPECT_NE(FastBladeClass.keyDown, nullptr);
    EXPECT_NE(FastBladeClass.update, nullptr);
    EXPECT_NE(FastBladeClass.draw, nullptr);
    EXPECT_EQ(FastBladeClass.mouseDown, nullptr);
}

}  // namespace
