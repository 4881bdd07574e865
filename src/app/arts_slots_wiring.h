#pragma once
// The martial-arts services the battle, the scene and the NPC services reach through slots.

void WireArtsSlots();
void UnwireArtsSlots();

// The main window's fast-practice flag (the scene host asks).
bool ArtsFastPracticeOn();
// A joint-move invitation answered: accepted starts a practice battle; refused drops the pending set.
void ArtsSetPracticeBattle();
void ArtsClearPendingInvitation();
