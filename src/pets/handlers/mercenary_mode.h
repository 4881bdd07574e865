#pragma once
// The answer to a mercenary attribute change (message 183, sub-code 6).
#include <cstdint>
#include <string>

inline constexpr uint8_t MercenaryModeSubCode = 6;

// Body: sub-code, the new action mode, the result. Result 1 gives the current mercenary the mode, and
// the own mercenary of a running battle with it; every answer shows its message box.
void HandleMercenaryModeAnswer(const std::string& body);
