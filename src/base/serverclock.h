#pragma once
// The server's date and time (days since 1899-12-30, fraction = time of day): 0 until the server sends
// it, then advanced by the frame in whole seconds. The mark is the tick the last whole second was
// counted to, so the part of a second left over is carried to the next frame, never dropped.
#include <cstdint>

extern double ServerClock;
extern uint32_t ServerClockMark;

// The server's time arrives: the clock starts counting from this frame.
void SetServerClock(double value, uint32_t frameTick);
// Once a frame: adds the whole seconds since the mark and moves the mark by exactly those seconds.
// A clock of 0 is never advanced; a tick below the mark (the tick wrapped) restarts the mark.
void AdvanceServerClock(uint32_t frameTick);
