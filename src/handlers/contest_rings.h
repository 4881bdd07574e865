#pragma once
// Type 169: ring offers and summons, and the other side's answers to them (the same message's duels are
// the battle slice's, battle/handlers/battle_duels.h). Each routine takes the sub-code and the whole body
// (the sub-code at offset 0), so the offsets of the message tables are read as they stand.
#include <cstdint>
#include <string_view>

void HandleRingOffer(uint8_t sub, std::string_view body);
void HandleRingAnswer(uint8_t sub, std::string_view body);
void HandleSummons(uint8_t sub, std::string_view body);
void HandleSummonsAnswer(uint8_t sub, std::string_view body);
