#pragma once
// The cross-server battle server's windows as the lobby messages, the battle start and the battle
// server's NPCs ask for them: the game list, the camp window and the history and ranking window.
#include <cstdint>

// The game list window refreshes (shown again first when the lobby list should be visible).
void RefreshLobbyList();
// The own game's record arrived (or one of its places changed): the list steps aside, the camp window is
// made when absent and shows the places.
void ShowCampPlaces();
void CloseCrossServerCampWindow();
// The history window shows the ranking (mode 0: the top hundred, 1: the search page of a thousand) or
// the lobby's history records.
void ShowHistoryRanking(int32_t mode, int32_t rows);
void ShowHistoryRecords(int32_t count);
// A battle starting on the battle server's link closes the camp window, then the game list; on the first
// link they are left alone.
void CloseCrossServerWindowsForBattle();
// The cross-server NPC kinds' windows: 41246 the cross-server battle's game list, 41247 the martial-arts
// conference's query menu; other kinds open nothing.
void OpenCrossServerNpcWindow(int32_t npcKind);
