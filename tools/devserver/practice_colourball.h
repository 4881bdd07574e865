#pragma once
// The practice server's colour-ball card exchange between two players, read with its own readers of what
// the clients send:
//  - the chat command "/colourball <id>": the speaker asks the online player <id> to exchange cards; that
//    player gets 151/15 with the asker's id. An id that is not online, or the speaker's own, is refused
//    with a log line only;
//  - 162/5 asker id (4), answer (1 agree, 2 refuse): the answer to a pending request goes back to the
//    asker as 151/16 (answerer id, answer). Without a pending request from that asker, or malformed, it
//    is logged and dropped;
//  - the card itself (162/1) and the trade that follows are practice_colour_ball_cards.h's.
// Every request's exact bytes go to the log.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeColourBall {
public:
    struct Outcome {
        std::string log;  // empty: not a colour-ball request
        std::vector<PracticeRelay> relays;
    };
    using Online = std::function<bool(int32_t id)>;

    Outcome Chat(int32_t speaker, std::string_view line, const Online& online);
    Outcome Request(int32_t ownId, std::string_view request);

    std::map<int32_t, int32_t> pending;  // asked player -> asker
};
