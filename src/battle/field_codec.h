#pragma once
// The fields of battle messages in both directions: flags, 16-bit and 32-bit little-endian integers cut
// into bytes and read back, the test that unfolds a received status mask into per-type flags, and the
// battle trace file. Stateless; main thread only.
//
// A field is a byte string cut out of the message by the caller; every byte value, 0 included, is a real
// field byte. Readers look only at the leading bytes they need and ignore the rest.
#include <cstdint>
#include <string>
#include <string_view>

// True when the first byte is 1; any other value gives false. RangeError on an empty field, so the
// per-message guard drops only the message that carried it.
bool BattleReadBool(std::string_view field);

// 2 bytes, low byte first.
std::string BattlePackWord(uint16_t value);
// The unsigned value of the first 2 bytes (low first); 0 for a field shorter than 2 bytes.
uint16_t BattleReadWord(std::string_view field);

// 4 bytes, lowest first. Unsigned values pass through the same bits.
std::string BattlePackInt32(int32_t value);
// The signed value of the first 4 bytes (lowest first); 0 for a field shorter than 4 bytes.
int32_t BattleReadInt32(std::string_view field);

// True when the mask has the bit of that status type set. Types without a bit (0, 15, 17-20 and every
// type above 27) are never set; types 21-26 share the bits of 5, 9, 7, 4, 1 and 8.
bool BattleIsStatusSet(uint32_t statusType, uint16_t mask);

// The name of the battle trace file, in the log folder.
inline constexpr std::string_view BattleTraceFileName = "ab198.txt";
// Appends "<text> <local time>\r\n" to the trace file, creating it when missing, and closes it again so
// the trace survives a crash. The trace records what the battle exchanged, so it is written only while
// the local setting turns it on ([Debug] BattleTrace in setting\Setting.ini); otherwise nothing happens.
// InOutError when the file cannot be created, opened or written.
void BattleDebugLog(std::string_view text);
