#pragma once
// Character steps over GBK byte strings for the multi-line editors and the kit lists: a byte of 0x80 or
// more starts a two-byte character. Positions are byte offsets; every answer stays inside the text, so a
// trailing lone lead byte counts as a one-byte character.
#include <cstdint>
#include <string>
#include <string_view>

namespace gbkchars {

// Bytes of the character that starts at `at` (0 at or past the end).
int32_t SizeAt(std::string_view text, int32_t at);
// Bytes of the character that ends at `at`, found by walking from the start (0 at the start).
int32_t SizeBefore(std::string_view text, int32_t at);
// `at` limited to the text and moved back by one byte when it falls inside a two-byte character.
int32_t OnBoundary(std::string_view text, int32_t at);
// Where a piece that starts at `from` ends when it is cut as soon as it holds `least` bytes or more
// (one byte more when a two-byte character straddles the mark); the end of the text when it is shorter.
int32_t PieceEnd(std::string_view text, int32_t from, int32_t least);
// One typed byte into `pending`: true once it holds a whole character to insert. Control keys arrive
// through the key handler instead, and a zero byte would forge an item link, so those are dropped.
bool TakeTypedByte(std::string& pending, bool& leadPending, uint8_t c);

}  // namespace gbkchars
