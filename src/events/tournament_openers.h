#pragma once
// The tournament windows that NPC services open through the opener table.
void AttachTournamentWindows();
void DetachTournamentWindows();
// The tournament, prize and leaderboard windows end with the game, shown or hidden: the next game would
// otherwise find the last one's instance, which is no longer in its window manager, and open nothing.
void FreeTournamentWindows();
