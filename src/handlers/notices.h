#pragma once
// The notice messages of type 93: effect and item-use results, move refusals, the daily login, numbered
// and routed notices, the slaying rankings, the duel invitation, the battle countdown and the card
// top-up result. Kind 9 (the coin-exchange list and the mall catalogue) is the item lists' own.
#include <cstdint>
#include <string>

void HandleNoticeMessage(const std::string& body);
// The single-duel invitation's answer callback: merchants invited by themselves and the duel-free maps
// (IsDuelFreeMap, battle/handlers/battle_duels.h) always refuse.
void AnswerDuelInvitation(bool accepted, int32_t inviterId);
// Set when the duel question went up.
bool& DuelDialogAsked();
