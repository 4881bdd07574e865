#pragma once
// The practice server's Go and five-in-a-row tables. When the hall starts a table of kind 1 (Go) or 4
// (five in a row) the game begins (184/100 or 184/110 to each seat). It reads the seated players'
// requests itself ([152][80..83] for Go, [152][110..113] for five in a row), relays the moves to both
// seats with the seconds used, judges Go captures and the ko point and five-in-a-row wins with its own
// small rules, and answers resign, draw, abort, time-out and play again. The chat line "/go bot" of a
// player alone at an open Go or five-in-a-row table fills the second seat with the server's own player,
// which agrees to draws and aborts and answers each move at once; the table then starts. Every request
// is logged with its exact bytes.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_hall.h"

class PracticeGo {
public:
    static constexpr uint8_t GoKind = 1, FiveKind = 4;
    static constexpr int32_t BotId = 990001;
    static constexpr int32_t N = 19;

    struct Game {
        uint8_t kind = 0;
        uint8_t table = 0;
        std::array<int32_t, 2> seats{};
        std::array<std::array<uint8_t, N>, N> board{};  // [x][y]: 0, 1 black, 2 white
        uint8_t blackSeat = 0;                          // mode 1: seat 0 plays black
        uint8_t toMove = 0;
        bool over = false;
        std::optional<std::pair<int32_t, int32_t>> ko;
        std::array<uint8_t, 2> pending{};  // a draw (2) or abort (3) asked by the seat
        std::array<bool, 2> again{};
        std::array<int32_t, 2> secondsUsed{};
        std::chrono::steady_clock::time_point turnStart{};
        uint8_t Colour(uint8_t seat) const { return seat == blackSeat ? 1 : 2; }
    };

    // A type-152 message (type byte first) of a player; the hall's own start request (27) begins the
    // game of a table that has just started. Nothing (empty log) for any other message.
    PracticeHall::Answer Request(int32_t senderId, std::string_view message, PracticeHall& hall);
    // "/go bot": the server's player takes the second seat and the table starts.
    PracticeHall::Answer Chat(int32_t senderId, std::string_view chatRequest, PracticeHall& hall);

    // The stones a Go move at (x, y) of the colour captures, empty when none; the board is left as it was.
    static std::vector<std::pair<int32_t, int32_t>> GoCaptures(const Game& g, int32_t x, int32_t y, uint8_t colour);
    // Whether the group at (x, y) has a liberty.
    static bool GoHasLiberty(const std::array<std::array<uint8_t, N>, N>& board, int32_t x, int32_t y);
    // Five or more in a row through (x, y) of that point's colour.
    static bool FiveThrough(const std::array<std::array<uint8_t, N>, N>& board, int32_t x, int32_t y);

    std::map<uint8_t, Game> games;  // by table number
    std::map<int32_t, int32_t> scores;
    std::vector<std::string> log;

private:
    void Begin(PracticeHall::Answer& a, Game& g, uint8_t mode);
    void ToSeats(PracticeHall::Answer& a, const Game& g, const std::string& message);
    void ToSeat(PracticeHall::Answer& a, const Game& g, uint8_t seat, const std::string& message);
    void Move(PracticeHall::Answer& a, Game& g, uint8_t seat, int32_t x, int32_t y);
    void Request(PracticeHall::Answer& a, Game& g, uint8_t seat, uint8_t kind, uint8_t answer);
    void End(PracticeHall::Answer& a, Game& g, std::optional<uint8_t> winner);
    void BotTurn(PracticeHall::Answer& a, Game& g);
    uint16_t SpendTurn(Game& g, uint8_t seat);
};
