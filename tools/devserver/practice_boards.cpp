/*
 * Answers a ranking request in three steps: the two-byte message yields a code, the code is mapped
 * to a board kind, and the kind heads a 57 with ten fixed names. A message that fails either of
 * the first two steps gets an empty answer and leaves only the note.
 */
#include "devserver/practice_boards.h"

#include "base/gbk.h"

std::optional<uint8_t> ReadRankingRequest(const std::string& message) {
    if (message.size() != 2 || static_cast<uint8_t>(message[0]) != 86) return std::nullopt;
    return static_cast<uint8_t>(message[1]);
}

std::optional<uint8_t> RankingBoardKind(uint8_t code) {
    // Codes 8, 10, 12, 39, 40 and 41 give kinds 7, 8, 10, 37, 39 and 40, so no code leads to kind
    // 9 or 38.
    if (code >= 2 && code <= 8) return static_cast<uint8_t>(code - 1);
    if (code == 10 || (code >= 12 && code <= 39)) return static_cast<uint8_t>(code - 2);
    if (code == 40 || code == 41) return static_cast<uint8_t>(code - 1);
    return std::nullopt;
}

std::string AnswerRankingRequest(const std::string& message, std::string& note) {
    const std::optional<uint8_t> code = ReadRankingRequest(message);
    if (!code) {
        note = "ranking request (86) malformed, " + std::to_string(message.size()) + " bytes";
        return {};
    }
    const std::optional<uint8_t> kind = RankingBoardKind(*code);
    note = "ranking request (86): code " + std::to_string(*code) +
           (kind ? ", board " + std::to_string(*kind) : std::string(", no board"));
    if (!kind) return {};
    // The hall's ten best, the last of them still without a value; the first value needs 64 bits.
    static const char* const names[] = {"青岚剑客", "白云樵夫", "铁匠老王", "东海渔翁", "南山猎户",
                                        "西域商人", "北地刀客", "江湖郎中", "小书童", "无名氏"};
    std::string out{char(57), static_cast<char>(*kind)};
    int64_t value = 5'000'000'000;
    for (const char* name : names) {
        const std::string n = platform::Utf8ToGbk(name);
        // The length byte counts GBK bytes, not characters, so it must be taken after the
        // conversion.
        out.push_back(static_cast<char>(n.size()));
        out += n;
        // Compares pointers, not text: name is a copy of the array's own pointer.
        const int64_t v = name == names[9] ? 0 : value;
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
        value /= 3;
    }
    return out;
}
