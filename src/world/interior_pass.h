#pragma once
// The pieces of a house (scene kind 8) or headquarters (6) interior that stand among the characters: the
// interior engine draws its ground and floor pieces and hands the standing pieces to the map
// controller, which sorts them with the characters and asks the housing slice for each at its turn
// (world/housing_services.h).
#include <cstdint>

struct InteriorStandingPiece {
    int32_t entry = 0;             // the engine's entry
    int32_t anchorX = 0, sortY = 0;  // the depth keys (map pixels)
};
