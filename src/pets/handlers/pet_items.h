#pragma once
// The items the current pet carries and its errands' results (message 183): 35 the pet's items, 36 and
// 37 the answers to the pet pack's put and take lists, 38 an errand's result.
#include <cstdint>
#include <string>

inline bool IsPetItemSubCode(uint8_t sub) { return sub >= 35 && sub <= 38; }
void HandlePetItems(const std::string& body);
