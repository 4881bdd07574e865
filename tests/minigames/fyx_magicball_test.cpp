// The falling-ball duel: group searches and their double counting (a 2x2 block scores 500, a 2x3 block
// 13), stones in chunks of eight, the top row, the opponent's column choice, blocked moves and the Down
// key, rising wells, the outcome and the end, and a whole well of one colour (the search queue's worst
// case, which must stay inside its queue).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/fyx_magicball.h"
#include "media/zor_graph.h"
#include "world/games_services.h"
#include "minigames/end_counter.h"

namespace {

using Cells = std::vector<std::pair<int32_t, int32_t>>;

// Drives the falling-ball duel by hand: the tests write cells and falling balls straight into the
// game, call one rule at a time and read back wells, scores and states. Well 0 is the player's and
// well 1 the opponent's; row 0 is the top and row 14 the floor. Time is the global FrameTick,
// which a test moves through Frame or bypasses by passing a later tick as an argument. The
// installed counter notes when the game ends itself, and Frame then leaves the game alone.
class MagicBall : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 2'000'000;
        SeedClientRandom(4);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&counter);
        game = std::make_unique<Tfyx_MagicBall>(MiniGameArgs{20, 0, 1});
    }
    void TearDown() override {
        // The game is destroyed before the services are uninstalled and the tick is put back, so
        // its destructor still runs in the surroundings it was built in.
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Put(int32_t w, const Cells& cells, uint8_t colour) {
        for (auto [r, c] : cells) {
            Tfyx_Ball& b = game->Cell(w, r, c);
            b.Colour = colour, b.Filled = b.Shown = 1, b.Look = 1;
        }
    }
    // Holds() is asked as well as Colour, so an empty cell that still carries an old colour is not
    // counted.
    int32_t Balls(int32_t w, uint8_t colour) const {
        int32_t n = 0;
        for (int32_t r = 0; r < Tfyx_MagicBall::Rows; ++r)
            for (int32_t c = 0; c < Tfyx_MagicBall::Columns; ++c)
                n += game->Cell(w, r, c).Holds() && game->Cell(w, r, c).Colour == colour;
        return n;
    }
    void Frame() {
        FrameTick += 20;
        // The counter is read again before Draw because Update itself may end the game.
        if (counter.ends == 0) game->Update();
        if (counter.ends == 0) game->Draw();
    }

    EndCounter counter;
    std::unique_ptr<Tfyx_MagicBall> game;
    uint32_t saved_ = 0;
};

TEST_F(MagicBall, GroupsVanishFromFourAndCountCellsReachedTwice) {
    struct Case {
        const char* name;
        Cells cells;
        bool vanish;
        int32_t score, stones;
    };
    // Score and stones follow the search's count, not the number of cells: 4 give 300, 5 give 500,
    // while 6 and 9 give 3n/2 rounded down (9 and 13) and n stones. The counts fit one entry per
    // shortest route from the start: in the 2x3 block searched from (14, 2), the cells (14, 2),
    // (13, 2), (14, 1) and (14, 0) count 1 each, (13, 1) counts 2 and (13, 0) counts 3, together
    // nine.
    const std::vector<Case> cases = {
        {"three in a row", {{14, 0}, {14, 1}, {14, 2}}, false, 0, 0},
        {"four in a row", {{14, 0}, {14, 1}, {14, 2}, {14, 3}}, true, 300, 0},
        {"four in a column", {{11, 5}, {12, 5}, {13, 5}, {14, 5}}, true, 300, 0},
        {"2x2 square counts five", {{13, 0}, {13, 1}, {14, 0}, {14, 1}}, true, 500, 0},
        {"six in a row", {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}, {14, 5}}, true, 9, 6},
        {"2x3 block counts nine", {{13, 0}, {13, 1}, {13, 2}, {14, 0}, {14, 1}, {14, 2}}, true, 13, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that scores and the opponent's stones start from nothing.
        game = std::make_unique<Tfyx_MagicBall>(MiniGameArgs{20, 0, 1});
        Put(0, c.cells, 2);
        // A ball of another colour on top of the first cell's column: it settles to the floor.
        const int32_t column = c.cells[0].second;
        // Finds the highest group cell in that column, because rows count downward: for the column
        // of four it is 11, so the extra ball goes to row 10.
        int32_t top = 14;
        for (auto [r, col] : c.cells)
            if (col == column) top = std::min(top, r);
        Put(0, {{top - 1, column}}, 6);
        // The search starts at the last listed cell, an end or corner of the group, so it must
        // spread to reach the rest.
        EXPECT_EQ(game->SearchGroup(0, c.cells.back().first, c.cells.back().second), c.vanish);
        EXPECT_EQ(game->Score[0], c.score);
        EXPECT_EQ(Balls(0, 2), c.vanish ? 0 : int32_t(c.cells.size()));
        EXPECT_EQ(Balls(1, Tfyx_MagicBall::StoneColour), c.stones);
        if (c.vanish) {
            EXPECT_TRUE(game->Cell(0, 14, column).Holds());
            EXPECT_EQ(game->Cell(0, 14, column).Colour, 6) << "the ball above dropped into the gap";
            EXPECT_FALSE(game->Cell(0, top - 1, column).Holds());
        } else {
            // A group too small to vanish still changes: the search gives its members look 3.
            for (auto [r, col] : c.cells) EXPECT_EQ(game->Cell(0, r, col).Look, 3) << "the pair or three blinks";
        }
    }
}

