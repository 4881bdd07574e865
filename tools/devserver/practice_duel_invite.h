#pragma once
// The practice server's duel invitations. A challenge (155/20 single, 155/23 team, with the challenged
// player's id) goes to that player as 169/33 (single) or 169/35 (team) with the challenger's id. The
// challenged player's answer (155/21 single, 155/24 team: the challenger's id, then 1 yes or 2 no) goes
// to the challenger as 169/34 or 169/36 with the answering player's id and the outcome: 6 the duel
// starts, 1 refused. Only the challenged player answers, and only the invitation he has; a withdrawal
// (155/22, 155/25) drops the challenger's open invitations.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeDuelInvites {
public:
    struct Invitation {
        int32_t challenger = 0;
        bool team = false;
    };
    // Nothing for a message that is not a duel request or cannot be read.
    std::vector<PracticeRelay> Relay(int32_t senderId, std::string_view request);

    // The open invitation of each challenged player.
    std::map<int32_t, Invitation> open;
    // Every answer taken, as the client sent it (type byte first).
    std::vector<std::string> answersRead;
};
