#pragma once
// What the shipyard's windows and lists share beside the construction model (which keeps the kind names
// and the pending ship value): the supply row names and the name of one ship kind.
#include <array>
#include <cstdint>
#include <string>

#include "sea/build_ship.h"

// Supply rows 1..8, index row - 1: food, sailors and the six shell kinds (GBK).
const std::array<std::string, 8>& SupplyNames();
// The name of ship kind 1..8, "" outside.
const std::string& ShipKindName(int32_t kind);
