#pragma once
// The practice server's dice: the NPC table at the dice keeper and the team dice of a party.
// Its own readers check what the client sends:
//   [125][1] the keeper's request: the NPC table opens (154 [1]);
//   [126] + (area, stake u16)... the bets: areas 0..25 once each, stakes 1..10,000, their sum within the
//     money; answered with three dice of a seeded generator and the new money (155);
//   [125][2] a party leader's pastime command: the team table opens for the party (154 [3]);
//   [135][1|5] + stake, [135][2|3|4] the team game: the stake (171/4, or 171/10 for a change), the
//     confirmations (171/1), the throws in turn (171/3, the next player's turn 171/8 + 171/6) and the
//     payout (171/5, 171/9): the highest total takes the pot, a tie gives every stake back;
//   [125][0] and [41] leaving (171/2 to the others; the leader's leave ends the game for everyone).
// Every request and answer is logged with its exact bytes (they carry no secret).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeDice {
public:
    struct Answer {
        std::vector<PracticeRelay> relays;  // to the listed players (the sender among them when it is his)
        std::string log;                    // empty: not a dice request
    };
    // The server's money of a player (the shop's ledger).
    using MoneyOf = std::function<uint32_t&(int32_t id)>;

    explicit PracticeDice(MoneyOf moneyOf, uint32_t seed = 2027) : moneyOf_(std::move(moneyOf)), random_(seed) {}

    Answer Request(int32_t id, std::string_view request);
    // Watches the party messages the server sends: 47/1 (a member joined its leader's party).
    void NoteParty(const std::vector<PracticeRelay>& relays);
    // The payout of one area for three dice: the stake times the odds won back with the stake, 0 lost.
    static int64_t AreaPayout(uint8_t area, int32_t stake, const std::array<uint8_t, 3>& dice);

    struct TeamGame {
        int32_t leader = 0;
        std::vector<int32_t> players;  // the leader first
        int32_t stake = 0;
        std::map<int32_t, bool> confirmed;
        std::map<int32_t, int32_t> totals;
        size_t turn = 0;  // index into the throwing order
        std::vector<int32_t> order;
    };
    std::map<int32_t, std::vector<int32_t>> parties;  // leader -> members
    std::map<int32_t, bool> npcTables;                // players at the NPC table
    std::map<int32_t, TeamGame> games;                // by leader

private:
    Answer Bets(int32_t id, std::string_view request);
    Answer Team(int32_t id, std::string_view request);
    Answer Leave(int32_t id, bool teamLeave);
    TeamGame* GameOf(int32_t id);
    uint8_t Die();
    MoneyOf moneyOf_;
    std::mt19937 random_;
};
