#pragma once
#include <cstdint>

// What a sea battle leaves on the water: fires and smoke where shots land, shots in flight, the deck
// fires of a damaged ship and rain. Their pictures and flight are drawn by the ammunition; the manager
// keeps their slots.
struct TDask_AmmuFire {
    int32_t kind = 0;
    int32_t x = 0, y = 0;
    int32_t shotId = 0;
    int32_t shipId = 0;  // the ship it burns on, 0 for none
    uint32_t start = 0;
    static constexpr uint32_t Lifetime = 1000;
    bool Finished(uint32_t tick) const { return tick - start >= Lifetime; }
};

struct TDask_BoatFire {
    int32_t x = 0, y = 0;
};

struct TDask_SeaRain {
    int32_t x = 0, y = 0;
};
