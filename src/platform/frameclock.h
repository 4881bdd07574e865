#pragma once
// The 20 ms frame timer. The main loop asks it how many frames are due and waits for the next one; a
// late frame is run once and the lost ones are dropped, so a stall never turns into a burst of frames.
#include <cstdint>

namespace platform {

class FrameClock {
public:
    explicit FrameClock(int32_t intervalMs = 20, int32_t maxCatchUp = 1);
    // Frames due now (0 to maxCatchUp). When more are due, the schedule restarts from now.
    int32_t DueFrames();
    // The frames dropped so far because the loop was late (the timer's lag count).
    int64_t DroppedFrames() const { return dropped_; }
    // Sleeps until the next frame is due (advances a manual clock instead).
    void WaitForNext();
    int32_t IntervalMs() const { return interval_; }

private:
    int32_t interval_;
    int32_t maxCatchUp_;
    int64_t next_;
    int64_t dropped_ = 0;
};

}  // namespace platform
