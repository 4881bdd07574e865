#pragma once
// The practice server's mahjong table: "/mahjong" seats the speaker at table 1 of the mahjong hall with
// three bots, starts the table's game and plays one scripted hand (type 184, sub-codes 32, 39 and
// 51..65). The client's mahjong requests (type 152) are read here with the server's own reader, logged
// with their exact bytes and checked against the answers the script expects: the flower sent back after
// the own draw of a flower, the pass after a discard the own hand cannot claim, and the ready request.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PracticeMahjong {
public:
    static constexpr uint8_t Table = 1;
    static constexpr uint8_t OwnSeat = 2;
    static constexpr int32_t Bots[3] = {900101, 900102, 900103};

    // The own seat's table as the server played it, after one message of the script: the own hand as
    // sorted two-digit texts, the exposed tiles per view (1 = the own seat), the used discard entries,
    // the scores as shown (minus 60000), the dice, the hand state, the ready flag, and how many
    // requests the client must have sent by then. No table before the table's game starts.
    struct TableState {
        bool table = false;
        std::vector<std::string> hand;
        std::array<std::vector<std::string>, 4> exposed;
        size_t discards = 0;
        std::array<int32_t, 4> scores{}, scoresB{};
        std::array<uint8_t, 3> dice{};
        uint8_t handState = 0;
        bool waitingNextHand = false;
        size_t replies = 0;
    };

    // The messages (type byte first) the chat line pulls; nothing for any other line. "/mahjong" pulls
    // the whole script at once; "/mahjong step" pulls its next message (the script is laid out on the
    // first step), so that a test sees the table after each one.
    std::vector<std::string> Chat(int32_t senderId, std::string_view chatRequest);
    // The whole script for a player: the hall's table list, the game start and the hand; `states`
    // gets the table after each message.
    std::vector<std::string> Script(int32_t ownId);
    std::vector<TableState> states;
    std::vector<std::string> steps;
    size_t stepped = 0;
    // A type-152 mahjong request: the log line with its bytes; empty for any other message.
    std::string Answer(std::string_view request);

    // The replies the script still waits for, in order, and every request read.
    std::vector<std::string> expected;
    std::vector<std::string> read;
    int32_t mismatches = 0;
};
