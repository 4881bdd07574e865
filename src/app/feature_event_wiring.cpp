/*
 * Gives the message sender its date and time text.
 */
#include "app/feature_event_wiring.h"

#include "net/msgsender.h"
#include "platform/clock.h"
#include "text/display.h"

namespace {
// Days from 1899-12-30 to 1970-01-01.
constexpr double UnixEpochDay = 25569.0;
}  // namespace

void WireJailLogClock(Tzor_MsgSender& sender) {
    sender.dateTimeText = [] {
        // Milliseconds become fractional days: 43,200,000 is half a day, giving 25569.5, noon on
        // 1970-01-01.
        return DateTimeToDisplayText(UnixEpochDay + static_cast<double>(platform::LocalEpochMs()) / 86'400'000.0);
    };
}
