#pragma once
// The event games (ids 61..64) report their outcome to the server while the control panel's event state
// is 3, echoing the three values of the event message that started them.
#include <array>
#include <cstdint>

#include "base/hook.h"

struct DaskEventHooks {
    // The three 16-bit values the last event message (169 sub-code 180) left in the control panel.
    Hook<std::array<uint16_t, 3>()> eventValues{"DaskEventHooks.eventValues"};
};
DaskEventHooks& TheDaskEventHooks();

// Queues the event result when the event state is 3; answers whether it went out.
bool QueueEventGameResult(bool won);
