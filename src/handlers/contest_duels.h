#pragma once
// Type 169: Duel invitations and answers, ring offers and summons.
// Each routine takes the sub-code and the whole body (the sub-code at offset 0), so the offsets of
// the message tables are read as they stand.
#include <cstdint>
#include <string_view>

void HandleDuelInvitation(uint8_t sub, std::string_view body);
void HandleDuelAnswer(uint8_t sub, std::string_view body);
void HandleRingOffer(uint8_t sub, std::string_view body);
void HandleRingAnswer(uint8_t sub, std::string_view body);
void HandleSummons(uint8_t sub, std::string_view body);
void HandleSummonsAnswer(uint8_t sub, std::string_view body);
