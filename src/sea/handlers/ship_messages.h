#pragma once
// Message 186, the ships: who is afloat in view and where they sail, boarding, sinking, shots and hulls,
// invitations aboard, the shipyard's money results and the server's probe. The shipyard, construction
// and ship-control sub-codes belong to their windows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The stage's automatic work when the ship sets out: kind 4 is work at sea, which goes on from the deck
// with the pointer of the tool it used, starting the next automatic cycle.
struct SavedShipActivity {
    uint8_t kind = 0;
    uint16_t tool = 0;
    std::function<void()> startToolCycle;
};

void HandleShipMessage(const std::string& body, const SavedShipActivity& saved = {});

// The answer to an invitation aboard (156/14 with the inviter and 1 yes, 2 no).
void AnswerBoardInvite(bool accepted, int32_t inviterId);
// The launch point of the map; other maps leave the outputs as they were.
void BoatLaunchPoint(int32_t map, int32_t& x, int32_t& y, int32_t& launchMap);

// The manager, made when absent (a short ShipItem.dat throws: this message is lost, the next tries again).
class TDask_BoatManager;
TDask_BoatManager& EnsureBoatManager();
