#pragma once
// The practice server's Chinese chess referee for the board-game hall's chess tables. When the hall starts
// a chess table the game starts (184/76 to both seats, seat 0 moving first, then the seats take turns to
// begin). It reads the seats' requests of type 152 with its own reader (60 move, 61 draw offer, 62 draw
// answer, 63 resign or time-out, 65 play again, 66 check report, 190 leave the table), judges every move
// with its own plain rules (practice_chess_rules.h: a move that the pieces allow and that leaves the kings
// apart; taking the king wins), relays the moves (70), keeps the clocks and move counts (75), tells the
// side in check (78) and announces the results (71, 74) and the next game (77). A seat left empty is
// played by the server itself: "/chess bot" (the first seat of an open chess table) seats it, and it
// answers each move with a random legal one and refuses draws.
//
// The chat lines of a seated player at a playing table ("/chess move PIECE FROM TO [CAPTURED]",
// "/chess offer 1|2", "/chess flag 71|72|77|78", "/chess result ID KIND", "/chess clocks S1 M1 S2 M2",
// "/chess times A B C") send the raw messages to the table as they stand, for scripted tests. Every
// message is logged with its exact bytes. Points are side 1's numbering throughout.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_chess_rules.h"
#include "devserver/practice_hall.h"

class PracticeChess {
public:
    static constexpr int32_t BotIdBase = 990000;  // the server's own player at table N is BotIdBase + N

    // A chat message of the speaker: the relays to the speaker's table, or nothing (empty log) for a
    // line that is no chess command.
    PracticeHall::Answer Chat(int32_t senderId, std::string_view chatRequest, PracticeHall& hall);
    // A type-152 message (type byte first) of a player: the referee's answers, or nothing when it is no
    // chess request.
    PracticeHall::Answer Request(int32_t senderId, std::string_view message, PracticeHall& hall);
    // Starts the games of the chess tables the hall has just started and forgets those no longer played;
    // what it sends is added to the answer.
    void Sync(PracticeHall& hall, PracticeHall::Answer& a);

    struct Game {
        uint8_t table = 0;
        std::array<int32_t, 2> seats{};  // seat 0 is side 1 in the first game
        uint8_t firstSeat = 0;           // the seat that plays side 1 in this game
        chessplain::RefPosition position;
        std::array<uint8_t, 90> pieceOn{};  // square -> piece id (1..32), 0 empty
        std::array<uint16_t, 3> used{};     // seconds used by side 1 and 2
        std::array<uint8_t, 3> moves{};
        std::array<int32_t, 2> scores{};
        std::array<bool, 2> again{};
        std::chrono::steady_clock::time_point turnStart{};
        bool over = false;
        int32_t drawAskedBy = 0;
        int32_t games = 0;
    };
    const Game* GameAt(uint8_t table) const;

    std::vector<std::string> log;   // every message relayed by the chat lines, in order
    std::vector<std::string> sent;  // every message the referee sent, in order

private:
    std::map<uint8_t, Game> games_;

    void Send(PracticeHall::Answer& a, std::vector<int32_t> ids, std::string message);
    void StartGame(PracticeHall::Answer& a, Game& g);
    void Move(PracticeHall::Answer& a, Game& g, uint8_t seat, uint8_t piece, uint8_t from, uint8_t to, uint8_t captured);
    void BotTurn(PracticeHall::Answer& a, Game& g);
    void Result(PracticeHall::Answer& a, Game& g, int32_t loser, uint8_t reason);
    void Finish(PracticeHall::Answer& a, Game& g, int32_t winnerSeat);
    bool IsBot(int32_t id) const { return id >= BotIdBase && id <= BotIdBase + 255; }
    int32_t Other(const Game& g, uint8_t seat) const { return g.seats[seat ^ 1u]; }
};
