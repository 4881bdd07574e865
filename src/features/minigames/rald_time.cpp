/*
 * Measures milliseconds from construction and tests repeating intervals against that count.
 * MarkStart takes a new start only while armed, and HasElapsed arms it again.
 */
#include "features/minigames/rald_time.h"

#include <cmath>
#include <limits>

RALDTime::RALDTime() : RALDTime(Clock{}) {}

RALDTime::RALDTime(Clock clock) : clock_(std::move(clock)) {
    StartTime = clock_ ? clock_() : std::chrono::steady_clock::now();
}

int32_t RALDTime::Elapsed() const {
    const auto now = clock_ ? clock_() : std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - StartTime).count();
    const double rounded = std::nearbyint(ms);  // the default rounding mode: ties to even
    // Saturating comes before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (rounded <= 0) return 0;
    return static_cast<int32_t>(rounded);
}

void RALDTime::MarkStart() {
    if (!Armed) return;
    IntervalStart = Elapsed();
    Armed = false;
}

bool RALDTime::HasElapsed(int32_t interval) {
    // IntervalStart stays put, so the answer remains true on later calls until MarkStart sets a
    // new start.
    if (static_cast<int64_t>(Elapsed()) - IntervalStart < interval) return false;
    Armed = true;
    return true;
}
