#pragma once
// The events slice's side of the core's door (world/event_services.h).
class EventServices;

EventServices& TheEventsSlice();
