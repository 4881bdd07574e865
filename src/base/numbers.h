#pragma once
// Helpers on raw bytes and small numbers: byte sorting and the fields of a summoning item.
#include <cstdint>
#include <span>

// Sorts the bytes 0..last ascending; last below 1 does nothing.
void SortBytes(std::span<uint8_t> buffer, int32_t last);
inline bool ByteIsOne(uint8_t b) { return b == 1; }
// (uses / 2) * 65536 + value: the player id kept in a summoning item.
inline int32_t PlayerIdFromItemFields(uint16_t value, uint8_t uses) { return (uses / 2) * 65536 + value; }
