#pragma once
// The pieces of a house (scene kind 8) or headquarters (6) interior that stand among the characters: the
// interior engine draws its ground and floor pieces and hands the standing pieces to the map
// controller, which sorts them with the characters and asks for each at its turn. App/ wires them.
#include <cstdint>
#include <vector>

#include "base/hook.h"

struct InteriorStandingPiece {
    int32_t entry = 0;             // the engine's entry
    int32_t anchorX = 0, sortY = 0;  // the depth keys (map pixels)
};

struct InteriorPassHooks {
    Hook<void(uint8_t kind, int32_t viewX, int32_t viewY, std::vector<InteriorStandingPiece>& pieces)> collect{
        "InteriorPassHooks.collect"};
    Hook<void(uint8_t kind, int32_t viewX, int32_t viewY, int32_t entry)> drawPiece{"InteriorPassHooks.drawPiece"};
};
InteriorPassHooks& TheInteriorPassHooks();
