#pragma once
// The practice server's character looks: "/actions A B C" shows the speaker with action codes A, B and C
// to every player in the world (169 sub-codes 109, 187 and 188: the speaker's id and its code), and
// "/stallstock N" puts N more cloth into the speaker's portable stall stock (189/41, one 7-byte entry:
// item, value, count, uses), so that repeated lines run the stock up to its cap.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PracticeLooksAnswer {
    std::string log;  // empty: not a command of these
    std::vector<std::string> toEveryone, toSpeaker;
};

// Nothing for a chat line that is none of the commands or whose numbers are out of range (codes 0..255,
// counts 1..65535).
std::optional<PracticeLooksAnswer> AnswerPracticeLooks(int32_t speakerId, std::string_view chatRequest);

// The messages themselves.
std::string PracticeActionCodeMessage(uint8_t subCode, int32_t id, uint8_t code);
std::string PracticePortableStockMessage(uint16_t item, uint16_t value, uint16_t count, uint8_t uses);

// 152/150, the pointer's item action on another character: sub-code (11 or 18), 0, the item's byte, the
// character's id (4). The log line with the exact bytes, refused when the character is not online or the
// layout is wrong; nothing for another request (other sub-codes are other item uses). The effect itself is the server's own and is not played.
std::optional<std::string> ReadPracticeItemAction(std::string_view request, const std::function<bool(int32_t id)>& online);
