#pragma once
// The mount kept across a change to or from the race map 8119: what the own character had, put back when
// the entry leaves it without one.
#include <cstdint>
#include <string>

struct KeptMount {
    bool kept = false;
    int32_t kind = 0;  // 0..5
    std::string name;  // at most 10 bytes
    uint16_t stamina = 0, staminaMax = 0;
    uint8_t roleByte = 0;
    uint8_t riding = 0;
};
KeptMount& TheKeptMount();
// Remembers the own character's mount (nothing kept when it has none).
void RememberOwnMount();
// Puts a kept mount back on the own character when it lost it, and forgets it.
void RestoreOwnMount();
