#pragma once
// The event games' reach into the control panel: the event values their result echoes.
void WireEventGames();
void UnwireEventGames();
