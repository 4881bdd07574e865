#pragma once
// Helpers on raw bytes and small numbers: byte sorting, little bit fields and the quadrant of a point.
#include <cstdint>
#include <span>
#include <string_view>

// Sorts the bytes 0..last ascending; last below 1 does nothing.
void SortBytes(std::span<uint8_t> buffer, int32_t last);
inline bool ByteIsOne(uint8_t b) { return b == 1; }
// RangeError for an empty text.
bool FirstByteIsOne(std::string_view text);
// In the 16-bit word at byte offset index / 8 of base, replaces the bits of mask << (index % 8) by
// those of value. RangeError when the word lies outside base.
void SetBitField(std::span<uint8_t> base, uint16_t mask, uint32_t index, uint8_t value);
// (uses / 2) * 65536 + value: the player id kept in a summoning item.
inline int32_t PlayerIdFromItemFields(uint16_t value, uint8_t uses) { return (uses / 2) * 65536 + value; }
// 0 on the same point; 1 right or level and above or level; 2 right or level and below; 3 left and
// below or level; 4 left and above (screen y grows downwards). IntOverflowError for differences whose
// squares leave the 32-bit range.
int PointQuadrant(int32_t ax, int32_t ay, int32_t bx, int32_t by);
