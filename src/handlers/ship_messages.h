#pragma once
// Message 186, the ships: who is afloat in view and where they sail, boarding, sinking, shots and hulls,
// invitations aboard, the shipyard's money results and the server's probe. The shipyard, construction
// and ship-control sub-codes belong to their windows.
#include <cstdint>
#include <optional>
#include <string>

void HandleShipMessage(const std::string& body);

// The manager, made when absent (a short ShipItem.dat throws: this message is lost, the next tries again).
class TDask_BoatManager;
TDask_BoatManager& EnsureBoatManager();
