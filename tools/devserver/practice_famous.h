#pragma once
// The practice server's famous-sect event, read with its own reader of what the client sends. A chat
// line ending in "/famousopen" opens a match (1..10) for the speaker: he gets the open result (50/32,
// result 1, the match, the countdown) and every other player in the world the join view (50/33) with
// the opener in camp 1. From the players of that match:
//   join [49][24][match][camp 1..3]     -> 50/34 to all of the match: result 1 with id and camp; a camp of
//                                          eight answers 2 and a match whose countdown ran out 3 (to him)
//   leave [49][25][match]               -> 50/35 with his id to the others
//   battlefield [49][26][match][u16]    -> 50/36 with 1750 or 1751 to all (the opener only)
//   cancel / start [49][27][match][1|2] -> 50/37 to the others, the match ends (the opener only)
// The war chest: every player starts with 600. A shop purchase [49][28][3][u16 item] of the eight items
// or a hire [49][28][2][u16 58000..58019] within the chest is taken off it; the answer is a chat line
// with what is left (or the refusal). Every request read is logged with its exact bytes, and one
// that is malformed, out of range or from outside its match is refused and sends nothing.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeFamous {
public:
    static constexpr uint16_t CountdownSeconds = 300;
    static constexpr int32_t StartingChest = 600, MaxMatches = 10, PlacesPerCamp = 8;

    struct Outcome {
        std::vector<PracticeRelay> relays;
        std::string log;  // empty when the message was not the event's
    };
    Outcome Chat(int32_t senderId, std::string_view chatRequest, const std::vector<int32_t>& others, int64_t nowMs);
    Outcome Request(int32_t senderId, std::string_view request, int64_t nowMs);

    struct Match {
        int32_t opener = 0;
        int64_t endsAtMs = 0;
        uint16_t battlefield = 1750;
        std::vector<int32_t> audience;  // the opener and those shown the join view
        std::array<std::vector<int32_t>, 3> camps;
    };
    std::map<uint8_t, Match> matches;
    std::map<int32_t, int32_t> chests;      // war chest by player, made on first use
    std::vector<std::string> requestsRead;  // every event request taken, type byte first

private:
    Outcome Join(int32_t sender, Match& m, uint8_t number, std::string_view rest, int64_t nowMs);
    Outcome Spend(int32_t sender, std::string_view request);
};
