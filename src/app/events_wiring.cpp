/*
 * Starts the events session before publishing its slice and joining the links; teardown unlinks
 * before clearing the slot.
 */
#include "app/events_wiring.h"

#include "events/events_slice.h"
#include "world/event_services.h"

void WireEvents() {
    StartEventsSession();
    EventServicesSlot().Install(&TheEventsSlice());
    WireEventsLinks();
}

void UnwireEvents() {
    UnwireEventsLinks();
    EventServicesSlot().Install(nullptr);
}
