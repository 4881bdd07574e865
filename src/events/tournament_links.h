#pragma once
// What the champion tournament windows (featurewin/) ask of the own character, the walking team and the
// chat filter.
void WireTournamentWindows();
void UnwireTournamentWindows();
