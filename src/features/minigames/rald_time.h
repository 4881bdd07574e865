#pragma once
// A per-object millisecond stopwatch with a repeating interval test: MarkStart latches the start of an
// interval once the previous one was reported; HasElapsed(n) answers true once n ms have passed since
// that start and re-arms. It runs on the monotonic clock, so a change of the system time moves nothing.
#include <chrono>
#include <cstdint>
#include <functional>

class RALDTime {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    RALDTime();
    // A stopwatch reading another clock (tests step it by hand).
    explicit RALDTime(Clock clock);

    // Milliseconds since creation, rounded to the nearest (ties to even), saturated at the 32-bit limit.
    int32_t Elapsed() const;
    void MarkStart();
    bool HasElapsed(int32_t interval);

    int32_t IntervalStart = 0;
    bool Armed = true;

private:
    Clock clock_;
    std::chrono::steady_clock::time_point StartTime;
};
