#pragma once
// The practice server's repair between two players. A craftsman asks to repair another player's items
// (160/11 with the owner's id, then the pick tool's item, value and uses); both get 189/11 with the
// craftsman's id, and the craftsman is asked for the genuine-client answer (189/38); a craftsman who
// picked himself gets 189/11 alone and repairs his own item. The genuine-client answer's first nine
// bytes must be [Codes] ClientMark of the shared setting\Setting.ini (the answer is judged, never
// logged). Then, from either side of that repair only: the item to repair (160/12) → 189/12, a crystal
// in or out (160/13, 160/14) → 189/15, a given item in or out (160/15) → 189/13 or 189/14, the price
// (160/16) → 189/16, all to both; a decision (160/17: 1 agree, 2 cancel) → 189/17 with the deciding
// player's id, an agreement to the other side, a cancel to both, which ends the repair. Requests from
// outside a repair, malformed or out of range are refused and logged with their exact bytes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeRepair {
public:
    struct Outcome {
        std::vector<PracticeRelay> relays;
        std::string log;  // empty when the message was not the repair's
    };
    Outcome Relay(int32_t senderId, std::string_view request);

    struct Repair {
        int32_t craftsman = 0, owner = 0;
    };
    // The open repair of each player (both sides point to the same pair).
    std::map<int32_t, Repair> open;
    // The genuine-client verdict of each craftsman asked: true when the answer matched.
    std::map<int32_t, bool> genuine;
    // Every request taken, as the client sent it (type byte first).
    std::vector<std::string> requestsRead;
};
