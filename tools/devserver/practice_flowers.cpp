/*
 * Answers gifts and feature-list choices with a notice that names what was read.
 * AnswerGiftOrChoice picks the reader by type byte, and each reader checks length and fields
 * before it answers. An empty result means the request was not accepted. Nothing is stored between
 * calls.
 */
#include "devserver/practice_flowers.h"

#include <cstdint>

#include "base/bytes.h"
#include "platform/codepage.h"

namespace {

// The notice message the client shows in its message window.
std::string Notice(const std::string& utf8) { return std::string{char(20), char(3)} + platform::Utf8ToGbk(utf8); }

bool FlowerItem(uint16_t item) { return (item >= 40304 && item <= 40306) || (item >= 58509 && item <= 58512); }

std::vector<std::string> Flower(std::string_view request) {
    // Ten bytes are the type, item, a zero u16, the mark, and the receiver: 1 + 2 + 2 + 1 + 4.
    if (request.size() != 10) return {};
    bytes::Cursor c(request, 1);
    const uint16_t item = c.U16(), zero = c.U16();
    const uint8_t mark = c.U8();
    const int32_t receiver = c.I32();
    if (c.Overrun() || !FlowerItem(item) || zero != 0 || mark != 200 || receiver <= 0) return {};
    return {Notice("练习场收到了花 " + std::to_string(item) + "，送给 " + std::to_string(receiver))};
}

std::vector<std::string> Lantern(std::string_view request) {
    if (request.size() != 16) return {};
    // Receiver and item are read from offsets 2 and 6; the eight bytes after them have no part in
    // the answer.
    bytes::Cursor c(request, 2);
    const int32_t receiver = c.I32();
    const uint16_t item = c.U16();
    if (c.Overrun() || item < 40497 || item > 40499 || receiver <= 0) return {};
    return {Notice("练习场收到了天灯 " + std::to_string(item) + "，送给 " + std::to_string(receiver))};
}

// Both bounds are inclusive and count the type and sub-code bytes, so 49/59 is taken from 4 to 40
// bytes.
struct ChoiceRow {
    uint8_t type, sub;
    uint8_t minLength, maxLength;  // whole lengths
};
// The feature lists' requests this server takes as choices.
constexpr ChoiceRow Choices[] = {
    {155, 56, 3, 3}, {49, 50, 3, 3}, {49, 52, 3, 3}, {49, 53, 3, 3},  {49, 54, 5, 5},  {49, 56, 6, 6},
    {49, 59, 4, 40}, {49, 69, 4, 4}, {49, 72, 3, 3}, {49, 116, 6, 6}, {49, 118, 6, 6}, {153, 31, 3, 3},
    {153, 32, 3, 3},
};

std::vector<std::string> Choice(std::string_view request) {
    const auto type = static_cast<uint8_t>(request[0]), sub = static_cast<uint8_t>(request[1]);
    for (const ChoiceRow& row : Choices)
        if (row.type == type && row.sub == sub && request.size() >= row.minLength && request.size() <= row.maxLength)
            return {Notice("练习场记下了选择 " + std::to_string(type) + "/" + std::to_string(sub))};
    return {};
}

}  // namespace

std::vector<std::string> AnswerGiftOrChoice(std::string_view request) {
    // The readers below index the second byte without a test of their own, so this check has to
    // stay first.
    if (request.size() < 2) return {};
    const auto type = static_cast<uint8_t>(request[0]);
    if (type == 128) return Flower(request);
    // A 152 with another sub-code goes on to Choice, which has no row for that type and leaves it
    // unanswered.
    if (type == 152 && static_cast<uint8_t>(request[1]) == 1) return Lantern(request);
    return Choice(request);
}
