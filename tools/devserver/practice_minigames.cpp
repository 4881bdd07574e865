/*
 * Reads two kinds of mini-game message and words the log lines and the reply for them. A skill
 * award first goes through ReadSkillAward, which checks length, type, kind and check byte; the
 * resulting record then feeds the description and the notice. No state is kept between calls, so a
 * repeated sequence number is not noticed here.
 */
#include "devserver/practice_minigames.h"

#include <cstdio>
#include <string_view>

#include "base/bytes.h"
#include "devserver/practice_events.h"
#include "platform/codepage.h"

namespace {

// Type, sequence, kind, value and check byte: 8 bytes in all.
constexpr size_t AwardLength = 1 + 4 + 1 + 1 + 1;

std::string Hex(const std::string& bytes) {
    std::string out;
    char cell[4];
    for (unsigned char c : bytes) {
        std::snprintf(cell, sizeof cell, out.empty() ? "%02x" : " %02x", c);
        out += cell;
    }
    return out;
}

}  // namespace

std::optional<std::string> ReadMiniGameRequest(const std::string& message) {
    // Exactly two bytes, so a start or end request with anything appended is not accepted.
    if (message.size() != 2 || static_cast<uint8_t>(message[0]) != 138) return std::nullopt;
    switch (static_cast<uint8_t>(message[1])) {
    case 15: return "mini-game start read: " + Hex(message);
    case 19: return "mini-game end read: " + Hex(message);
    default: return std::nullopt;
    }
}

std::optional<PracticeSkillAward> ReadSkillAward(const std::string& message, uint32_t connectionSeed) {
    if (message.size() != AwardLength) return std::nullopt;
    bytes::Cursor in(message);
    if (in.U8() != 110) return std::nullopt;
    PracticeSkillAward a;
    a.sequence = in.U32();
    a.kind = in.U8();
    a.value = in.U8();
    const uint8_t check = in.U8();
    if (in.Overrun() || a.kind < 1 || a.kind > 11) return std::nullopt;
    // The check byte covers the seven bytes before it and depends on the connection's seed, so the
    // caller must pass the seed of the connection the message came in on.
    if (check != PracticeCheckByte(std::string_view(message).substr(0, AwardLength - 1), connectionSeed))
        return std::nullopt;
    return a;
}

std::string DescribeSkillAward(const PracticeSkillAward& award, const std::string& message) {
    return "skill award read: kind " + std::to_string(award.kind) + " value " + std::to_string(award.value) +
           ", bytes " + Hex(message);
}

std::string SkillAwardNoticeText(const PracticeSkillAward& award) {
    // Kind 3 with value 5 ends the text in "3-5". The conversion to GBK comes last, over the whole
    // text.
    return platform::Utf8ToGbk("练习场记下了小游戏奖励 " + std::to_string(award.kind) + "-" +
                               std::to_string(award.value));
}

std::string SkillAwardNotice(const PracticeSkillAward& award) {
    return std::string{char(20), char(3)} + SkillAwardNoticeText(award);
}
