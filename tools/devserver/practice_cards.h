#pragma once
// The practice server's card table of the board-game hall (kind 6): once a player has opened a card
// table, the server's own players take its empty seats (184/37 to the opener); when the player starts
// it, the server deals a seeded deck, plays its
// seats with small rules of its own, judges the player's plays and pass with its own reader of the
// table requests (type 152: 189 wash and deal shown, 190 play, pass, leave and play seen, 191 again or
// over, 192 emote) and answers with the card table's messages of type 184 (199..206), one step for
// every play the player has seen, then the result sheet and, on again, the next deal.
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_hall.h"
#include "devserver/practice_party.h"

class PracticeCards {
public:
    static constexpr uint8_t Kind = 6;
    static constexpr uint8_t ChessMjKind = 5;
    // The server's own players: ids far above the practice characters'.
    static constexpr int32_t FirstSeatId = 880001;
    static constexpr int32_t TurnSeconds = 20;

    struct Answer {
        std::vector<PracticeRelay> relays;
        std::string log;  // empty: not a card table request
    };

    // Every type-152 message after the hall has read it: a card table the hall has opened (its empty seats
    // filled), one it has started (the game begins), and the table's own requests.
    Answer Request(int32_t senderId, std::string_view message, PracticeHall& hall);

    // A card's play value (3 lowest 1 .. 2 highest 13) and suit, by the server's own reckoning.
    static int32_t ValueOf(uint8_t code);
    static int32_t SuitOf(uint8_t code);
    struct Combo {
        uint8_t type = 0, value = 0, suit = 0;
    };
    // The combination of 1, 2 or 5 cards; type 0 when none.
    static Combo Judge(const std::vector<uint8_t>& codes);
    static bool Beats(const Combo& play, const Combo& table);

    struct Game {
        int32_t human = 0;
        uint8_t table = 0;
        std::array<int32_t, 4> seats{};
        std::array<std::vector<uint8_t>, 4> hands;
        std::array<int32_t, 4> chips{};
        int32_t stake = 100;
        int32_t turnSeconds = TurnSeconds;
        uint8_t chipKind = 1;
        int32_t deals = 0;
        int32_t turn = 0;
        int32_t leader = -1;  // seat index of the combination on the table
        Combo onTable;
        bool waitingSeen = false;
        int32_t lastPlayer = -1;
        enum Phase : uint8_t { Washing, Dealt, Playing, Results, Over } phase = Washing;
    };
    std::map<int32_t, Game> games;  // by the player's id
    std::vector<std::string> log;

    // Chess-piece mahjong: whether five tiles are a triple ({1,2,3}, {8,9,10}, {4,5,6}, {11,12,13} or three
    // equal soldiers) and a pair (two equal tiles or the two kings), by the server's own reckoning.
    static bool ChessMjWins(std::vector<uint8_t> tiles);
    struct MjGame {
        int32_t human = 0;
        uint8_t table = 0;
        std::array<int32_t, 4> seats{};
        std::array<std::vector<uint8_t>, 4> hands;
        std::vector<uint8_t> wall;
        std::array<int32_t, 4> chips{};
        int32_t stake = 100;
        uint8_t chipKind = 1;
        int32_t turnSeconds = 10;
        int32_t deals = 0;
        int32_t turn = 0;
        uint8_t lastDiscard = 0;
        int32_t discarder = -1;
        bool drewFromWall = false;
        bool waitingAnswer = false;  // a discard the player still answers (06 or a claim)
        enum Phase : uint8_t { Washing, Playing, Results } phase = Washing;
    };
    std::map<int32_t, MjGame> mjGames;  // by the player's id

private:
    void Begin(Answer& a, Game& g);
    void Deal(Answer& a, Game& g);
    void NextTurn(Answer& a, Game& g);
    void Show(Answer& a, Game& g, int32_t seat, const Combo& c, const std::vector<uint8_t>& codes);
    void Finish(Answer& a, Game& g, int32_t winner);
    void To(Answer& a, const Game& g, std::string message);
    void To(Answer& a, const MjGame& g, std::string message);
    Answer MjRequest(int32_t senderId, uint8_t sub, std::string_view rest);
    void MjBegin(Answer& a, MjGame& g);
    void MjDeal(Answer& a, MjGame& g);
    void MjTurn(Answer& a, MjGame& g);
    void MjDiscard(Answer& a, MjGame& g, int32_t seat, uint8_t tile);
    void MjFinish(Answer& a, MjGame& g, int32_t winner, int32_t discarder);
};
