#pragma once
// The mini-game host: made and installed into the scene controller's slot at wiring, freed at unwiring.
class MiniGameHost;
void WireMiniGames();
void UnwireMiniGames();
// The installed host; null outside the wiring.
MiniGameHost* InstalledMiniGameHost();
