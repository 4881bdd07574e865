#pragma once
// What the sect windows share: the own character's id and sect, the own sect's directory record, and
// the trimming and padding of the fixed-width texts they show.
#include <cstdint>
#include <string>
#include <string_view>

class Tzor_Faction;

namespace sectwin {
int32_t OwnCharacterId();
// The sect on the own character's directory record (the role's when the directory has none).
uint16_t OwnSectId();
// The own sect's directory record; null when the directory does not hold it.
Tzor_Faction* OwnSectRecord();
// Leading and trailing blanks and control characters off.
std::string_view TrimControls(std::string_view s);
// The text left-justified in a field of `width` bytes (a longer text is kept whole).
std::string PadRight(std::string_view text, size_t width);
// The player's id when the directory knows the name, -1 otherwise.
int32_t PlayerIdOfName(std::string_view name);
}  // namespace sectwin
