/*
 * Reads the offline practice choice and answers practice steps from one progress state shared by
 * the whole process. The choice is only described for the log and stored nowhere, while a step
 * changes points, essence and the art's progress and reports the new values.
 */
#include "devserver/practice_arts_offline.h"

#include <cstdio>

#include "base/bytes.h"

namespace {

constexpr uint8_t OffListType = 49, OffChoiceSub = 168, OffPracticeRequest = 99, OffPracticeProgress = 112;

std::string OfflineHex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
        out += b;
    }
    return out;
}

}  // namespace

std::optional<uint16_t> ReadOfflineStudyChoice(const std::string& message) {
    bytes::Cursor c(message);
    if (c.U8() != OffListType || c.U8() != OffChoiceSub) return std::nullopt;
    const uint16_t art = c.U16();
    if (c.Overrun() || c.Remaining() != 0 || art == 0) return std::nullopt;
    return art;
}

std::string DescribeOfflineStudyChoice(const std::string& message) {
    // Type and sub-code alone claim the message, so a choice with a broken body is logged as
    // malformed instead of being passed over.
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != OffListType ||
        static_cast<uint8_t>(message[1]) != OffChoiceSub)
        return {};
    const auto art = ReadOfflineStudyChoice(message);
    if (!art) return "offline practice choice malformed: " + OfflineHex(message);
    return "offline practice choice (49/168): art " + std::to_string(*art) + " bytes " + OfflineHex(message);
}

PracticeProgressState& ThePracticeProgress() {
    static PracticeProgressState state;
    return state;
}

std::string AnswerPracticeStep(const std::string& message) {
    bytes::Cursor c(message);
    if (c.U8() != OffPracticeRequest) return {};
    const uint16_t art = c.U16();
    c.U8();
    c.Skip(5);
    c.U16();
    // This stands before the state is touched, so a malformed step costs nothing.
    if (c.Overrun() || c.Remaining() != 0 || art == 0) return {};
    PracticeProgressState& s = ThePracticeProgress();
    // try_emplace leaves a known art as it is, and the names bind by reference, so the increase
    // below reaches the stored entry.
    auto& [level, proficiency] = s.arts.try_emplace(art, uint16_t{100}, 0).first->second;
    if (s.learningPoints > 0) --s.learningPoints;
    // Essence stops at 0: 7 becomes 2, and 3 becomes 0.
    s.essence = s.essence > 5 ? static_cast<uint16_t>(s.essence - 5) : 0;
    proficiency += 10;
    std::string m(1, static_cast<char>(OffPracticeProgress));
    bytes::PutU16(m, s.learningPoints);
    bytes::PutU16(m, s.essence);
    bytes::PutU16(m, art);
    bytes::PutU16(m, level);
    bytes::PutI32(m, proficiency);
    return m;
}
