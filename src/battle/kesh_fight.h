#pragma once
// The battle state: it exists exactly while the own character is in a battle.
#include <cstdint>

class TKesh_Fight {
public:
    virtual ~TKesh_Fight() = default;
    // 6 recorded battles, 19 team battles; the others as the battle messages give them.
    uint8_t battleKind = 0;
};
