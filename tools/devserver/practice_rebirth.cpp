/*
 * Answers the pill, attribute and stunt-point messages against one shared character state.
 * AnswerRebirthRequest looks at the first byte, has the form of the message checked, then judges
 * the values, and changes the state before it builds the replies, so they carry the new numbers. A
 * message that is none of these comes back with an empty log and no replies.
 */
#include "devserver/practice_rebirth.h"

#include <numeric>

#include "base/bytes.h"

namespace {

constexpr uint8_t UseItemType = 11, SettingType = 141, ListType = 49, StuntSub = 30, ResultType = 176,
                  AttributeListType = 123;
constexpr uint16_t StuntCost = 16300;

std::string AttributeEntry(uint8_t code, int64_t value) {
    std::string e{static_cast<char>(code), '\0'};
    bytes::PutI32(e, static_cast<int32_t>(value));
    return e;
}

std::string Values(const std::array<uint8_t, 7>& v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
    return out;
}

}  // namespace

// One state for the whole process, made on the first call; what one request changes is seen by the
// next, whoever sends it.
PracticeRebirthState& ThePracticeRebirth() {
    static PracticeRebirthState state;
    return state;
}

std::optional<AttributeSettingRequest> ReadAttributeSetting(const std::string& message) {
    bytes::Cursor c(message);
    if (c.U8() != SettingType || c.Overrun()) return std::nullopt;
    AttributeSettingRequest r;
    for (uint8_t& v : r.values) v = c.U8();
    // The seven reads are checked once, after the loop: a shorter message gives nothing, eight
    // bytes in all leave kindMarker empty, nine fill it.
    if (c.Overrun()) return std::nullopt;
    if (c.Remaining() == 1) r.kindMarker = c.U8();
    if (c.Remaining() != 0) return std::nullopt;
    return r;
}

std::optional<uint8_t> ReadStuntPointRequest(const std::string& message) {
    bytes::Cursor c(message);
    if (c.U8() != ListType || c.U8() != StuntSub) return std::nullopt;
    const uint8_t stunt = c.U8();
    if (c.Overrun() || c.Remaining() != 0 || stunt < 1 || stunt > 5) return std::nullopt;
    return stunt;
}

PracticeRebirthAnswer AnswerRebirthRequest(const std::string& message) {
    PracticeRebirthState& s = ThePracticeRebirth();
    PracticeRebirthAnswer a;
    const auto type = message.empty() ? 0 : static_cast<uint8_t>(message[0]);
    if (type == UseItemType) {
        bytes::Cursor c(message);
        c.U8();
        if (c.U16() != PracticeRebirthPill || c.Overrun()) return a;
        a.log = "rebirth pill used: the attribute window opens with " + Values(s.attributes);
        // Braces make this a two-character string, 176 and 1; parentheses would read the pair as a
        // count and a character.
        std::string open{static_cast<char>(ResultType), 1};
        for (uint8_t v : s.attributes) open.push_back(static_cast<char>(v));
        a.replies.push_back(open);
        return a;
    }
    if (type == SettingType) {
        const auto request = ReadAttributeSetting(message);
        const auto sum = [](const std::array<uint8_t, 7>& v) { return std::accumulate(v.begin(), v.end(), 0); };
        // The request is tested first, so an empty one is not dereferenced. The sums are int and
        // cannot wrap: the starting 20s give 140, so 26 and 14 in place of two of them pass, 27
        // and 14 (141) do not.
        bool ok = request && !request->kindMarker && sum(request->values) == sum(s.attributes);
        if (ok)
            for (uint8_t v : request->values) ok = ok && v >= 1 && v <= 100;
        if (!ok) {
            a.log = "attribute setting refused";
            a.replies.push_back(std::string{static_cast<char>(ResultType), 2, 2});
            return a;
        }
        s.attributes = request->values;
        a.log = "attribute setting accepted: " + Values(s.attributes);
        std::string list(1, static_cast<char>(AttributeListType));
        for (size_t i = 0; i < s.attributes.size(); ++i) list += AttributeEntry(static_cast<uint8_t>(30 + i), s.attributes[i]);
        a.replies.push_back(list);
        a.replies.push_back(std::string{static_cast<char>(ResultType), 2, 3});
        return a;
    }
    if (const auto stunt = ReadStuntPointRequest(message)) {
        uint8_t& points = s.stunts[static_cast<size_t>(*stunt - 1)];
        // Checked before anything is taken, so the subtraction cannot go below zero: 40000 pays
        // twice, leaving 23700 and then 7400, and a third point is refused. A refusal is logged
        // but sends nothing.
        if (s.learningPoints < StuntCost || points >= 80) {
            a.log = "stunt point " + std::to_string(*stunt) + " refused";
            return a;
        }
        s.learningPoints = static_cast<uint16_t>(s.learningPoints - StuntCost);
        ++points;
        a.log = "stunt point " + std::to_string(*stunt) + " now " + std::to_string(points);
        a.replies.push_back(std::string(1, static_cast<char>(AttributeListType)) + AttributeEntry(40, s.learningPoints));
        return a;
    }
    return a;
}
