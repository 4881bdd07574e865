/*
 * Turns two kinds of client message into log lines and builds the art record message, keeping no
 * state.
 */
#include "devserver/practice_arts_more.h"

#include "base/bytes.h"

std::string ReadInnerShareRequest(std::string_view message) {
    if (message.size() != 2 || bytes::At(message, 0) != 83) return "inner-force share refused: not two bytes";
    const uint8_t share = bytes::At(message, 1);
    // 15 lies in the range but fails on the remainder.
    if (share < 10 || share > 100 || share % 10 != 0)
        return "inner-force share refused: " + std::to_string(share) + " is not 10..100 in tens";
    return "inner-force share " + std::to_string(share);
}

std::string ReadLackingArtsReport(std::string_view message) {
    if (bytes::At(message, 0) != 152 || bytes::At(message, 1) != 181) return {};
    const std::string_view arts = message.size() > 2 ? message.substr(2) : std::string_view{};
    // A report without arts counts as malformed, and so does an odd length, because the loop below
    // takes two bytes at a time.
    if (arts.empty() || arts.size() % 2 != 0) return "lacking-arts report malformed: " + std::to_string(arts.size()) + " bytes";
    std::string line = "lacking-arts report:";
    for (size_t at = 0; at < arts.size(); at += 2) line += " " + std::to_string(bytes::GetU16(arts, at));
    return line;
}

std::string PracticeArtRecord(const std::vector<std::pair<uint16_t, uint16_t>>& entries) {
    // Entries follow at four bytes each without a count; an empty list sends the header alone.
    std::string m{char(184), char(5)};
    for (const auto& [art, level] : entries) {
        bytes::PutU16(m, art);
        bytes::PutU16(m, level);
    }
    return m;
}
