#pragma once
// What the tournament windows and the champion windows ask of the own character, the scene and the chat
// filter.
void WireTournamentWindows();
void UnwireTournamentWindows();
