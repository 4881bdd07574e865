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
// LocalTimeMs() - start; IntOverflowError when it leaves the 64-bit range.
int64_t LocalMsSince(int64_t start);
// Milliseconds between 1899-12-30 and 1970-01-01.
constexpr int64_t DateTimeEpochOffsetMs = 25569LL * 86'400'000LL;

// An interval timer on the local date and time, started explicitly; start 0 means never started.
class TquenTime_New {
public:
    void Reset() { start_ = 0; }
    void Restart();
    int64_t ElapsedMs() const;
    // ElapsedMs() >= n; a negative elapsed time gives false.
    bool HasElapsed(uint32_t n) const;
    int64_t Start() const { return start_; }

private:
    int64_t start_ = 0;
};
