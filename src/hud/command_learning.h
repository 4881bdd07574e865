#pragma once
// The command panel's share of learning from a master: the fast state's start signal and the
// player-master study state. The learning window reads and clears these; the panel's actions and the
// server's answers set them.
#include <cstdint>

struct CommandLearningFields {
    uint32_t fastLearnStart = 0;   // tick of the server's start signal, 0 = none
    uint32_t masterId = 0;         // the player master's id
    bool invited = false;          // a master invites the player as apprentice
    bool viewingOffer = false;     // apprentice state: viewing the master's offer
    bool studying = false;         // apprentice state: studying with the master
    uint32_t coPracticePartner = 0;  // the player asked to practise art 2501 together
};
