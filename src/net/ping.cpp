/*
 * Queues a one-byte message once per interval; Start and Tick both stamp lastSend, and neither of
 * them changes enabled.
 */
#include "net/ping.h"

#include <string>

#include "net/zor_comm.h"
#include "platform/clock.h"

void TPing::Start() { lastSend = platform::MonotonicMs(); }

bool TPing::Tick(Tzor_Commute& commute) {
    if (!enabled) return false;
    const int64_t now = platform::MonotonicMs();
    if (now - lastSend < IntervalMs) return false;
    lastSend = now;
    commute.QueueMessage(std::string(1, char(170)));
    return true;
}
