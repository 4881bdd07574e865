#pragma once
// The millisecond tick of the current frame: the frame loop stores NowMs here at the start of every
// frame, and every time-out, blink and animation of the window layer compares against it.
#include <cstdint>

extern uint32_t FrameTick;
