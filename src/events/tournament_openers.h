#pragma once
// The tournament windows that NPC services open through the opener table.
void AttachTournamentWindows();
void DetachTournamentWindows();
