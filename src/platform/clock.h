#pragma once
// Time sources of the client: a monotonic millisecond count for every time-out and animation, and the
// local date and time for logs and calendars. Tests replace both with a ManualClock.
#include <cstdint>

namespace platform {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 6;  // 0 = Sunday
};

// Milliseconds from an arbitrary start; never goes backwards, whatever the wall clock does.
int64_t MonotonicMs();
LocalDateTime LocalNow();
// Milliseconds since 1970-01-01 00:00 of the local date and time (the local clock as a plain count).
int64_t LocalEpochMs();
LocalDateTime LocalFromEpochMs(int64_t ms);
int64_t EpochMsFromLocal(const LocalDateTime& t);

// Sleeps, or advances the manual clock when one is in force.
void SleepMs(int ms);

// While alive, both time sources read from this clock; they move only when the test says so.
class ManualClock {
public:
    explicit ManualClock(int64_t monotonicMs = 1'000'000, LocalDateTime local = {2026, 3, 2, 9, 5, 3, 7, 1});
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(int64_t ms);
    void SetLocal(const LocalDateTime& local);
    int64_t Monotonic() const { return mono_; }
    int64_t LocalMs() const { return local_; }

private:
    int64_t mono_;
    int64_t local_;
    ManualClock* previous_;
};

}  // namespace platform
