#pragma once
// The practice server's cross-server lobby, for the players who came over to its second port: the games
// they create, the places they take, their camps and confirmations, and a ranking of 1000 entries. The
// requests (class '1': 0x31 and a sub-code) are read by this file's own reader, each logged with its exact
// bytes; the answers are the type-50 lobby messages a battle server sends.
//   0x21 join (game id)   0x22 leave (place)   0x23 camp (camp, place)   0x24 close/open (2/1, place)
//   0x25 expel (id, place)   0x26 mode (byte)   0x27 create (name, 1..16 bytes)   0x28 dissolve
//   0x29 start   0x2C confirm (place)   0x2D withdraw (place)
// Chat "/crossrank" sends the ranking (50/59, 1000 entries), "/crossrecords" three personal records
// (50/68).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeCrossServer {
public:
    struct Place {
        int32_t id = 0;
        uint8_t camp = 1, confirmed = 0, closed = 0;
    };
    struct Game {
        std::string name;
        uint8_t mode = 0;
        std::array<Place, 16> places{};
        int32_t Present() const;
    };
    static constexpr size_t RankEntries = 1000;

    // A player arrives on the second port: the open games (50/57).
    std::vector<PracticeRelay> Arrive(int32_t playerId);
    // A lobby request of a player on the second port; `lobby` are all players there. Nothing for any
    // other message (and for a refused request).
    std::vector<PracticeRelay> Request(int32_t senderId, std::string_view request, const std::vector<int32_t>& lobby);
    std::vector<PracticeRelay> Chat(int32_t senderId, std::string_view chatRequest);

    std::map<int32_t, Game> games;  // by creator id
    std::vector<std::string> log;   // one line per request read: its bytes in hexadecimal and what it did

private:
    std::string Record(int32_t creator) const;
    std::vector<int32_t> Members(const Game& g) const;
    int32_t GameOf(int32_t playerId) const;
};

// The hexadecimal bytes of a request, as the lobby logs them.
std::string PracticeCrossServerBytes(std::string_view request);
