#pragma once
// Type 169: duel invitations and answers (the same message's ring offers and summons are
// handlers/contest_rings.h). Each routine takes the sub-code and the whole body (the sub-code at
// offset 0), so the offsets of the message tables are read as they stand.
#include <cstdint>
#include <string_view>

#include "base/hook.h"

void HandleDuelInvitation(uint8_t sub, std::string_view body);
void HandleDuelAnswer(uint8_t sub, std::string_view body);

// The duel dialog's answer: [155][21 single | 24 team][inviter id][1 yes | 2 no] by the command panel's
// duel kind (any other kind sends nothing). A merchant invited by himself and every duel-free map
// refuse whatever was pressed.
void AnswerDuel(bool accepted, int32_t inviterId);
// The maps where no duel is fought: every invitation there is refused.
bool IsDuelFreeMap(int32_t map);

// What the duel answer needs of the stage controller: whether the own challenge waits in the countdown
// dialog (set by the command panel when it sends one), and clearing that once the answer is in.
struct DuelHooks {
    Hook<bool()> challengePending{"DuelHooks.challengePending"};
    Hook<void()> clearChallengePending{"DuelHooks.clearChallengePending"};
};
DuelHooks& TheDuelHooks();
