/*
 * Measures time from its creation on the monotonic clock. Mark and HasElapsed share a mark and an
 * armed flag: after a true answer, the next Mark starts the new interval.
 */
#include "base/stopwatch.h"

#include <limits>

#include "base/errors.h"
#include "platform/clock.h"

TquenTime::TquenTime() : created_(platform::MonotonicMs()) {}

uint32_t TquenTime::ElapsedMs() const {
    int64_t d = platform::MonotonicMs() - created_;
    if (d < 0 || d > int64_t{std::numeric_limits<uint32_t>::max()}) throw RangeError();
    return static_cast<uint32_t>(d);
}

void TquenTime::Mark() {
    // Calls between two true answers leave the mark alone, so the interval can grow to n.
    if (!armed_) return;
    mark_ = ElapsedMs();
    armed_ = 0;
}

bool TquenTime::HasElapsed(uint32_t n) {
    uint32_t elapsed = ElapsedMs();
    if (elapsed < mark_) throw IntOverflowError();
    if (elapsed - mark_ < n) return false;
    armed_ = 1;
    return true;
}

int64_t LocalTimeMs() { return platform::LocalEpochMs() + DateTimeEpochOffsetMs; }
