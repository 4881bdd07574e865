// The millisecond clock on the manual clock.
#include "base/nowms.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(NowMs, StartsNear432000AndFollowsTheMonotonicClock) {
    platform::ManualClock clock(5'000'000);
    StartNowMs();
    EXPECT_EQ(NowMs(), 432'000);
    clock.Advance(20);
    EXPECT_EQ(NowMs(), 432'020);
    // The wall clock may jump; the count does not.
    clock.SetLocal({2001, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(NowMs(), 432'020);
}

TEST(NowMs, Is1000WhileNotAfterTheStartAndHoldsAtItsLargest) {
    platform::ManualClock clock(1'000'000);
    StartNowMs();
    {
        // A clock that reads before the start (another manual clock standing earlier).
        platform::ManualClock earlier(1'000'000 - 432'000);
        EXPECT_EQ(NowMs(), 1000);
    }
    clock.Advance(int64_t{1} << 32);
    EXPECT_EQ(NowMs(), 2'147'483'647);
}

}  // namespace
