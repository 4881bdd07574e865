/*
 * Keeps one god per player, shows it as a records message and lets the player spend free points on
 * its six effects. Chat hands out the item with the records, while Request reads the client's
 * orders; only the points order changes the god, and it answers with fresh records.
 */
#include "devserver/practice_guardian.h"

#include "base/bytes.h"

namespace {

constexpr int32_t PgEffectCeiling = 69;
constexpr size_t PgRecordBytes = 24;

}  // namespace

std::string PracticeGuardian::Records(int32_t ownId) {
    // The lookup creates a default god for a player not seen before, so the records can be asked
    // for at any time.
    const God& g = gods_[ownId];
    std::string m{static_cast<char>(169), static_cast<char>(186)};
    std::string first(PgRecordBytes, '\0');
    first[0] = static_cast<char>(g.kind);
    first[1] = static_cast<char>(g.level);
    for (size_t i = 0; i < g.effects.size(); ++i) first[2 + i] = static_cast<char>(g.effects[i]);
    first[8] = static_cast<char>(g.experience);
    first[9] = static_cast<char>(g.piety);
    first[10] = static_cast<char>(g.freePoints);
    first[11] = static_cast<char>(g.flowers);
    // The message carries two records of 24 bytes; the second is left all zero.
    return m + first + std::string(PgRecordBytes, '\0');
}

PracticeGuardian::Answer PracticeGuardian::Chat(int32_t ownId, std::string_view line) {
    Answer a;
    if (line.find("/guardian") == std::string_view::npos) return a;
    std::string give(1, static_cast<char>(119));
    bytes::PutU16(give, FirstGodItem);
    bytes::PutU16(give, 0);
    bytes::PutU8(give, 1);
    bytes::PutU8(give, 1);
    a.replies = {give, Records(ownId)};
    a.log = "guardian: the first god's item and records";
    return a;
}

PracticeGuardian::Answer PracticeGuardian::Request(int32_t ownId, std::string_view request) {
    Answer a;
    bytes::Cursor in(request);
    if (in.U8() != 49) return a;
    const uint8_t sub = in.U8();
    if (in.Overrun() || sub < 143 || sub > 147) return a;
    if (sub == 146) {
        a.log = "guardian: end the possession";
        return a;
    }
    // Order 146 has returned by now, since it carries no index; the others name one.
    const uint8_t index = in.U8();
    if (in.Overrun()) return a;
    if (sub != 147) {
        static const char* const asked[] = {"follow", "stop following", "possess"};
        a.log = std::string("guardian: ") + asked[sub - 143] + " " + std::to_string(index);
        return a;
    }
    const std::string_view added = in.Bytes(6);
    if (in.Overrun() || !in.AtEnd() || index != 1) {
        a.log = "guardian: points refused";
        return a;
    }
    God& g = gods_[ownId];
    int32_t spent = 0;
    for (size_t i = 0; i < 6; ++i) {
        const auto n = static_cast<uint8_t>(added[i]);
        // An effect may reach 69 but not pass it: 60 with 10 added gives 70. Setting spent to 1000
        // puts it above a one-byte count of free points, and later amounts only raise it, so the
        // test below refuses the whole request.
        if (g.effects[i] + n > PgEffectCeiling) spent = 1000;
        spent += n;
    }
    std::string line = "guardian: points";
    for (size_t i = 0; i < 6; ++i) line += " " + std::to_string(static_cast<uint8_t>(added[i]));
    if (spent > g.freePoints) {
        a.log = line + " refused";
        return a;
    }
    // Reached only when all six amounts fit, so a refused request changes nothing.
    for (size_t i = 0; i < 6; ++i) g.effects[i] = static_cast<uint8_t>(g.effects[i] + static_cast<uint8_t>(added[i]));
    g.freePoints = static_cast<uint8_t>(g.freePoints - spent);
    a.replies = {Records(ownId)};
    a.log = line;
    return a;
}
