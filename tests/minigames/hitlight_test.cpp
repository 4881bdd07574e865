// The acupoint game on the manual frame clock: the sequences per id, the one-a-second showing, strikes in
// order, the presses that are neither strikes nor misses, misses, the stages and the award the result
// earns.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/hitlight.h"
#include "games/minigames/minigame_host.h"
#include "media/zor_graph.h"
#include "world/games_services.h"
#include "minigames/end_counter.h"

namespace {

// Plays the acupoint game on a clock that the tests advance by hand. A press only stores its
// position; the Update of the next Frame judges it as a strike, a miss or neither, so the tests
// follow each Press with a Frame. Strikes count only after the whole sequence has been shown,
// which UntilOpen waits for. The installed host counts the game's end, and the global
// MiniGameResult carries the result.
struct HitLightTest : ::testing::Test {
    EndCounter host;
    uint32_t savedTick = FrameTick;

    void SetUp() override {
        FrameTick = 40'000;
        SeedClientRandom(11);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&host);
        MiniGameResult = -1;
    }
    void TearDown() override {
        GamesServicesSlot().Install(nullptr);
        FrameTick = savedTick;
    }
    void Frame(THitLight& g, uint32_t ms = 20) {
        FrameTick += ms;
        g.Update();
        if (host.ends == 0) g.Draw();
    }
    // Frames until the strikes open; answers the time it took.
    uint32_t UntilOpen(THitLight& g) {
        const uint32_t start = FrameTick;
        // The cap of 2,000 frames is 40 seconds, far beyond the 12 that a sequence of eleven
        // needs.
        for (int32_t i = 0; i < 2000 && !g.InputOpen; ++i) Frame(g);
        return FrameTick - start;
    }
    static void Press(THitLight& g, int32_t point, int32_t dx = 5, int32_t dy = 5) {
        g.MouseDown({0, 0, g.Points[size_t(point)].X + dx, g.Points[size_t(point)].Y + dy});
    }
    // A point that is not in the current sequence.
    static int32_t Outsider(const THitLight& g) {
        for (int32_t p = 0; p < THitLight::PointCount; ++p)
            if (std::find(g.Sequence.begin(), g.Sequence.end(), p) == g.Sequence.end()) return p;
        return -1;
    }
    void StrikeAll(THitLight& g) {
        // Walks a copy, so the loop stays valid even if a frame replaces the game's sequence.
        for (int32_t p : std::vector<int32_t>(g.Sequence)) {
            Press(g, p);
            Frame(g);
        }
    }
};

TEST_F(HitLightTest, SequencesPerIdAreDistinctPointsOfTheTwenty) {
    struct Case {
        int32_t a, b;
        int16_t stage;
        uint8_t final, fixed;
    };
    // With a zero, the game starts at three points and grows to eleven, or to seven when b is 1.
    // Any other a is a single stage of that size, limited to the twenty points there are: 25 gives
    // 20.
    for (const Case& c : {Case{0, 0, 3, 11, 0}, Case{0, 1, 3, 7, 0}, Case{3, 0, 3, 3, 3}, Case{5, 0, 5, 5, 5},
                          Case{9, 0, 9, 9, 9}, Case{25, 0, 20, 20, 20}}) {
        SCOPED_TRACE("created with " + std::to_string(c.a) + ", " + std::to_string(c.b));
        THitLight g({2, c.a, c.b});
        EXPECT_EQ(g.StageSize, c.stage);
        EXPECT_EQ(g.FinalSize, c.final);
        EXPECT_EQ(g.FixedLevel, c.fixed);
        ASSERT_EQ(g.Sequence.size(), size_t(c.stage));
        EXPECT_EQ(std::set<int32_t>(g.Sequence.begin(), g.Sequence.end()).size(), g.Sequence.size());
        for (int32_t p : g.Sequence) EXPECT_TRUE(p >= 0 && p < THitLight::PointCount);
    }
}

