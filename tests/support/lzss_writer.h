#pragma once
// LZSS packs for tests, benchmarks and the data kit: a packer in the classic ring-buffer style (4,096-byte
// ring of spaces, writing from 4,078, matches of 3..18 bytes, flag bits from the lowest up, 1 = literal)
// and the plain ring decoder the client's decoder is checked against.
#include <cstdint>
#include <string>
#include <string_view>

namespace fixtures {

// Packs data; with a header the block starts with 56 8D 0F 20 and the unpacked length.
std::string PackLzss(std::string_view data, bool withHeader = true);

// The straightforward decoder: a real ring, one byte at a time.
int32_t ReferenceLzssDecode(int32_t packedLength, const uint8_t* packed, uint8_t* output, int32_t capacity);

}  // namespace fixtures
