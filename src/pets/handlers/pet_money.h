#pragma once
// The server's answer to a money transfer between the player and the current pet (message 183).
#include <cstdint>
#include <string>

constexpr uint8_t PetMoneySubCode = 39;
// i32 player money at 1, i32 pet money at 5. A negative or missing value ends the message; the
// player's money, once read, stays set.
void HandlePetMoneyResult(const std::string& body);
