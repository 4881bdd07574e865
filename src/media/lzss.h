#pragma once
// LZSS packs: sprite frame packs, scene maps and event scripts are stored with the classic ring-buffer
// LZSS (4,096-byte ring starting as spaces, writes from 4,078, matches of 3..18 bytes). A pack may start
// with an 8-byte header: the signature 56 8D 0F 20 and the unpacked length (int32, little-endian).
#include <cstdint>
#include <string>
#include <string_view>

// Bytes of the header, when the block has one.
inline constexpr int32_t LzssHeaderSize = 8;

// The unpacked length stored in the block's header; 0 when the block has no header (or is shorter than
// a header). The value is returned as stored, so it may be negative in a damaged file.
int32_t ReadPackHeader(const uint8_t* block, int32_t length);

// Unpacks a block (header included when it has one) into output, writing at most capacity bytes, and
// returns the number written. A truncated or damaged stream ends early; callers compare the count with
// the header's length. Never reads outside the block nor writes outside the output.
int32_t LzssDecode(int32_t packedLength, const uint8_t* packed, uint8_t* output, int32_t capacity);

// The whole pack, sized from its header: false when the block has no usable header or does not unpack to
// exactly the length it announces (a header promising more than the stream can hold is refused before
// anything is allocated).
bool UnpackLzss(std::string_view block, std::string& out);
