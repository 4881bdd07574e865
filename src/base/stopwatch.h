#pragma once
// Millisecond stopwatches: one on the monotonic clock, one on the local date and time.
#include <cstdint>

// Acts once every n milliseconds: Mark every frame, HasElapsed(n) to ask. Counts on the monotonic
// clock, so a change of the system's date and time neither stalls nor fires it.
class TquenTime {
public:
    TquenTime();
    // Milliseconds since creation; RangeError from 2^32 on.
    uint32_t ElapsedMs() const;
    // Records the elapsed time when armed and disarms.
    void Mark();
    // True (and armed again) when n ms have passed since the recorded mark.
    bool HasElapsed(uint32_t n);

private:
    int64_t created_;
    uint32_t mark_ = 0;
    uint8_t armed_ = 1;
};

// Local date and time in milliseconds since 30 December 1899 (the client's date-time origin).
int64_t LocalTimeMs();
// Milliseconds between 1899-12-30 and 1970-01-01.
constexpr int64_t DateTimeEpochOffsetMs = 25569LL * 86'400'000LL;
