#pragma once
// The per-character friend file as the friend picker of the text input reads it. The ".frd" form is a
// 16-bit little-endian count and that many 45-byte records, each naming a friend by a length byte
// (1..16) at byte 3 and the name after it; records of another length name nobody, and a cut record ends
// the list. The older ".txt" form names one friend a line (a line ends at a line feed or a carriage
// return): empty lines and lines above 16 bytes are skipped, the blanks around a name are trimmed, and a
// line of blanks names nobody.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t FriendRecordBytes = 45;
inline constexpr size_t FriendNameBytes = 16;

std::vector<std::string> FriendNamesFromFrd(std::string_view bytes);
std::vector<std::string> FriendNamesFromText(std::string_view text);
