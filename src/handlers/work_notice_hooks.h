#pragma once
// What the work, player-state, small-notice and pill handlers need of the layers above them (the
// options and the stage controller). app/ wires them; an empty slot is noted once and its step is
// skipped.
#include <cstdint>
#include <string>

#include "base/hook.h"

struct WorkNoticeHooks {
    // Automatic recycling is on (option switch 86) and the item is one the options' item menu leaves
    // unmarked: the gathered items go to the system recycling instead of the bag.
    Hook<bool(uint16_t item)> recyclesItem{"WorkNoticeHooks.recyclesItem"};
    // The stage controller's contest flag (items cannot be dropped, players not attacked while set).
    Hook<void(uint8_t on)> setContestFlag{"WorkNoticeHooks.setContestFlag"};
};
WorkNoticeHooks& TheWorkNoticeHooks();
