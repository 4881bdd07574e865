#pragma once
// What the shipyard's windows, its construction model and the ship lists share: the names of the ship
// kinds and of the supply rows, and the value a shipyard request leaves for whoever handles its answer.
#include <array>
#include <cstdint>
#include <string>

// Ship kinds 1..8, index kind - 1 (GBK).
const std::array<std::string, 8>& ShipKindNames();
// Supply rows 1..8, index row - 1: food, sailors and the six shell kinds (GBK).
const std::array<std::string, 8>& SupplyNames();
// The name of ship kind 1..8, "" outside.
const std::string& ShipKindName(int32_t kind);

// The ship kind after a new-ship order, the own id after a rebuild, the receiving ship after an aid;
// 0 = none.
int32_t& PendingShipValue();
