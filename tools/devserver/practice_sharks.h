#pragma once
// The practice server's pet sharks and shark race room, for any number of players. Buying a shark
// ([159][8]) sends the buyer a shark record (172/14). Entering the race room ([159][19]) sends the room
// list (172/23); inside it a player opens a table ([21]: room 1..5, limit 2..5, stake kind 1 money or
// 2 coins, stake within the ceiling and the player's purse), joins one ([25]), marks himself ready
// ([23]), starts the race as host once all are ready ([24]), kicks ([27]), closes ([22]) or leaves
// ([26], [20]). Every change goes to the table's members as the table block (172/29) and to the room as
// the room record (172/25). The server reads what the client sends with its own reader and refuses what
// a real server would (a stake above the purse, a full or running table), whatever the client checked.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"
#include "devserver/practice_shark_race.h"

class PracticeSharks {
public:
    static constexpr int32_t Rooms = 5;
    static constexpr uint32_t Purse = 5'000'000, CoinPurse = 5000;

    struct Table {
        int32_t owner = 0;  // 0: no table
        uint8_t limit = 0, stakeKind = 0;
        uint32_t stake = 0;
        bool running = false;
        std::vector<int32_t> members;  // the host first
        std::set<int32_t> ready;
    };

    // Nothing for a message that is not a shark request or cannot be read.
    std::vector<PracticeRelay> Relay(int32_t senderId, std::string_view request);
    // A player who left the world leaves the room and his table.
    std::vector<PracticeRelay> Gone(int32_t playerId);
    // The running races' messages due by now; a race that ended frees its table.
    std::vector<PracticeRelay> Due(int64_t nowMs);

    // The shark games' reports ([159] 9..11 training, 13..15 feeding) read with the server's own reader:
    // the log line with the exact bytes ("" for another request, "refused" ones say so), and what the
    // server grants: a finished training raises the training value (172/15), a finished feeding game
    // counts the day's games (172/19).
    struct GameReport {
        std::string log;
        std::vector<std::string> replies;
    };
    GameReport ReadGameReport(int32_t senderId, std::string_view request);

    std::array<Table, Rooms + 1> tables{};  // 1..5
    int64_t now = 0;  // the last Due's time: races start from it
    std::set<int32_t> inRoom;
    std::set<int32_t> owners;  // players with a shark
    // Every race request taken, as the client sent it (type byte first), and every one refused.
    std::vector<std::string> requestsRead, refused;
    std::array<PracticeSharkRace, Rooms + 1> races{};
    // The training value and the day's counters by player (what 172/15 and 172/19 carry).
    struct Progress {
        uint16_t training = 0;
        uint8_t trained = 0, played = 0;
        int32_t bombs = 0;  // touched in the running training
        int32_t eaten = 0;  // items eaten in the running feeding game
    };
    std::map<int32_t, Progress> progress;

private:
    std::string RoomRecord(uint16_t room) const;
    std::string TableBlock(uint16_t room) const;
    void TableChanged(uint16_t room, std::vector<PracticeRelay>& out) const;
    void Leave(int32_t player, std::vector<PracticeRelay>& out);
    int32_t TableOf(int32_t player) const;
};

