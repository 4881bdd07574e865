#pragma once
// The one random source of the scene shows (weather, fireworks, flying items): seedable, so that a test
// or a replay sees the same show twice.
#include <cstdint>

class ShowRandom {
public:
    explicit ShowRandom(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    // A value in 0 .. n-1 (0 when n is 0).
    uint32_t Next(uint32_t n);

private:
    uint64_t state_ = 0;
};
ShowRandom& TheShowRandom();
