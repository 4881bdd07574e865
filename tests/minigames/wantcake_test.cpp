// Find the cake on a manual clock: each box's chance of the token over every generator outcome, the
// introduction, the five tries, the 105 s limit and the end 3 s later.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/nowms.h"
#include "base/random.h"
#include "games/minigames/rald_wantcake.h"
#include "platform/clock.h"
#include "minigames/end_counter.h"

namespace {

class WantCake : public ::testing::Test {
protected:
    void SetUp() override {
        StartNowMs();
        SeedClientRandom(5);
        counter.ends = 0;
        GamesServicesSlot().Install(&counter);
        MiniGameResult = 0;
        game = std::make_unique<TRALD_WantCake>();
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
    }
    void Frame() {
        clock.Advance(20);
        if (counter.ends == 0) game->Draw();
    }
    void PastIntro() {
        for (int32_t i = 0; i < 300 && !game->Accepting; ++i) Frame();
    }
    // The centre of box n.
    MiniGameMouse On(int32_t n) {
        const auto& b = game->HitBoxes[size_t(n - 1)];
        return {0, 0, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
    // The token test sees only these draws of random(5), then zeros.
    void Script(std::vector<uint32_t> draws) {
        game->Random = [draws, i = size_t(0)](uint32_t) mutable { return i < draws.size() ? draws[i++] : 0u; };
    }

    platform::ManualClock clock;
    EndCounter counter;
    std::unique_ptr<TRALD_WantCake> game;
};

TEST_F(WantCake, EachBoxHoldsTheTokenWithItsOwnChance) {
    // Every one of the 625 outcomes of the four draws, each equally likely.
    const struct {
        int32_t box;
        double chance;
    } cases[] = {{1, 0.2}, {2, 0.36}, {4, 0.488}, {3, 0.36}, {12, 0.36}, {20, 0.2}, {7, 0}, {21, 0}, {24, 0}};
    for (const auto& c : cases) {
        int32_t wins = 0;
        for (uint32_t a = 0; a < 5; ++a)
            for (uint32_t b = 0; b < 5; ++b)
                for (uint32_t d = 0; d < 5; ++d)
                    for (uint32_t e = 0; e < 5; ++e) {
                        Script({a, b, d, e});
                        wins += game->TokenTest(c.box) ? 1 : 0;
                    }
        EXPECT_NEAR(wins / 625.0, c.chance, 1e-9) << "box " << c.box;
    }
}

TEST_F(WantCake, BoxesRunDownEachColumn) {
    EXPECT_EQ(game->BoxAt(135, 85), 1);
    EXPECT_EQ(game->BoxAt(199, 129), 1);
    EXPECT_EQ(game->BoxAt(200, 100), 0);
    EXPECT_EQ(game->BoxAt(150, 190), 2);
    EXPECT_EQ(game->BoxAt(250, 100), 5);
    EXPECT_EQ(game->BoxAt(680, 400), 24);
    EXPECT_EQ(game->BoxAt(150, 140), 0);
}

TEST_F(WantCake, ClicksCountOnlyAfterTheFiveSecondIntroduction) {
    game->MouseDown(On(1));
    EXPECT_EQ(game->TriesLeft, 5);
    for (int32_t i = 0; i < 3 * 50; ++i) Frame();
    EXPECT_FALSE(game->TokenShown);
    PastIntro();
    EXPECT_FALSE(game->InIntro);
    game->MouseDown({1, 0, On(1).x, On(1).y});  // a right press
    game->MouseDown({0, 0, 10, 10});            // no box
    EXPECT_EQ(game->TriesLeft, 5);
    EXPECT_FALSE(game->ShowFlash);
}

TEST_F(WantCake, FiveMissesFailAndASuccessOnTheFifthWins) {
    for (bool winLast : {false, true}) {
        SetUp();
        PastIntro();
        for (int32_t i = 0; i < 5; ++i) {
            Script({winLast && i == 4 ? 0u : 4u, 4, 4, 4});  // 5, 10, 15, 20 never hit box 1
            game->MouseDown(On(1));
            Frame();
        }
        EXPECT_EQ(game->TriesLeft, 0);
        EXPECT_EQ(game->State, 2);
        EXPECT_EQ(game->Found, winLast);
        EXPECT_EQ(MiniGameResult, winLast ? 1 : 0);
        game->MouseDown(On(1));  // ignored once ended
        EXPECT_EQ(game->TriesLeft, 0);
        for (int32_t i = 0; i < 148 && counter.ends == 0; ++i) Frame();
        EXPECT_EQ(counter.ends, 0);
        for (int32_t i = 0; i < 5 && counter.ends == 0; ++i) Frame();
        EXPECT_EQ(counter.ends, 1);
        TearDown();
    }
    SetUp();  // for the fixture's own TearDown
}

TEST_F(WantCake, TheTimeLimitIs105SecondsFromCreation) {
    PastIntro();
    clock.Advance(105'000 - 5'100);
    Frame();
    EXPECT_EQ(game->State, 0);
    clock.Advance(100);
    Frame();
    EXPECT_EQ(game->State, 2);
    EXPECT_EQ(MiniGameResult, 0);
    for (int32_t i = 0; i < 160 && counter.ends == 0; ++i) Frame();
    EXPECT_EQ(counter.ends, 1);
}

}  // namespace
