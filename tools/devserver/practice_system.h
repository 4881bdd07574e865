#pragma once
// The practice server's own reader of the options message (0x24): the type byte and twelve
// (code, state) pairs, codes 7, 6, 3, 4, 8, 10, 11, 12, 13, 14, 15, 16 in that order, each state 1 or 2.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct PracticeSpecialOptions {
    std::array<std::pair<uint8_t, uint8_t>, 12> pairs{};  // (code, state)
};

// Nothing unless the message is exactly the 25 bytes above.
std::optional<PracticeSpecialOptions> ReadSpecialOptions(const std::string& message);
// The server's log line for a 0x24: "special options 07=1 06=1 ..." for a valid list, "special options
// refused" for a 25-byte one that is not, "option value, n bytes" for the other uses of the type.
std::string NoteSpecialOptions(const std::string& message);
