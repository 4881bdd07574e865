#pragma once
// The per-field scramble of the item and NPC data files. Every scrambled field is XORed with a mask of
// its own width; the masks are drawn from one 32-bit setting per table, so the data kit and the client
// agree by sharing that setting. XOR and byte reversal both undo themselves.
#include <algorithm>
#include <cstdint>
#include <string>

namespace tablescramble {

// The mask of field number `field` (a small number per table, fixed by the table's layout).
inline uint32_t Mask(uint32_t key, uint32_t field) {
    uint32_t z = key + 0x9E3779B9u * (field + 1);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// XORs `width` bytes (1, 2 or 4) at `offset` with the low bytes of the mask. The caller keeps the field
// inside the record.
inline void XorField(std::string& record, size_t offset, size_t width, uint32_t mask) {
    for (size_t i = 0; i < width; ++i) record[offset + i] = static_cast<char>(record[offset + i] ^ ((mask >> (8 * i)) & 0xFF));
}

// Reverses bytes first..last (inclusive) of the record.
inline void Reverse(std::string& record, size_t first, size_t last) {
    std::reverse(record.begin() + static_cast<std::ptrdiff_t>(first), record.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

}  // namespace tablescramble
