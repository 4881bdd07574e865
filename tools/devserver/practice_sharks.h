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

    std::array<Table, Rooms + 1> tables{};  // 1..5
    std::set<int32_t> inRoom;
    std::set<int32_t> owners;  // players with a shark
    // Every race request taken, as the client sent it (type byte first), and every one refused.
    std::vector<std::string> requestsRead, refused;

private:
    std::string RoomRecord(uint16_t room) const;
    std::string TableBlock(uint16_t room) const;
    void TableChanged(uint16_t room, std::vector<PracticeRelay>& out) const;
    void Leave(int32_t player, std::vector<PracticeRelay>& out);
    int32_t TableOf(int32_t player) const;
};

