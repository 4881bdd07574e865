#pragma once
// The practice server's mahjong tables. A player who opens a mahjong table in the hall gets three seats
// filled by the server; "/mahjong [seed]" seats the speaker at table 1 with the three at once and starts
// the game. The player is seat 1 and deals; the wall is shuffled from the seed. The server's seats draw
// and discard their drawn tile; after each of their discards the server waits for the player's answer
// (a pass, a pung, a kong, a chow or a win) and asks for it (65) after a few seconds. The player's
// requests (type 152, actions 41..53) are read with the server's own reader, checked against the hand
// the server dealt and logged with their exact bytes; a win is checked and answered with the result.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class PracticeHall;

class PracticeMahjong {
public:
    static constexpr uint8_t Kind = 3;  // the hall's game kind of the mahjong tables
    static constexpr uint8_t Table = 1;
    static constexpr int32_t Bots[3] = {900101, 900102, 900103};
    static constexpr int64_t ClaimWaitMs = 6000;

    struct Answer {
        std::vector<std::string> replies;  // to the player, type byte first
        std::string log;                   // empty: not a mahjong request
    };

    // "/mahjong [seed]": the table list and the game start for the speaker.
    Answer Chat(int32_t senderId, std::string_view chatRequest);
    // A type-152 message of the player; `hall` is looked at for the player's own mahjong table, whose
    // empty seats the server fills when the player opens it.
    Answer Request(int32_t senderId, std::string_view message, PracticeHall& hall, int64_t nowMs);
    // The pass request of a claim the player left waiting.
    std::vector<std::pair<int32_t, std::string>> Due(int64_t nowMs);

    enum class Wait : uint8_t { Start, Own, Claim, Result, Over };
    struct Meld {
        uint8_t kind = 0, tile = 0;  // 2 pung, 3 chow (lowest), 4 exposed kong, 5 concealed kong
    };
    struct Game {
        uint32_t seed = 1;
        std::vector<uint8_t> wall;
        std::array<std::vector<uint8_t>, 4> hands;  // by seat 1..4 at 0..3, sorted
        std::vector<Meld> melds;                    // the player's
        std::vector<uint8_t> flowers;               // the player's
        Wait wait = Wait::Start;
        uint8_t discarder = 0, discard = 0;
        int64_t claimSince = 0;
        bool asked = false;
        int32_t hands_played = 0;
        std::array<int32_t, 4> scores{};
    };
    std::map<int32_t, Game> games;
    std::vector<std::string> read;  // every request read, exact bytes
    int32_t refused = 0;            // requests the hand did not allow
    std::vector<std::string> refusals;  // their log lines

private:
    void Deal(int32_t id, Game& g, std::vector<std::string>& out);
    void BotTurns(int32_t id, Game& g, uint8_t seat, std::vector<std::string>& out);
    void PlayerDraws(Game& g, std::vector<std::string>& out);
    uint8_t Draw(Game& g);
    void Result(int32_t id, Game& g, uint8_t winner, uint8_t tai, const std::vector<uint8_t>& fans,
                std::vector<std::string>& out);
};

// Whether the tiles split into sets and one pair (the server's own count of a winning hand).
bool PracticeMahjongWins(std::vector<uint8_t> tiles);
