#pragma once
// The client's millisecond clock: every time-out, blink and animation compares against the value the
// frame reads from it. It counts on the monotonic clock (a change of the system's date and time moves
// nothing) from a start 432,000 ms (0.005 day) before the main window was made.
#include <cstdint>

// Sets the start to now - 432,000 ms; the main window calls it once at creation. Calling it again
// starts the count anew (tests).
void StartNowMs();
// Milliseconds since the start; 1000 while the clock is not after the start; started at the first
// call when nobody called StartNowMs. Holds at 2^31 - 1 after about 24.8 days.
int32_t NowMs();

constexpr int64_t NowMsStartOffset = 432'000;
