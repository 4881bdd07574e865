/*
 * Builds the messages by which players see each other: an emote, a newly named team and a figure
 * standing in view. The functions keep no state here and leave delivery to the caller.
 */
#include "devserver/practice_emotes.h"

#include "base/bytes.h"
#include "devserver/practice_chat.h"
#include "devserver/practice_scene.h"
#include "devserver/practice_walkers.h"

namespace {
// The client's emote numbers run 0..25; anything above is no emote.
constexpr uint8_t PemLastEmote = 27;
constexpr size_t PemTeamNameBytes = 20;
}  // namespace

std::vector<PracticeRelay> RelayPracticeEmote(int32_t senderId, std::string_view request, std::vector<int32_t> others) {
    bytes::Cursor c(request);
    if (c.U8() != 17) return {};
    // The target is passed on as sent, without checking that such a player exists.
    const int32_t target = c.I32();
    const uint8_t emote = c.U8();
    if (c.Overrun() || emote > PemLastEmote || others.empty()) return {};
    std::string shown(1, char(19));
    bytes::PutI32(shown, senderId);
    bytes::PutI32(shown, target);
    shown.push_back(static_cast<char>(emote));
    return {{shown, false, std::move(others)}};
}

std::vector<PracticeRelay> FormPracticeTeam(int32_t senderId, std::string_view request) {
    if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 38 || senderId <= 0) return {};
    std::string formed(1, char(42));
    bytes::PutI32(formed, senderId);
    // The team number is the low 16 bits of the leader's id: 100040001 gives 32065.
    bytes::PutU16(formed, static_cast<uint16_t>(senderId));
    // A longer name is cut to its first 20 bytes rather than refused.
    formed += request.substr(1, PemTeamNameBytes);
    return {{formed, true, {}}};
}

std::string PracticePlayerInView(int32_t id, uint16_t map, uint16_t x, uint16_t y) {
    std::string m(1, char(48));
    bytes::PutI32(m, id);
    bytes::PutU16(m, map);
    // The figure comes from the shared practice role and not from the id, whereas the name is
    // looked up by id.
    const auto figure = static_cast<uint8_t>(ThePracticeRole().attrs.at(231));
    return m + ViewEntryBytes(x, y, 4, PracticeCharacterName(id), figure, PracticeWalkers::SpeedLevel);
}
