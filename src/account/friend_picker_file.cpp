#include "account/friend_picker_file.h"

#include <cstdint>

std::vector<std::string> FriendNamesFromFrd(std::string_view bytes) {
    std::vector<std::string> names;
    if (bytes.size() < 2) return names;
    const size_t count = static_cast<uint8_t>(bytes[0]) | static_cast<size_t>(static_cast<uint8_t>(bytes[1])) << 8;
    for (size_t i = 0, at = 2; i < count && bytes.size() - at >= FriendRecordBytes; ++i, at += FriendRecordBytes) {
        const std::string_view record = bytes.substr(at, FriendRecordBytes);
        const auto length = static_cast<uint8_t>(record[3]);
        if (length >= 1 && length <= FriendNameBytes) names.emplace_back(record.substr(4, length));
    }
    return names;
}

std::vector<std::string> FriendNamesFromText(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        // A line ends at a line feed or a carriage return; the empty line between the two of a CR LF
        // pair is skipped like any other.
        const size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.size() > FriendNameBytes) continue;
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        // A line of blanks names nobody: the picker would offer an empty row.
        if (!line.empty()) names.emplace_back(line);
    }
    return names;
}
