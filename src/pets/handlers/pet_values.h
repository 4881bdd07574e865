#pragma once
// Message 183 sub-codes that carry the current pet's values: the rename answer (11), the current pet
// (14), growth-point answers (16), care answers (17..21, 25, 26), the full attribute block (24) and the
// quiet pet list (22). Each takes the whole body, sub-code at offset 0.
#include <cstdint>
#include <string>

bool IsPetValueSubCode(uint8_t sub);
void HandlePetValues(const std::string& body);
