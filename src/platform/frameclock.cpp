/*
 * Turns the monotonic clock into a count of frames due, measured against next_, the time of the
 * first frame not yet handed out.
 */
#include "platform/frameclock.h"

#include <algorithm>

#include "platform/clock.h"

namespace platform {

FrameClock::FrameClock(int32_t intervalMs, int32_t maxCatchUp)
    : interval_(std::max(1, intervalMs)), maxCatchUp_(std::max(1, maxCatchUp)), next_(MonotonicMs()) {}

int32_t FrameClock::DueFrames() {
    const int64_t now = MonotonicMs();
    if (now < next_) return 0;
    // With next_ at 100 and an interval of 20, now = 145 gives 45 / 20 + 1 = 3 due; a cap of 1
    // returns 1, drops 2 and moves next_ to 165.
    const int64_t due = (now - next_) / interval_ + 1;
    if (due > maxCatchUp_) {
        dropped_ += due - maxCatchUp_;
        next_ = now + interval_;
        return maxCatchUp_;
    }
    next_ += due * interval_;
    return static_cast<int32_t>(due);
}

void FrameClock::WaitForNext() {
    const int64_t wait = next_ - MonotonicMs();
    if (wait > 0) SleepMs(static_cast<int>(std::min<int64_t>(wait, interval_)));
}

}  // namespace platform
