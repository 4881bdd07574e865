#pragma once
// The pet's errands (message 183): the own pet sent out, practising and back from practice, and any
// character's pet leaving on an errand, coming back or getting lost on the way.
#include <string>

// Sub-codes 33, 34 and 40..43; other sub-codes are not the pet's and are left alone.
void HandlePetErrand(const std::string& body);
bool IsPetErrandSubCode(uint8_t sub);
