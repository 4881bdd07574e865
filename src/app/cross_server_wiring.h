#pragma once
// The cross-server battle server's windows: the game list, the camp window and the ranking, as the
// lobby messages and the battle server's NPCs ask for them.
void WireCrossServer();
void UnwireCrossServer();
// A battle starting on the battle server's link closes the camp window, then the game list; on the first
// link they are left alone.
void CloseCrossServerWindowsForBattle();
