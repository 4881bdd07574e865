#pragma once
// The catch-the-man result's disguise, shared by the client and the practice server: the score never
// travels in the clear, and a server can tell a result made for another character by its check byte.
#include <cstdint>

struct CatchManWire {
    uint8_t check = 0;
    uint16_t disguised = 0;
};

// The check byte from two values of the own role (the composition root passes its id and its sect).
uint8_t CatchManCheck(int32_t roleA, int32_t roleB);
// The score combined with the check byte and the mask drawn from the wire key.
CatchManWire DisguiseCatchScore(uint16_t score, int32_t roleA, int32_t roleB, uint16_t mask);
