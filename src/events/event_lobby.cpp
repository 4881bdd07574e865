/*
 * Decodes lobby game records and answers lookups on the shared lobby state. Camps, games and sect
 * slots are numbered from 1 or 101, so each lookup checks the range before it indexes and reports
 * a miss as -1, 0, null or an empty string.
 */
#include "events/event_lobby.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

// A length byte and its text inside a field of `width` bytes: a length beyond the field is held to it.
std::string ShortText(std::string_view field) {
    // Without this the size minus one below would wrap around.
    if (field.empty()) return {};
    // A 16-byte field holds at most 15 characters, so a length byte of 200 gives 15.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(field[0]), field.size() - 1);
    return std::string(field.substr(1, n));
}

}  // namespace

int32_t FamousMatch::FreePlace(int32_t camp) const {
    if (camp < 1 || camp > Camps) return -1;
    const auto& places = camps[static_cast<size_t>(camp - 1)];
    for (int32_t k = 0; k < PlacesPerCamp; ++k)
        if (places[static_cast<size_t>(k)].id == 0) return k;
    return -1;
}

LobbyGame LobbyGame::Read(std::string_view record) {
    std::string whole(record.substr(0, RecordBytes));
    // Padding keeps every fixed offset below in range: the last place starts at 146 and ends at
    // byte 152.
    whole.resize(RecordBytes, '\0');
    LobbyGame g;
    g.mark = static_cast<uint8_t>(whole[0]);
    g.statusRule = static_cast<uint8_t>(whole[1]);
    g.creatorId = bytes::GetI32(whole, 2);
    g.serverName = ShortText(std::string_view(whole).substr(6, 16));
    g.gameName = ShortText(std::string_view(whole).substr(22, 17));
    g.playerCount = static_cast<uint8_t>(whole[39]);
    g.maxPlayers = static_cast<uint8_t>(whole[40]);
    for (size_t k = 0; k < Places; ++k) {
        const size_t at = 41 + 7 * k;
        g.places[k] = {bytes::GetI32(whole, at), static_cast<uint8_t>(whole[at + 4]), static_cast<uint8_t>(whole[at + 5]),
                       static_cast<uint8_t>(whole[at + 6])};
    }
    return g;
}

LobbyGame* EventLobby::OwnGame() {
    if (ownGame < 1 || ownGame > GameCount) return nullptr;
    return &games[ownGame];
}

int32_t EventLobby::FindGame(int32_t creatorId) const {
    // Starts at 1 because the unused entry 0 has creator 0 and would match a search for a free
    // record.
    for (int32_t n = 1; n <= GameCount; ++n)
        if (games[static_cast<size_t>(n)].creatorId == creatorId) return n;
    return 0;
}

std::string EventLobby::ServerSectName(int32_t server, int32_t sect) const {
    const auto it = serverSectNames.find(server);
    // Slot 101 maps to index 0 and 139 to 38; 140 gives an empty name.
    if (it == serverSectNames.end() || sect < SectSlotFirst || sect >= SectSlotFirst + SectSlots) return {};
    return it->second[static_cast<size_t>(sect - SectSlotFirst)];
}

EventLobby& TheEventLobby() {
    static EventLobby lobby;
    return lobby;
}

