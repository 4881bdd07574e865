#pragma once
// The practice server's parties: an invitation (44) goes to the invited player as 46; his answer (45)
// forms the party (42, then 47/1 to everyone, the honour titles 47/4 with it) or tells the inviter of
// the refusal (47/2). One party per leader; the party number is the leader's id cut to 16 bits.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct PracticeRelay {
    std::string message;       // the incoming message, type byte first
    bool toEveryone = false;   // every player in the world
    std::vector<int32_t> ids;  // otherwise these players
};

class PracticeParties {
public:
    // Nothing for a request that is not a party request or cannot be read.
    std::vector<PracticeRelay> Relay(int32_t senderId, std::string_view request);
    // The leader of each invited player's open invitation.
    std::map<int32_t, int32_t> invitedBy;
};
