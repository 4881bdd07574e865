#include "base/serverclock.h"

double ServerClock = 0;
uint32_t ServerClockMark = 0;

void SetServerClock(double value, uint32_t frameTick) {
    ServerClock = value;
    ServerClockMark = frameTick;
}

void AdvanceServerClock(uint32_t frameTick) {
    if (ServerClock == 0) return;
    if (frameTick < ServerClockMark) {
        ServerClockMark = frameTick;
        return;
    }
    const uint32_t seconds = (frameTick - ServerClockMark) / 1000;
    if (seconds == 0) return;
    ServerClockMark += seconds * 1000;
    ServerClock += seconds / 86'400.0;
}
