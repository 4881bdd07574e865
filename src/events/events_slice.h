#pragma once
// The events slice's side of the core's door (world/event_services.h).
class EventServices;

EventServices& TheEventsSlice();
// A new game starts with no division chosen in the conference menu, which the tournament windows append
// to their edition queries.
void StartEventsSession();
// What the slice fills in the core below it (the contest, the event boards, the lobby, the lanterns and
// fireworks), joined for the start and the end of the game stage.
void WireEventsLinks();
void UnwireEventsLinks();
// The slice's windows end with the game, shown or hidden: a later game stage of the same run makes them
// anew in its own window manager instead of finding the last one's, unregistered.
void FreeEventGameWindows();
