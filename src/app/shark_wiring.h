#pragma once
// The pet shark, shark race and guardian god windows joined to the services, the shortcut rules, the
// item use and the figure drawing.
// The race room or its table window is on the screen.
bool SharkRaceRoomOpen();
void WireSharks();
void UnwireSharks();
