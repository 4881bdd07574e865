#pragma once
// The command panel's share of learning from a master: the fast point-spending state and the
// player-master study state. The learning window reads and clears these; the panel's actions and the
// server's answers set them.
#include <cstdint>

struct CommandLearningFields {
    uint8_t fastSpending = 0;      // the fast point-spending state is on
    uint16_t fastRate = 250;       // points per second in the fast state
    uint32_t fastLearnStart = 0;   // tick of the server's start signal, 0 = none
    uint32_t fastExpiryStart = 0;  // tick the fast state's expiry counts from, 0 = none
    uint32_t masterId = 0;         // the player master's id
    bool invited = false;          // a master invites the player as apprentice
    bool viewingOffer = false;     // apprentice state: viewing the master's offer
    bool studying = false;         // apprentice state: studying with the master
};
