#pragma once
// The names of the supply rows the shipyard and the ship control window share.
#include <array>
#include <cstdint>
#include <string>

// Supply rows 1..8, index row - 1: food, sailors and the six shell kinds (GBK).
const std::array<std::string, 8>& SupplyNames();
