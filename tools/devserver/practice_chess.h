#pragma once
// The practice server's chess relay: a Chinese chess game between the players seated at a playing hall
// table. Chat lines of a seated player ("/chess move PIECE FROM TO [CAPTURED]", "/chess offer 1|2",
// "/chess flag 71|72|77|78", "/chess result ID KIND", "/chess clocks S1 STATE1 S2 STATE2",
// "/chess times A B C") are read here with the server's own reader and relayed to the table as type 184
// (sub-codes 70..78), each message logged with its exact bytes. Points are the first side's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_hall.h"

class PracticeChess {
public:
    // A chat message of the speaker: the relays to the speaker's table, or nothing (empty log) for a
    // line that is no chess command.
    PracticeHall::Answer Chat(int32_t senderId, std::string_view chatRequest, const PracticeHall& hall);

    std::vector<std::string> log;  // every relayed message's exact bytes, in order
};
