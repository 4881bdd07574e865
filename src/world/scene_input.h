#pragma once
// The scene controller's input helpers for the running mini-game.
#include <cstdint>
#include <string>

// Shift state bits of a key event.
constexpr uint8_t KeyShiftBit = 1, KeyAltBit = 2, KeyCtrlBit = 4;
// Ctrl+Alt+Shift+Insert gives the carve-bee game one more life, up to 15.
void CarveBeeKey(uint8_t& lives, uint16_t key, uint8_t shift);
// The decimal number in text[from, to), blanks around it allowed; false when there is none or it does not
// fit 32 bits.
bool ParseNumberAt(const std::string& text, size_t from, size_t to, int32_t& out);
