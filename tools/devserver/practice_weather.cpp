/*
 * Reads weather commands and lantern requests and builds the matching messages, keeping no state
 * of its own. The readers return nothing for input that does not fit, so a caller can go on to try
 * other handlers; the builders only lay out bytes and check no ranges.
 */
#include "devserver/practice_weather.h"

#include <cstdio>

#include "base/bytes.h"
#include "devserver/practice_interiors.h"

bool HasWeatherDoor(uint16_t from, uint16_t to) {
    return (from == 1000 && to == PracticeSnowMap) || (from == PracticeSnowMap && to == 1000);
}

std::optional<PracticeWeatherCommand> ReadPracticeWeatherCommand(std::string_view request) {
    // The chat line is the text after its last header byte; the command is its tail.
    const size_t at = request.find("/weather");
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view line = request.substr(at);
    if (line == "/weatheron") return PracticeWeatherCommand{true, 0, 0};
    unsigned code = 0, strength = 0;
    char tail = 0;
    // sscanf needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(line);
    // The extra %c catches trailing text: "/weather 3 2" converts two values and passes, while
    // "/weather 3 2x" converts three and is refused.
    if (std::sscanf(text.c_str(), "/weather %u %u%c", &code, &strength, &tail) != 2 || code > 7 || strength > 3)
        return std::nullopt;
    return PracticeWeatherCommand{false, static_cast<uint8_t>(code), static_cast<uint8_t>(strength)};
}

std::string PracticeWeatherMessage(uint8_t code, uint8_t strength) { return {char(188), char(64), char(code), char(strength)}; }

// The braces make a string of these two characters, not a count and a fill character.
std::string PracticeWeatherSwitchMessage() { return {char(184), char(164)}; }

// 1000 in clock units is the fifth double-hour's start: snow falls at 0, 1, 5, 6, 7 and 11.
std::string PracticeSnowHourClock() { return PracticeClockMessage(1000, 1); }

std::optional<PracticeLantern> ReadPracticeLantern(std::string_view request) {
    // The length is exact: 2 header bytes, 4 for the receiver, 2 for the item and 8 for the theme.
    if (request.size() != 16 || static_cast<uint8_t>(request[0]) != 152 || static_cast<uint8_t>(request[1]) != 1)
        return std::nullopt;
    bytes::Cursor c(request, 2);
    PracticeLantern l;
    l.receiver = c.I32();
    l.item = c.U16();
    l.theme = std::string(c.Bytes(8));
    if (c.Overrun() || l.item < 40497 || l.item > 40499 || l.receiver <= 0) return std::nullopt;
    return l;
}

std::string PracticeLanternMessage(const PracticeLantern& lantern, uint16_t map, int32_t sender, int32_t x, int32_t y,
                                   const std::string& senderName) {
    std::string m{char(184), char(1)};
    bytes::PutU16(m, lantern.item);
    bytes::PutU16(m, map);
    bytes::PutI32(m, sender);
    bytes::PutI32(m, x);
    bytes::PutI32(m, y);
    // Cut or padded to exactly 8 bytes, because the sender's name follows with no length or
    // separator and is found by its position.
    std::string wish = lantern.theme.substr(0, 8);
    wish.resize(8, '\0');
    return m + wish + senderName;
}

std::string PracticeWeatherHex(std::string_view message) {
    std::string out;
    char b[4];
    for (const char c : message) {
        // Without the cast to uint8_t, a byte from 0x80 up could be sign-extended and print as
        // eight digits. Weather code 3 at strength 2 reads "BC 40 03 02".
        std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>(static_cast<uint8_t>(c)));
        if (!out.empty()) out += ' ';
        out += b;
    }
    return out;
}
