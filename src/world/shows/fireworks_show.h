#pragma once
// The map's ground fireworks: 100 burst slots of bouncing sparks, each living 99 frames. The map
// controller owns one set and runs the shows that fill it.
#include <array>
#include <cstdint>
#include <vector>

#include "world/shows/dask_fire.h"

namespace platform {
class Surface;
}
class ShowRandom;

struct FireworkSlot {
    uint8_t spread = 0;
    uint8_t colourKind = 0;  // 1..5; 0: the slot is free
    uint16_t particleCount = 0;
    std::vector<TDask_Fire> particles;
};

class FireworkBursts {
public:
    static constexpr int32_t SlotCount = 100;
    static constexpr int16_t Finished = 100;

    // One burst in the first free slot at a map point: the slot's number, or -1 when all 100 run or the
    // colour kind is not 1..5 (a burst kind outside 1..5 bursts as kind 1).
    int32_t Start(int32_t mapX, int32_t mapY, uint8_t colourKind, uint8_t burstKind, ShowRandom& random);
    // Advances every running slot by one frame and frees the finished ones; false when every slot was
    // free.
    bool Update(uint32_t now);
    void Draw(int32_t viewX, int32_t viewY, platform::Surface& back) const;

    static int32_t ParticleCountOf(uint8_t colourKind);
    static int32_t SpreadOf(uint8_t burstKind);

    std::array<FireworkSlot, SlotCount> slots;
    std::array<int16_t, SlotCount> ages{};  // 0 free, 1..99 running, 100 finished
};
