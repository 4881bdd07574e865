/*
 * Turns two chat commands into ready-made messages and puts one kind of item request into words
 * for the log. AnswerPracticeLooks cuts the command out of the chat line, checks its numbers and
 * sorts the built messages by who is to receive them. ReadPracticeItemAction only reads and
 * describes. Nothing is kept between calls; the caller does the sending and supplies the online
 * check.
 */
#include "devserver/practice_looks.h"

#include <cstdio>

#include "base/bytes.h"

namespace {

constexpr uint16_t LooksCloth = 11001;
constexpr uint8_t LooksClothUses = 50;

}  // namespace

std::string PracticeActionCodeMessage(uint8_t subCode, int32_t id, uint8_t code) {
    std::string m{char(169), char(subCode)};
    bytes::PutI32(m, id);
    m.push_back(char(code));
    return m;
}

std::string PracticePortableStockMessage(uint16_t item, uint16_t value, uint16_t count, uint8_t uses) {
    std::string m{char(189), char(41)};
    bytes::PutU16(m, item);
    bytes::PutU16(m, value);
    bytes::PutU16(m, count);
    m.push_back(char(uses));
    return m;
}

std::optional<PracticeLooksAnswer> AnswerPracticeLooks(int32_t speakerId, std::string_view chatRequest) {
    // The chat line is the text after its last header byte; the command is its tail.
    const size_t at = chatRequest.find('/');
    if (at == std::string_view::npos) return std::nullopt;
    // The copy gives sscanf a terminated string, which a string_view does not promise.
    const std::string line(chatRequest.substr(at));
    unsigned a = 0, b = 0, c = 0;
    char tail = 0;
    PracticeLooksAnswer answer;
    // The trailing %c catches leftovers: "/actions 1 2 3" converts three values and passes,
    // "/actions 1 2 3x" converts four and falls through. The bounds keep the casts to one byte
    // lossless.
    if (std::sscanf(line.c_str(), "/actions %u %u %u%c", &a, &b, &c, &tail) == 3 && a < 256 && b < 256 && c < 256) {
        answer.toEveryone = {PracticeActionCodeMessage(109, speakerId, uint8_t(a)),
                             PracticeActionCodeMessage(187, speakerId, uint8_t(b)),
                             PracticeActionCodeMessage(188, speakerId, uint8_t(c))};
        answer.log = "action codes " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " sent";
        return answer;
    }
    unsigned count = 0;
    if (std::sscanf(line.c_str(), "/stallstock %u%c", &count, &tail) == 1 && count >= 1 && count <= 65535) {
        answer.toSpeaker = {PracticePortableStockMessage(LooksCloth, 0, uint16_t(count), LooksClothUses)};
        answer.log = "portable stall stock: " + std::to_string(count) + " cloth put in";
        return answer;
    }
    return std::nullopt;
}

std::optional<std::string> ReadPracticeItemAction(std::string_view request, const std::function<bool(int32_t id)>& online) {
    bytes::Cursor in(request);
    if (in.U8() != 152 || in.U8() != 150) return std::nullopt;
    const std::string logged = bytes::Hex(request);
    // The same request carries other item uses (sub-code, 0, uses); only 11 and 18 act on a character.
    const uint8_t sub = in.U8();
    if (sub != 11 && sub != 18) return std::nullopt;
    const uint8_t zero = in.U8();
    in.U8();  // the item's byte
    const int32_t id = in.I32();
    // The layout is checked before the online lookup, so the callback is not asked about an id
    // from a cut-short request.
    if (in.Overrun() || !in.AtEnd() || zero != 0) return "item action malformed: " + logged;
    if (!online(id)) return "item action refused (not online): " + logged;
    return "item action on " + std::to_string(id) + ": " + logged;
}
