// The conference menu and the famous-sect slot window: the siege join that the carts divert into the
// menu, the division the tournament windows append to their edition queries, and the slot list of the
// extended event.
#include "battle/entry_requests.h"
#include "base/global.h"
#include "events/windows/rald_pop5.h"
#include "events/windows/tournament_forms.h"

void WireConference() {
    ConferenceDivision() = 0;
    TheEntryRequestHooks().showConference = [](uint8_t page, uint8_t mode) {
        if (!find<Trald_Pop_5>()) OpenConferenceMenu(mode, page);
    };
}

void UnwireConference() {
    TheEntryRequestHooks().showConference = nullptr;
}