TEST_F(HitLightTest, StagedGameGrowsByTwoToElevenAndWinsWithEleven) {
    THitLight g({2, 0, 0});
    for (int16_t size : {3, 5, 7, 9, 11}) {
        SCOPED_TRACE("stage of " + std::to_string(size));
        ASSERT_EQ(g.StageSize, size);
        const uint32_t waited = UntilOpen(g);
        EXPECT_GE(waited, uint32_t(size + 1) * 1000) << "one point a second, strikes a second after the last";
        // Each of the size + 1 seconds may run over by up to two frames, so a stage of three opens
        // after 4,000 to 4,160 ms.
        EXPECT_LE(waited, uint32_t(size + 1) * 1000 + 40 * (size + 1));
        StrikeAll(g);
        EXPECT_EQ(g.Struck.size(), size_t(size));
        if (size == 11) break;
        // The next stage does not follow at once; up to six seconds of frames are allowed for it.
        for (int32_t i = 0; i < 300 && g.StageSize == size; ++i) Frame(g);
    }
    EXPECT_EQ(g.Cleared, 1);
    EXPECT_EQ(MiniGameResult, 11);
    // The end waits for more than 4,000 ms after the last strike: at exactly 4,000 the game is
    // still there, one millisecond later it closes.
    Frame(g, 4000);
    EXPECT_EQ(host.ends, 0);
    Frame(g, 1);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(HitLightTest, PressesThatAreNeitherStrikesNorMisses) {
    THitLight g({46, 0, 1});
    Press(g, g.Sequence[0]);
    UntilOpen(g);
    EXPECT_EQ(g.AimX, 0) << "a press during the showing is cleared when the strikes open";
    EXPECT_TRUE(g.Struck.empty());

    g.MouseDown({0, 0, 600, 460});  // empty ground
    Frame(g);
    EXPECT_EQ(g.Failed, 0);
    EXPECT_EQ(g.AimX, 600) << "stays stored until the next press";

    const auto& due = g.Points[size_t(g.Sequence[0])];
    // An x of 0 stands for no press, so even at the height of the due point nothing is struck.
    g.MouseDown({0, 0, 0, due.Y + 5});  // x exactly 0
    Frame(g);
    EXPECT_TRUE(g.Struck.empty());

    Press(g, g.Sequence[0], -3, -3);  // the box reaches 3 pixels left and up
    Frame(g);
    ASSERT_EQ(g.Struck.size(), 1u);
    Press(g, g.Sequence[0]);  // struck again
    Frame(g);
    EXPECT_EQ(g.Failed, 0);
    // Unlike the press on empty ground, one on a point already struck is used up, and the sequence
    // does not move on.
    EXPECT_EQ(g.AimX, 0);
    EXPECT_EQ(g.Next, 1);
}

TEST_F(HitLightTest, MissesFailWithTheResultOfTheStageReached) {
    struct Case {
        int32_t a, b;
        bool later;  // a later point of the sequence rather than one outside it
        int32_t result;
    };
    // A staged game lost in its first stage reports 3 - 2 = 1, a fixed one reports 0. A point of
    // the sequence pressed too early is as much a miss as one outside it.
    for (const Case& c : {Case{0, 0, false, 1}, Case{0, 1, true, 1}, Case{5, 0, true, 0}, Case{3, 0, false, 0}}) {
        SCOPED_TRACE("created with " + std::to_string(c.a) + ", " + std::to_string(c.b));
        // All cases share one host, so its count is cleared before each game.
        host.ends = 0;
        THitLight g({2, c.a, c.b});
        UntilOpen(g);
        const int32_t wrong = c.later ? g.Sequence[1] : Outsider(g);
        Press(g, wrong);
        Frame(g);
        EXPECT_EQ(g.Failed, 1);
        EXPECT_EQ(g.StageOver, 1);
        EXPECT_EQ(MiniGameResult, c.result);
        EXPECT_EQ(g.MissX, g.Points[size_t(wrong)].X);
        Press(g, g.Sequence[0]);
        Frame(g);
        EXPECT_TRUE(g.Struck.empty()) << "no strikes once failed";
        // The frame before this already added 20 ms, so 4,000 more pass the closing delay.
        Frame(g, 4000);
        EXPECT_EQ(host.ends, 1);
    }
}

TEST_F(HitLightTest, FailingALaterStageReportsItsSizeLessTwo) {
    THitLight g({2, 0, 0});
    UntilOpen(g);
    StrikeAll(g);
    for (int32_t i = 0; i < 300 && g.StageSize == 3; ++i) Frame(g);
    ASSERT_EQ(g.StageSize, 5);
    UntilOpen(g);
    Press(g, Outsider(g));
    Frame(g);
    // Lost in the stage of five, so 5 - 2: the size of the last stage completed.
    EXPECT_EQ(MiniGameResult, 3);
}

TEST(HitLightAward, ResultsEarnTheirGradeAndBranches) {
    struct Case {
        int32_t id;
        int32_t result;
        uint8_t kind;
        std::vector<std::pair<uint8_t, int32_t>> awards;
        std::vector<int32_t> branches;
    };
    // For id 2 the award is half the result rounded down: 11 gives 5, 9 gives 4, 3 gives 1 and 1
    // gives 0. With kind 26 nothing is awarded and a branch is taken instead: id 46 takes branch 1
    // at 7 but 0 at 5, id 18 takes 1 at 1 and 0 at 0.
    for (const Case& c : {Case{2, 11, 0, {{1, 5}}, {}}, Case{2, 9, 0, {{1, 4}}, {}}, Case{2, 3, 0, {{1, 1}}, {}},
                          Case{2, 1, 0, {{1, 0}}, {}}, Case{46, 7, 26, {}, {1}}, Case{46, 5, 26, {}, {0}},
                          Case{18, 1, 26, {}, {1}}, Case{18, 0, 26, {}, {0}}}) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " result " + std::to_string(c.result));
        const MiniGameRow* row = MiniGameRowOf(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->game, &HitLightClass);
        std::vector<std::pair<uint8_t, int32_t>> awards;
        std::vector<int32_t> branches;
        MiniGameEndContext ctx;
        ctx.id = c.id;
        ctx.result = c.result;
        ctx.kind = c.kind;
        ctx.sect = 19;
        // The callbacks only record what the report asks for, so order and number of the calls are
        // compared too.
        ctx.award = [&](uint8_t k, int32_t v) { awards.emplace_back(k, v); };
        ctx.branch = [&](int32_t v) { branches.push_back(v); };
        ctx.notice = [](const std::string&) {};
        row->report(ctx);
        EXPECT_EQ(awards, c.awards);
        EXPECT_EQ(branches, c.branches);
    }
}

}  // namespace
