#pragma once
// The sun, moon and star attack and defence totals, the plain attack and defence bonuses and the ice
// totals that worn items, their gems, carried items, timers and server levels give. Sums are kept in
// 64 bits and saturate at the 32-bit limits, so a stack of large bonuses never wraps to a negative total.
#include <array>
#include <cstdint>

struct ElementTotals {
    enum Index : int32_t { SunAttack, SunDefence, MoonAttack, MoonDefence, StarAttack, StarDefence };
    std::array<int32_t, 6> element{};
    int32_t attack = 0, defence = 0;  // item attribute kinds 47 and 48
    int32_t iceAttack = 0, iceDefence = 0;
};

// The effect the own fighter's laid battle array puts on the element panel (412701 the defence, 412801
// each element defence, 413001 the attack), whether it is in force and its level.
struct ElementPanelEffect {
    int32_t number = 0;
    bool active = false;
    uint8_t level = 0;
};

// a + b held within int32.
int32_t SaturatingAdd(int32_t a, int64_t b);

// Gem effects of one worn item: its kind picks the attack side (below 10) or the defence side (10..17);
// the value carries the holes and up to three gems. Mode 1 takes the amounts off and keeps every element
// total at 0 or above.
void AddGemEffects(ElementTotals& t, uint8_t kind, uint16_t value, int32_t mode);
