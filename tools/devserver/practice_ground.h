#pragma once
// The practice server's ground: the pick-up request [15] (item, value, uses, x, y). The first player
// to ask for a lying item gets its confirmation (16, which ends the bag's placeholder) and the item
// itself (119), and every other player hears it is gone (53); a later request for the same item is
// refused (168). A corpse (an odd value) is no one's to take here:
// its refusal (132) names its place. A short request has no answer.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct PracticePickUpAnswer {
    std::vector<std::string> toTaker;  // empty: no answer
    std::string toOthers;  // empty: the others hear nothing
};

class PracticeGround {
public:
    PracticePickUpAnswer PickUp(std::string_view request);

private:
    std::set<std::tuple<uint16_t, uint16_t, uint8_t, uint16_t, uint16_t>> taken_;
};
