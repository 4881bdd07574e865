#include "features/shows/show_random.h"

void ShowRandom::Seed(uint64_t seed) { state_ = seed; }

uint32_t ShowRandom::Next(uint32_t n) {
    if (n == 0) return 0;
    // splitmix64: cheap, and every seed (0 included) gives a full-period sequence
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>((z >> 32) % n);
}

ShowRandom& TheShowRandom() {
    static ShowRandom random;
    return random;
}
