// Find the fire toad on a manual clock: the map, the walk into fire, the bats against an upright and a
// crouching figure, the toad, the clock and the end 3 s after the outcome.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>

#include "base/gbk.h"
#include "base/nowms.h"
#include "base/random.h"
#include "games/minigames/quen_firetoad.h"
#include "platform/clock.h"
#include "support/captured_notices.h"
#include "minigames/end_counter.h"

namespace {

using Toad = TQuen_FireToadHandle;

class FireToad : public ::testing::Test {
protected:
    void SetUp() override {
        StartNowMs();
        SeedClientRandom(3);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
        game = std::make_unique<Toad>();
        // Course 0 (up-left) keeps both bats in the top-left corner, far from the figure.
        game->Random = [](uint32_t) { return 0u; };
        for (auto& bat : game->Bats) bat.X = 80, bat.Y = 30, bat.Course = 0;
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
    }
    void Frame() {
        clock.Advance(20);
        if (counter.ends == 0) game->Draw();
    }
    void FramesUntil(auto done, int32_t limit = 2000) {
        for (int32_t i = 0; i < limit && !done(); ++i) Frame();
    }
    void PutFeet(int32_t x, int32_t y) {
        game->ManX = x - 19;
        game->ManY = y - 35;
    }

    platform::ManualClock clock;
    EndCounter counter;
    CapturedNotices notices;
    std::unique_ptr<Toad> game;
};

TEST_F(FireToad, StartAndToadAreSafeAndASafePathJoinsThem) {
    const auto start = Toad::CellAt(game->FeetX(), game->FeetY());
    EXPECT_EQ(start, std::make_pair(9, 47));
    for (int32_t c : {58, 59})
        for (int32_t r : {37, 38}) EXPECT_FALSE(game->IsFire(c, r)) << c << "," << r;
    EXPECT_TRUE(game->IsFire(9, 37));
    EXPECT_TRUE(game->IsFire(1, 1));

    // Our own breadth-first search over safe cells, four neighbours each.
    std::array<std::array<bool, 49>, 65> seen{};
    std::deque<std::pair<int32_t, int32_t>> open{start};
    seen[9][47] = true;
    bool reached = false;
    while (!open.empty()) {
        const auto [c, r] = open.front();
        open.pop_front();
        if (c >= 58 && c <= 59 && r >= 37 && r <= 38) reached = true;
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int32_t nc = c + dc, nr = r + dr;
            if (nc < 1 || nc > 64 || nr < 1 || nr > 48 || seen[nc][nr] || game->IsFire(nc, nr)) continue;
            seen[nc][nr] = true;
            open.emplace_back(nc, nr);
        }
    }
    EXPECT_TRUE(reached);
}

TEST_F(FireToad, InnerSquareOfACellDecidesWhereTheFeetStand) {
    struct Case {
        int32_t x, y, column, row;
    } cases[] = {
        {81, 11, 1, 1}, {88, 18, 1, 1},  // the inner square of cell (1, 1)
        {89, 15, 0, 0}, {80, 15, 0, 0},  // its one-pixel rim belongs to no cell
        {85, 19, 0, 0}, {164, 475, 9, 47}, {719, 489, 0, 0}, {718, 488, 64, 48}, {721, 200, 0, 0}, {70, 5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Toad::CellAt(c.x, c.y), std::make_pair(c.column, c.row)) << c.x << "," << c.y;
}

TEST_F(FireToad, WalkingStraightUpFallsInRowThirtySevenAfterThreeFramesInFire) {
    game->KeyDown(38);
    game->KeyUp(38);  // releasing the arrow does not stop the figure
    FramesUntil([&] { return game->Posture == 2; });
    ASSERT_EQ(game->Posture, 2);
    EXPECT_EQ(game->FireSteps, 3);
    EXPECT_EQ(Toad::CellAt(game->FeetX(), game->FeetY()).second, 37);
    EXPECT_EQ(game->FeetY(), 373);  // 377, 375, 373: three frames in row 37
    EXPECT_EQ(game->Progress, 2);
    const int32_t y = game->ManY;
    game->KeyDown(40);  // keys are ignored once over
    Frame();
    EXPECT_EQ(game->ManY, y);
    EXPECT_EQ(game->Heading, 1);

    FramesUntil([&] { return counter.ends > 0; });
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], "被火烧伤...路人救至破庙..."_gbk);
}

TEST_F(FireToad, CrouchingStopsTheFigureYetStillCountsFire) {
    game->KeyDown(39);
    Frame();
    const int32_t x = game->ManX;
    game->KeyDown(32);
    Frame();
    Frame();
    EXPECT_EQ(game->ManX, x);
    game->KeyUp(32);
    Frame();
    EXPECT_EQ(game->ManX, x + 2);  // walking on in its heading

    // Crouched on a fire cell: the third frame in fire ends the game all the same.
    PutFeet(85, 15);
    game->MouseDown({});
    Frame();
    Frame();
    EXPECT_EQ(game->Progress, 1);
    Frame();
    EXPECT_EQ(game->Posture, 2);
    EXPECT_EQ(game->Progress, 2);
}

TEST_F(FireToad, ABatFellsOnlyAnUprightFigure) {
    // One bat over the body, flying up; it stays over it for the few frames below.
    auto& bat = game->Bats[0];
    bat.X = game->ManX, bat.Y = game->ManY + 8, bat.Course = 4;
    game->Random = [](uint32_t) { return 4u; };
    game->KeyDown(32);
    Frame();
    Frame();
    EXPECT_NE(game->Posture, 2);
    EXPECT_EQ(game->Progress, 0);
    game->KeyUp(32);
    Frame();
    EXPECT_EQ(game->Posture, 2);
    EXPECT_FALSE(game->Success);
    EXPECT_TRUE(game->FallMarked);
}

TEST_F(FireToad, ReachingTheToadJustInTimeEndsAsASuccess) {
    clock.Advance(119'000);
    PutFeet(655, 375);
    Frame();
    EXPECT_EQ(game->Progress, 2);
    EXPECT_TRUE(game->Success);
    EXPECT_EQ(game->Remaining, 120);  // the clock stops at the outcome
    FramesUntil([&] { return counter.ends > 0; });
    EXPECT_EQ(MiniGameResult, 1);
    EXPECT_TRUE(notices.texts.empty());
}

TEST_F(FireToad, ABatAtTheToadInTheClosingSecondsDecidesTheLastFrame) {
    PutFeet(655, 375);
    Frame();
    ASSERT_TRUE(game->Success);
    clock.Advance(2'990);
    auto& bat = game->Bats[1];
    bat.X = game->ManX, bat.Y = game->ManY + 8;
    game->Random = [](uint32_t) { return 4u; };
    Frame();  // the bat over the upright figure: failure on the frame that ends
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(FireToad, TimeRunsOutAfterTwoMinutes) {
    clock.Advance(119'990);
    Frame();
    EXPECT_EQ(game->Remaining, 0);
    EXPECT_EQ(game->Progress, 2);
    EXPECT_FALSE(game->Success);
    clock.Advance(2'960);
    Frame();
    EXPECT_EQ(counter.ends, 0);
    FramesUntil([&] { return counter.ends > 0; });
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(MiniGameResult, 0);
    EXPECT_EQ(notices.texts.size(), 1u);
}

}  // namespace
