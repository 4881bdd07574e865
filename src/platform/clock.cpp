/*
 * Converts between date fields and a millisecond count that treats local time as if it were UTC,
 * so no zone or daylight rule enters the arithmetic. The clock readers and the sleep use the
 * system unless `manual` points to a ManualClock. Each such clock remembers the one it replaced,
 * so nested clocks must be destroyed in reverse order of creation.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {
ManualClock* manual = nullptr;
}

int64_t EpochMsFromLocal(const LocalDateTime& t) {
    using namespace std::chrono;
    sys_days d = year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)};
    return d.time_since_epoch().count() * 86'400'000LL +
           ((t.hour * 60LL + t.minute) * 60LL + t.second) * 1000LL + t.millisecond;
}

LocalDateTime LocalFromEpochMs(int64_t ms) {
    using namespace std::chrono;
    // Rounds down, so the rest of the day is never negative: -1 ms gives day -1 and rest 86399999,
    // which is 23:59:59.999 on 1969-12-31.
    int64_t days = ms >= 0 ? ms / 86'400'000LL : -((-ms + 86'399'999LL) / 86'400'000LL);
    int64_t rest = ms - days * 86'400'000LL;
    sys_days d{std::chrono::days{days}};
    year_month_day ymd{d};
    LocalDateTime t;
    t.year = int(ymd.year());
    t.month = int(unsigned(ymd.month()));
    t.day = int(unsigned(ymd.day()));
    t.dayOfWeek = int(weekday{d}.c_encoding());
    t.hour = int(rest / 3'600'000);
    t.minute = int(rest / 60'000 % 60);
    t.second = int(rest / 1000 % 60);
    t.millisecond = int(rest % 1000);
    return t;
}

int64_t MonotonicMs() {
    if (manual) return manual->Monotonic();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t LocalEpochMs() {
    if (manual) return manual->LocalMs();
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm counts years from 1900 and months from 0. The weekday is passed along but does not affect
    // the count.
    return EpochMsFromLocal({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms,
                             tm.tm_wday});
}

LocalDateTime LocalNow() { return LocalFromEpochMs(LocalEpochMs()); }

void SleepMs(int ms) {
    if (ms <= 0) return;
    if (manual) {
        manual->Advance(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

ManualClock::ManualClock(int64_t monotonicMs, LocalDateTime local)
    : mono_(monotonicMs), local_(EpochMsFromLocal(local)), previous_(manual) {
    manual = this;
}

ManualClock::~ManualClock() { manual = previous_; }

void ManualClock::Advance(int64_t ms) {
    mono_ += ms;
    local_ += ms;
}

// Moves only the local time; the monotonic count stays, as when a user resets the wall clock.
void ManualClock::SetLocal(const LocalDateTime& local) { local_ = EpochMsFromLocal(local); }

}  // namespace platform
