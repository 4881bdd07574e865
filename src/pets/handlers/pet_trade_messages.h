#pragma once
// Message 183 sub-codes of the pet trade (27..31), the pet shop's purchase result (10), the pet given
// up (15, also the owner's side of a finished trade), the boarded pet list with its window (12) and
// the little devil (50, 51). Each takes the whole body, sub-code at offset 0.
#include <cstdint>
#include <string>

bool IsPetTradeSubCode(uint8_t sub);
void HandlePetTradeMessage(const std::string& body);