TEST_F(MagicBall, StonesArriveInChunksOfEight) {
    // Nine stones: columns 0-7 rise by one, then column 0 once more.
    Put(1, {{14, 3}}, 5);
    // The first push lifts every column by one, the second only column 0. That leaves stones in
    // (14, 0) and (13, 0), nothing in (13, 1), and the ball of column 3 in row 13.
    game->PushStones(1, 8);
    game->PushStones(1, 1);
    EXPECT_EQ(Balls(1, Tfyx_MagicBall::StoneColour), 9);
    EXPECT_EQ(game->Cell(1, 13, 0).Colour, Tfyx_MagicBall::StoneColour);
    EXPECT_FALSE(game->Cell(1, 13, 1).Holds());
    EXPECT_EQ(game->Cell(1, 13, 3).Colour, 5) << "the ball rode up on its stone";
    // Stones neither join a group nor spread one.
    Put(0, {{14, 0}, {14, 1}, {14, 3}, {14, 4}}, 3);
    // The stone splits two pairs. Were it to match its neighbours, the row would be a group of
    // five and vanish; the search from (14, 0) finds only two.
    Put(0, {{14, 2}}, Tfyx_MagicBall::StoneColour);
    EXPECT_FALSE(game->SearchGroup(0, 14, 0));
    EXPECT_FALSE(game->SearchGroup(0, 14, 2));
    EXPECT_EQ(Balls(0, Tfyx_MagicBall::StoneColour), 1);
}

TEST_F(MagicBall, TopRowJoinsOnlyAsTheStartingCell) {
    // From row 3 the search collects rows 3, 2 and 1, one short of a group. From row 0 it spreads
    // downward and has all four.
    Put(0, {{0, 4}, {1, 4}, {2, 4}, {3, 4}}, 1);
    EXPECT_FALSE(game->SearchGroup(0, 3, 4)) << "up stops below the top row";
    EXPECT_NE(game->Cell(0, 0, 4).Look, 3);
    EXPECT_TRUE(game->SearchGroup(0, 0, 4)) << "a search started in the top row takes it in";
    EXPECT_EQ(Balls(0, 1), 0);
}

TEST_F(MagicBall, LandingSearchesAndTheCascadeRunsAfterThreeHundredMs) {
    // Column 3: a red pair below, blue balls next to where the falling blue lands.
    EXPECT_EQ(game->Column[0], 3) << "the first ball falls in column 3";
    Put(0, {{14, 3}, {13, 3}}, 1);
    Put(0, {{12, 0}, {12, 1}, {12, 2}}, 4);
    // The supports are coloured so that no second group forms: the reds at (14, 2), (14, 3) and
    // (13, 3) make only three, and the red at (13, 0) touches none of them.
    Put(0, {{13, 0}, {14, 2}}, 1);
    Put(0, {{13, 1}, {14, 0}}, 2);
    Put(0, {{13, 2}, {14, 1}}, 6);
    game->Falling[0].Colour = 4;
    // 300 is 25 x 12, so the ball stands exactly in row 12 on top of the red at (13, 3) and
    // completes the blue row there.
    game->FallY[0] = 300;
    game->LandingCheck(0, FrameTick);
    EXPECT_EQ(game->WellState[0], 2);
    EXPECT_EQ(Balls(0, 4), 0);
    // The cascade waits its 300 ms, then finds nothing more and calls for the next ball.
    game->StepWells(FrameTick + 300);
    // The wait is a strict comparison: at exactly 300 ms the well stays in state 2, one
    // millisecond later it goes on to 3. The next step drops a new ball from the top in state 1.
    EXPECT_EQ(game->WellState[0], 2);
    game->StepWells(FrameTick + 301);
    EXPECT_EQ(game->WellState[0], 3);
    game->StepWells(FrameTick + 302);
    EXPECT_EQ(game->WellState[0], 1);
    EXPECT_EQ(game->FallY[0], 0);
}

