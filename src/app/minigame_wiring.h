#pragma once
// The mini-game host: made and installed into the scene controller's slot at wiring, freed at unwiring.
class MiniGameHost;
void WireMiniGames();
void UnwireMiniGames();
// The installed host; null outside the wiring.
MiniGameHost* InstalledMiniGameHost();
// The script branch of a kind-26 game at its end: the event of the effect at the position for a win (1)
// or a loss (0); other results and a script naming no such effect or event branch nowhere.
#include <cstdint>
void RunMiniGameBranch(int32_t result, int32_t position);
// Using item 58464 starts the jigsaw as a toy: its end is a practice end.
void SetItemGameFlag();
