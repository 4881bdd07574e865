#pragma once
// The practice server's own readers of the client's mini-game requests: the start and end requests
// ([138][15], [138][19]) and the skill award (110: sequence, kind, value, check byte), which the server
// grants by answering with a system message that names it.
#include <cstdint>
#include <optional>
#include <string>

// A log line for a start or end request read byte for byte; nothing for any other 138 message.
std::optional<std::string> ReadMiniGameRequest(const std::string& message);

struct PracticeSkillAward {
    uint32_t sequence = 0;
    uint8_t kind = 0;   // 1..11
    uint8_t value = 0;
};

// Nothing when the length, the kind or the check byte is wrong.
std::optional<PracticeSkillAward> ReadSkillAward(const std::string& message, uint32_t connectionSeed);
// The log line of an award read, with its bytes.
std::string DescribeSkillAward(const PracticeSkillAward& award, const std::string& message);
// The answer: a system message ([20][3] + text) that the award was granted.
std::string SkillAwardNotice(const PracticeSkillAward& award);
// The text that answer carries.
std::string SkillAwardNoticeText(const PracticeSkillAward& award);
