#pragma once
// The characters a character name may not hold.
#include <cstdint>

// Kind 1 tests the single byte b1 (0 and the blank are forbidden); kind 2 tests the double-byte character
// (b1, b2) against the forbidden-character table; any other kind is false.
bool IsForbiddenNameChar(int kind, uint8_t b1, uint8_t b2);
// The pairs labels mask in a shown name: the table without its last four entries.
bool IsMaskedDisplayChar(uint8_t b1, uint8_t b2);
