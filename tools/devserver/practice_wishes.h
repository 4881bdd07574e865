#pragma once
// The practice server's wish lanterns: 36 lanterns, each holding at most one wish, and one wish a day
// for each player. It reads the client's wish requests itself ([158][63] lantern, [158][62] lantern and
// text) and answers with the type-188 lantern messages: 77 (the lanterns are there), 75 (the wishes
// hung so far), 76 (the lantern offered for a new wish) and 74 (a wish hung, told to everyone).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/practice_party.h"

class PracticeWishes {
public:
    static constexpr int32_t LanternCount = 36;
    struct Wish {
        int32_t wisher = 0;
        std::string text;
    };
    struct Outcome {
        std::vector<PracticeRelay> relays;
        std::string log;  // empty when the request was not a wish request
    };
    // What a player entering the world is told: the lanterns, then the wishes already hung.
    std::vector<std::string> Greeting() const;
    // A wish request of the player on day `day` (any day count: a new day allows a new wish). A request
    // it cannot read, a lantern outside 1..36 or already holding a wish, a second wish the same day, an
    // empty or over-long text, or a text for a lantern other than the one offered is refused with a
    // notice and logged with its exact bytes.
    Outcome Relay(int32_t sender, std::string_view request, int64_t day);

    std::map<int32_t, Wish> lanterns;             // lantern number -> its wish
    std::map<int32_t, int64_t> lastWishDay;       // player -> the day of the player's last wish
    std::map<int32_t, uint8_t> offered;           // player -> the lantern offered to the player
    static constexpr size_t MaxWishBytes = 100;
};

// The day count of the server's local calendar today.
int64_t PracticeWishDay();
