#pragma once
// The characters a character name may not hold.
#include <cstdint>
#include <utility>

// Kind 1 tests the single byte b1 (0 and the blank are forbidden); kind 2 tests the double-byte character
// (b1, b2) against the forbidden-character table; any other kind is false.
bool IsForbiddenNameChar(int kind, uint8_t b1, uint8_t b2);
// The pairs labels mask in a shown name: the table without its last four entries.
bool IsMaskedDisplayChar(uint8_t b1, uint8_t b2);
// The two printable symbols a refused name character is shown as: the first from the lead byte, the
// second from the trail byte. A refused single byte is shown as the second symbol of (0, byte).
std::pair<char, char> MaskCharPair(uint8_t lead, uint8_t trail);
