// The stopwatch and the training-game frame: interval tests, clipping to the play area, border strips.
#include <gtest/gtest.h>

#include <chrono>

#include "games/minigames/dask_frame.h"
#include "features/minigames/rald_time.h"

namespace {

using namespace std::chrono_literals;

struct ManualClock {
    std::chrono::steady_clock::time_point now{};
    RALDTime::Clock Fn() {
        return [this] { return now; };
    }
};

TEST(RALDTime, IntervalsLatchOnMarkStartAndReArmOnSuccess) {
    ManualClock clock;
    RALDTime t(clock.Fn());
    EXPECT_TRUE(t.HasElapsed(0));  // at once, and re-armed
    EXPECT_TRUE(t.Armed);

    clock.now += 100ms;
    t.MarkStart();
    clock.now += 300ms;
    t.MarkStart();  // a second mark in the same interval keeps the first start
    EXPECT_EQ(t.IntervalStart, 100);
    EXPECT_FALSE(t.HasElapsed(1000));
    clock.now += 700ms;
    EXPECT_TRUE(t.HasElapsed(1000));
    // A 600 ms test after that success measures from the next mark, not from the old start.
    clock.now += 50ms;
    t.MarkStart();
    clock.now += 599ms;
    EXPECT_FALSE(t.HasElapsed(600));
    clock.now += 1ms;
    EXPECT_TRUE(t.HasElapsed(600));
}

TEST(RALDTime, FramePatternSucceedsEveryIntervalPlusAtMostAFrame) {
    ManualClock clock;
    RALDTime t(clock.Fn());
    std::vector<int32_t> hits;
    for (int32_t ms = 0; ms <= 5000; ms += 20) {
        clock.now = std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(ms);
        t.MarkStart();
        if (t.HasElapsed(1000)) hits.push_back(ms);
    }
    ASSERT_GE(hits.size(), 4u);
    for (size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], 1000);
        EXPECT_LE(hits[i] - hits[i - 1], 1020);
    }
}

TEST(RALDTime, ElapsedRoundsHalvesToEvenAndRunsOnTheSteadyClock) {
    ManualClock clock;
    RALDTime t(clock.Fn());
    clock.now += 2500us;
    EXPECT_EQ(t.Elapsed(), 2);
    clock.now += 1000us;
    EXPECT_EQ(t.Elapsed(), 4);
    RALDTime real;
    EXPECT_GE(real.Elapsed(), 0);
}

TEST(TrainingFrame, ClipToPlayArea) {
    struct Case {
        int32_t x, y;
        PicRect source;
        bool drawn;
        int32_t outX, outY;
        PicRect out;
    };
    const Case cases[] = {
        {100, 100, {0, 0, 20, 10}, true, 100, 100, {0, 0, 20, 10}},     // inside: unchanged
        {64, 0, {40, 0, 60, 20}, true, 74, 4, {50, 4, 60, 20}},         // over the top-left corner
        {704, 480, {0, 0, 20, 20}, true, 704, 480, {0, 0, 10, 4}},      // over the bottom-right corner
        {714, 100, {0, 0, 20, 10}, false, 714, 100, {0, 0, 0, 0}},      // right of the area
        {10, 490, {0, 0, 20, 10}, false, 10, 490, {0, 0, 0, 0}},        // below and left
        {54, 474, {0, 0, 20, 10}, false, 54, 474, {0, 0, 0, 0}},        // touching the corner only
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        PicRect out{9, 9, 9, 9};
        EXPECT_EQ(dask::ClipToPlayArea(x, y, c.source, out), c.drawn) << c.x << "," << c.y;
        EXPECT_EQ(x, c.outX);
        EXPECT_EQ(y, c.outY);
        EXPECT_EQ(out.Left, c.out.Left);
        EXPECT_EQ(out.Top, c.out.Top);
        EXPECT_EQ(out.Right, c.out.Right);
        EXPECT_EQ(out.Bottom, c.out.Bottom);
    }
}

TEST(TrainingFrame, BorderStripsCoverSpritesOnTheAreaEdge) {
    Tzor_PlainPic screen(800, 600);
    Tzor_PlainPic background(640, 480);
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x) background.Row(y)[x] = 0x1111;
    // A sprite drawn across every edge of the area, and one in the middle.
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x) screen.Row(y)[x] = 0xF800;
    dask::DrawBorderStrips(screen, background);
    const std::pair<int32_t, int32_t> edge[] = {{74, 4}, {84, 300}, {85, 14}, {702, 10}, {703, 483}, {713, 200}, {400, 473}, {400, 483}};
    for (auto [x, y] : edge) EXPECT_EQ(screen.Row(y)[x], 0x1111) << x << "," << y;
    const std::pair<int32_t, int32_t> kept[] = {{85, 15}, {702, 472}, {400, 240}, {73, 4}, {714, 300}, {400, 484}, {400, 3}};
    for (auto [x, y] : kept) EXPECT_EQ(screen.Row(y)[x], 0xF800) << x << "," << y;
}

TEST(TrainingFrame, ClockSteps) {
    uint32_t stored = 0xFFFFFF00u;
    EXPECT_FALSE(dask::StepDue(stored, 0xFFFFFF00u + 100, 100));  // not more than 100 ms yet
    EXPECT_TRUE(dask::StepDue(stored, 50, 100));                    // the tick wrapped: 306 ms passed
    EXPECT_EQ(stored, 50u);
}

}  // namespace

#include "media/zor_file.h"
#include "support/dask_number_art.h"

namespace {

TEST(TrainingFrame, NumberBoardShowsOneDigitOrTheFirstTwo) {
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(fixtures::DaskNumberEntries()));
    TDask_Number board(*archive);
    ASSERT_TRUE(board.BoardPic.Loaded && board.OneDigitGlyphs.Loaded && board.TwoDigitGlyphs.Loaded);
    struct Case {
        int32_t value;
        uint16_t firstTop;   // the top bar of a one-digit glyph, or of the first two-digit glyph
        uint16_t secondTop;  // the top bar of the second two-digit glyph
    };
    const uint16_t board565 = fixtures::DaskBoardColour;
    const Case cases[] = {
        {7, fixtures::DaskDigitColour(7), fixtures::DaskDigitColour(7)},  // one 48-pixel glyph over both cells
        {0, board565, board565},
        {-5, board565, board565},
        {121, board565, fixtures::DaskDigitColour(2)},  // "12": a 1 has no top bar
        {45, board565, fixtures::DaskDigitColour(5)},   // "45": neither has a top bar at the first cell
    };
    for (const Case& c : cases) {
        Tzor_PlainPic screen(800, 600);
        board.Draw(screen, c.value);
        EXPECT_EQ(screen.Row(60)[90], board565) << c.value;
        EXPECT_EQ(screen.Row(66 + 3)[96 + 10], c.firstTop) << c.value;
        EXPECT_EQ(screen.Row(66 + 3)[119 + 10], c.secondTop) << c.value;
    }
    // The second glyph of 121 is a 2 and its first a 1 (right-hand strokes only).
    Tzor_PlainPic screen(800, 600);
    board.Draw(screen, 121);
    EXPECT_EQ(screen.Row(66 + 10)[96 + 20], fixtures::DaskDigitColour(1));
}

}  // namespace
