#pragma once
// Name texts at the byte level: the two printable symbols that stand for a character a name may not
// show, and the removal of punctuation and blanks from a name.
#include <cstdint>
#include <string>
#include <string_view>

// The two symbols (first from b1, second from b2) that stand for the double-byte character (b1, b2); a
// single byte c is shown as the second symbol of (0, c).
std::string EncodeCharCode(uint8_t b1, uint8_t b2);
// The symbols EncodeCharCode produces: a name that holds one of them as a single byte is not clean.
bool IsCodeSymbol(uint8_t c);

// The text without blanks, zero bytes and the eight punctuation pairs, trimmed. Every character is kept
// or dropped on its own merits, the last one too; a lead byte with no trail byte after it is dropped.
std::string StripNameSymbols(std::string_view text);
