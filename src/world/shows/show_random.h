#pragma once
// The random source of the map shows (weather, fireworks). Each weather load reseeds it from the clock,
// so two clients never fall in step; a test pins a seed, and every reseed then starts from that seed.
#include <cstdint>
#include <optional>

class ShowRandom {
public:
    explicit ShowRandom(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    // A uniform value 0 .. n-1; 0 when n is 0.
    uint32_t Next(uint32_t n);
    // From the clock, or from the pinned seed when one is set.
    void Reseed();
    void Pin(std::optional<uint64_t> seed) {
        pinned_ = seed;
        if (seed) Seed(*seed);
    }

private:
    uint64_t NextWord();
    uint64_t state_ = 0;
    std::optional<uint64_t> pinned_;
};

// The one instance the shows share.
ShowRandom& TheShowRandom();