TEST_F(MagicBall, OpponentPicksItsColumnByTheFirstRuleThatFits) {
    struct Case {
        const char* name;
        Cells mine, others;
        int32_t target;
    };
    const std::vector<Case> cases = {
        {"a gap between two of its colour", {{14, 0}, {14, 2}}, {}, 1},
        {"free on the left", {{14, 3}}, {}, 2},
        {"free on the right only", {{14, 0}}, {}, 1},
        {"walled in, open above", {{14, 0}}, {{14, 1}}, 0},
        {"walled in and covered: the next row up", {{14, 0}, {13, 0}}, {{14, 1}, {12, 0}}, 1},
        {"none of its colour: the lowest empty cell", {}, {{14, 0}, {14, 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = std::make_unique<Tfyx_MagicBall>(MiniGameArgs{20, 0, 1});
        // The falling ball takes the colour of the "mine" cells, since the rules look for
        // neighbours of the same colour.
        game->Falling[1].Colour = 5;
        Put(1, c.mine, 5);
        Put(1, c.others, 2);
        EXPECT_EQ(game->ChooseTarget(), c.target);
    }
    // It moves one column per decision and drops 9 pixels toward a reached target.
    game = std::make_unique<Tfyx_MagicBall>(MiniGameArgs{20, 0, 1});
    game->Falling[1].Colour = 5;
    Put(1, {{14, 0}}, 5);
    // The calls lie 501 ms apart, so each one is due a decision. The first only moves from column
    // 3 to 2; the second reaches target 1 and drops in the same call, which earns the point.
    game->RunOpponent(FrameTick + 501);
    EXPECT_EQ(game->Column[1], 2);
    EXPECT_EQ(game->TargetColumn, 1);
    game->RunOpponent(FrameTick + 1002);
    EXPECT_EQ(game->Column[1], 1);
    EXPECT_EQ(game->FallY[1], 9);
    EXPECT_EQ(game->Score[1], 1);
}

TEST_F(MagicBall, KeysMoveUnlessBlockedAndDownSpeedsTheBall) {
    Put(0, {{14, 2}}, 3);
    game->FallY[0] = 330;  // overlaps row 14's ball: 25 x 13 < 330
    // Key codes 37, 39 and 40 are Left, Right and Down.
    game->KeyDown(37, 0);
    EXPECT_EQ(game->Column[0], 3);
    game->KeyDown(39, 0);
    EXPECT_EQ(game->Column[0], 4);
    // At 300 the ball fills row 12 alone, clear of the ball in row 14, so the column that blocked
    // it before now lets it in.
    game->FallY[0] = 300;
    game->KeyDown(37, 0);
    game->KeyDown(37, 0);
    EXPECT_EQ(game->Column[0], 2);
    game->KeyDown(40, 0);
    EXPECT_EQ(game->FallY[0], 310);
    EXPECT_EQ(game->Score[0], 1);
    // 350 is 25 x 14, the floor row: Down must neither push the ball further nor give a point.
    game->FallY[0] = 350;
    game->KeyDown(40, 0);
    EXPECT_EQ(game->FallY[0], 350);
    EXPECT_EQ(game->Score[0], 1);
    game->Column[0] = 0;
    game->KeyDown(37, 0);
    EXPECT_EQ(game->Column[0], 0);
}

TEST_F(MagicBall, WellsRiseEveryMinuteAfterTwoMinutes) {
    Put(0, {{0, 1}}, 2);
    game->ElapsedSeconds = 120;
    // More than a minute has passed, but 120 seconds of play are not yet more than two minutes.
    // This refused call must not restart the minute either, or the rise at 60'001 below would not
    // come.
    game->RaiseWells(FrameTick + 60'001);
    EXPECT_EQ(Balls(0, Tfyx_MagicBall::StoneColour), 0);
    game->ElapsedSeconds = 121;
    game->RaiseWells(FrameTick + 60'000);
    EXPECT_EQ(Balls(0, Tfyx_MagicBall::StoneColour), 0);
    game->RaiseWells(FrameTick + 60'001);
    EXPECT_EQ(Balls(0, Tfyx_MagicBall::StoneColour), 8);
    EXPECT_EQ(Balls(1, Tfyx_MagicBall::StoneColour), 8);
    EXPECT_EQ(Balls(0, 2), 0) << "the top row's ball is pushed out";
}

TEST_F(MagicBall, TopRowDecidesAndEqualScoresCountAsAWin) {
    struct Case {
        Cells player, opponent;
        int32_t myScore, theirScore, outcome;
    };
    // Outcome 0 is a win for the player and 1 a loss. A single full top row decides regardless of
    // score, so 900 to 0 still loses; the scores count only when both wells are full, and a tie
    // goes to the player.
    for (const Case& c : {Case{{{0, 2}}, {}, 900, 0, 1}, Case{{}, {{0, 5}}, 0, 900, 0}, Case{{{0, 4}}, {{0, 4}}, 10, 10, 0},
                          Case{{{0, 4}}, {{0, 4}}, 10, 11, 1}, Case{{{0, 6}}, {{0, 1}}, 0, 0, 0}}) {
        game = std::make_unique<Tfyx_MagicBall>(MiniGameArgs{20, 0, 1});
        Put(0, c.player, 1);
        Put(1, c.opponent, 1);
        game->Score = {c.myScore, c.theirScore};
        // A filled top row alone decides nothing: the outcome stays -1 until a landing check looks
        // at it. One check for well 0 judges both wells.
        EXPECT_EQ(game->GetOutcome(), -1);
        game->LandingCheck(0, FrameTick);
        EXPECT_EQ(game->GameState, Tfyx_MagicBall::Over);
        EXPECT_EQ(game->GetOutcome(), c.outcome);
        EXPECT_EQ(game->Facts().succeeded, c.outcome == 0);
    }
}

TEST_F(MagicBall, GameEndsItselfThirtyOneFramesAfterItIsOverEvenWithoutKeys) {
    // Untouched, the wells fill and the game ends on its own.
    for (int32_t i = 0; i < 200'000 && game->GameState == Tfyx_MagicBall::Running; ++i) Frame();
    // The loop is capped at 200'000 frames, 4,000 seconds of game time, so a game that does not
    // finish fails here instead of hanging.
    ASSERT_EQ(game->GameState, Tfyx_MagicBall::Over);
    int32_t frames = 0;
    while (counter.ends == 0 && frames < 100) Frame(), ++frames;
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(frames, 31);
}

TEST_F(MagicBall, WholeWellOfOneColourStaysInsideTheSearchQueue) {
    // Cells are queued again by every member that reaches them first, so a well of one colour would need
    // far more entries than it has cells: the search fills its queue, takes no more, and what it queued
    // vanishes; the rest settles without gaps.
    for (int32_t start : {0, 7, 14}) {
        for (int32_t column : {0, 3, 7}) {
            SCOPED_TRACE(start * 10 + column);
            game = std::make_unique<Tfyx_MagicBall>(MiniGameArgs{20, 0, 1});
            for (int32_t r = 0; r < Tfyx_MagicBall::Rows; ++r)
                for (int32_t c = 0; c < Tfyx_MagicBall::Columns; ++c) Put(0, {{r, c}}, 1);
            EXPECT_TRUE(game->SearchGroup(0, start, column));
            EXPECT_EQ(game->QueueTail[0], Tfyx_MagicBall::QueueCapacity);
            // The blasts have a limit of their own: 19 are kept however many entries the queue
            // took.
            EXPECT_EQ(game->BlastCount[0], 19);
            // The same 3n/2 as for smaller groups, with n the queue entries, repeats included.
            EXPECT_EQ(game->Score[0], 3 * Tfyx_MagicBall::QueueCapacity / 2);
            EXPECT_LT(Balls(0, 1), Tfyx_MagicBall::Rows * Tfyx_MagicBall::Columns);
            for (int32_t c = 0; c < Tfyx_MagicBall::Columns; ++c) {
                bool seen = false;
                for (int32_t r = 0; r < Tfyx_MagicBall::Rows; ++r) {
                    // Walking down from the top, once a ball has been seen every lower cell must
                    // hold one too.
                    if (game->Cell(0, r, c).Holds()) seen = true;
                    else EXPECT_FALSE(seen) << "a gap under a ball in column " << c;
                }
            }
            EXPECT_EQ(Balls(1, Tfyx_MagicBall::StoneColour), Tfyx_MagicBall::Rows * Tfyx_MagicBall::Columns)
                << "the other well is stones to the brim";
        }
    }
}

}  // namespace
