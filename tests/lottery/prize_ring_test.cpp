// The running-light ring the prize machines share: its layout, the step intervals, the stop frame with
// 20 ms frames and a second result while running.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "events/light_ring.h"
#include "player/zor_role.h"

namespace prize_ring_test {

TEST(PrizeRingLayout, PositionsRunClockwiseFromTheTopLeftCorner) {
    struct Case {
        RingLayout ring;
        int32_t count;
        // Positions 1, C (top right), C + R - 1 (bottom right), 2C + R - 2 (bottom left) and N.
        std::array<UiPoint, 5> corners;
    };
    const Case cases[] = {
        {BigSmallRing, 22, {{{254, 32}, {254 + 6 * 68, 32}, {254 + 6 * 68, 32 + 5 * 68}, {254, 32 + 5 * 68}, {254, 32 + 68}}}},
        {TreasureRing, 22, {{{325, 160}, {325 + 6 * 41, 160}, {325 + 6 * 41, 160 + 5 * 41}, {325, 160 + 5 * 41}, {325, 201}}}},
        {KeyBoxRing, 18, {{{0, 0}, {600, 0}, {600, 480}, {0, 480}, {0, 120}}}},
    };
    for (const Case& c : cases) {
        const RingLayout& r = c.ring;
        SCOPED_TRACE(c.count);
        ASSERT_EQ(r.Count(), c.count);
        const std::array<int32_t, 5> at{1, r.columns, r.columns + r.rows - 1, 2 * r.columns + r.rows - 2, r.Count()};
        for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(r.Corner(at[i]), c.corners[i]) << at[i];
        // Every place is a distinct cell, found again by a point inside it and not by the gap after it.
        std::set<std::pair<int32_t, int32_t>> seen;
        for (int32_t p = 1; p <= r.Count(); ++p) {
            const UiPoint corner = r.Corner(p);
            seen.insert({corner.x, corner.y});
            EXPECT_EQ(r.Hit(corner.x, corner.y), p);
            EXPECT_EQ(r.Hit(corner.x + r.cell - 1, corner.y + r.cell - 1), p);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(r.Count()));
        EXPECT_EQ(r.Hit(r.x0 + r.step, r.y0 + r.step), 0) << "the middle holds no place";
        EXPECT_EQ(r.Corner(0), (UiPoint{r.x0, r.y0}));
        EXPECT_EQ(r.Corner(r.Count() + 1), (UiPoint{r.x0, r.y0}));
    }
    EXPECT_EQ(TreasureRing.Hit(325 + 36, 160), 0) << "the 5 pixels between two 36-pixel boxes";
}

TEST(PrizeRingTiming, StepIntervalsByTimeSinceTheStart) {
    const std::pair<uint32_t, uint32_t> table[] = {{0, 10},     {1'600, 10},  {1'601, 50},  {2'400, 50},
                                                   {2'401, 100}, {2'800, 100}, {2'801, 150}, {3'200, 150},
                                                   {3'201, 200}, {3'400, 200}, {3'401, 400}, {99'999, 400}};
    for (auto [elapsed, interval] : table) EXPECT_EQ(LightRing::StepInterval(elapsed), interval) << elapsed;
}

// Frames every 20 ms from `start`; the tick of the frame the light stops in (0 when not within 20 s).
uint32_t StopTick(LightRing& ring, uint32_t start) {
    for (uint32_t frame = 1; frame <= 1'000; ++frame)
        if (const uint32_t now = start + 20 * frame; ring.Step(now)) return now;
    return 0;
}

TEST(PrizeRingTiming, StopFrameWith20MsFrames) {
    // From the start: 80 steps by 1.6 s, 13 more by 2.4 s, 3 by 2.8 s, 2 by 3.2 s and 1 by 3.4 s (at 3,280),
    // then one every 420 ms (3,700, 4,120, ...). So 99 steps have been taken when the stop rule begins.
    struct Case {
        uint8_t places, lamp, target;
        uint32_t start, stop;
    };
    const Case cases[] = {
        {22, 1, 12, 0, 3'420},          // lamp 12 after 99 steps: stops in the first frame after 3.4 s
        {22, 1, 13, 0, 3'700},          // one slow step more
        {22, 1, 1, 0, 7'900},           // on the target at the start: it runs a whole round and more
        {18, 1, 10, 0, 3'420},          // 18 places: 99 steps end on 10
        {18, 5, 14, 0, 3'420},
        {22, 1, 12, 0xFFFF'FF00u, 0xFFFF'FF00u + 3'420},  // the tick wraps past 2^32 on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.target));
        LightRing ring(c.places);
        ring.lamp = c.lamp;
        ring.Start(c.target, c.start);
        EXPECT_EQ(ring.state, LightRing::Running);
        EXPECT_EQ(StopTick(ring, c.start), c.stop);
        EXPECT_EQ(ring.state, LightRing::Stopped);
        EXPECT_EQ(ring.lamp, c.target);
        EXPECT_FALSE(ring.Step(c.stop + 1'000)) << "a stopped ring stays";
        EXPECT_EQ(ring.lamp, c.target);
    }
}

TEST(PrizeRingTiming, ASecondResultRestartsTheTimingFromWhereTheLampStands) {
    LightRing ring(22);
    ring.Start(12, 0);
    for (uint32_t now = 20; now <= 2'000; now += 20) ASSERT_FALSE(ring.Step(now));
    const uint8_t lamp = ring.lamp;
    ring.Start(5, 2'000);
    EXPECT_EQ(ring.lamp, lamp) << "the lamp is not reset";
    EXPECT_EQ(ring.target, 5);
    const uint32_t stop = StopTick(ring, 2'000);
    EXPECT_GT(stop, 2'000u + LightRing::SlowAfterMs);
    EXPECT_EQ(ring.lamp, 5);
    // A place outside the ring starts nothing.
    LightRing idle(18);
    idle.Start(19, 0);
    idle.Start(0, 0);
    EXPECT_EQ(idle.state, LightRing::Idle);
    EXPECT_EQ(idle.target, 0);
}

TEST(PrizeRingBoard, TheLowestPlaceMatchingEveryField) {
    std::array<Tzor_Role::ReelEntry, 18> board{};
    board[3] = {1, 500, 2};
    board[9] = {1, 500, 2};
    board[6] = {1, 500, 3};
    EXPECT_EQ(FirstRingPosition(board, Tzor_Role::ReelEntry{1, 500, 2}), 4);
    EXPECT_EQ(FirstRingPosition(board, Tzor_Role::ReelEntry{1, 500, 3}), 7);
    EXPECT_EQ(FirstRingPosition(board, Tzor_Role::ReelEntry{1, 500, 4}), 0) << "same item, another count";
    EXPECT_EQ(FirstRingPosition(board, Tzor_Role::ReelEntry{2, 500, 2}), 0) << "another kind";
    std::array<uint16_t, 22> items{};
    items[20] = 77;
    items[21] = 77;
    EXPECT_EQ(FirstRingPosition(items, uint16_t{77}), 21);
}

}  // namespace prize_ring_test
