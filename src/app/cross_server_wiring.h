#pragma once
// The cross-server battle server's windows: the game list, the camp window and the ranking, as the
// lobby messages and the battle server's NPCs ask for them.
void WireCrossServer();
void UnwireCrossServer();
