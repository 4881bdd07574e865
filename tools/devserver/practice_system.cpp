/*
 * Checks the full switch list of the options message and puts it into a log line. The reader
 * accepts the list whole or not at all: one code out of order, or one state other than 1 or 2,
 * voids it, and the log line is built from the accepted pairs.
 */
#include "devserver/practice_system.h"

#include <cstdio>

namespace {

constexpr std::array<uint8_t, 12> Codes{7, 6, 3, 4, 8, 10, 11, 12, 13, 14, 15, 16};

}  // namespace

std::optional<PracticeSpecialOptions> ReadSpecialOptions(const std::string& message) {
    if (message.size() != 25 || uint8_t(message[0]) != 0x24) return std::nullopt;
    PracticeSpecialOptions o;
    for (size_t i = 0; i < Codes.size(); ++i) {
        // The size test above keeps these reads in range: the last pair sits at bytes 23 and 24.
        const uint8_t code = uint8_t(message[1 + 2 * i]), state = uint8_t(message[2 + 2 * i]);
        if (code != Codes[i] || (state != 1 && state != 2)) return std::nullopt;
        o.pairs[i] = {code, state};
    }
    return o;
}

std::string NoteSpecialOptions(const std::string& message) {
    // Type 36 also carries single option values and the auction close; only the full switch list is read.
    if (message.size() != 25) return "option value, " + std::to_string(message.size()) + " bytes";
    const auto o = ReadSpecialOptions(message);
    if (!o) return "special options refused";
    std::string line = "special options";
    for (auto [code, state] : o->pairs) {
        char part[16];
        std::snprintf(part, sizeof part, " %02X=%u", unsigned(code), unsigned(state));
        line += part;
    }
    return line;
}
