/*
 * Tells whether a door joins two maps, words the log line of an abort request and builds a
 * question message, all without keeping state.
 */
#include "devserver/practice_arena.h"

#include <utility>

#include "base/bytes.h"

bool HasArenaDoor(uint16_t from, uint16_t to) {
    // A pair works one way only, so each passage is listed twice; 1000 to 17012 has no pair and is
    // refused.
    static constexpr std::pair<uint16_t, uint16_t> ArenaDoors[] = {
        {1000, 17011}, {17011, 1000}, {17011, 17012}, {17012, 17011}};
    for (auto [a, b] : ArenaDoors)
        if (a == from && b == to) return true;
    return false;
}

std::string AbortRequestLogLine(const std::string& request) {
    if (request.size() != 2) return {};
    const auto type = static_cast<uint8_t>(request[0]), sub = static_cast<uint8_t>(request[1]);
    if (type == 152 && sub == 6) return "abort: the game pointer's command is dropped (152/6)";
    if (type == 160 && sub == 25) return "abort: the stall and work windows close (160/25)";
    return {};
}

std::string PracticeQuestionMessage(uint16_t number, bool doubled, const std::string& text) {
    std::string m{char(189), char(66)};
    bytes::PutU16(m, number);
    m.push_back(doubled ? 1 : 0);
    return m + text;
}
