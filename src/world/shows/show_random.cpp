#include "world/shows/show_random.h"

#include <chrono>

void ShowRandom::Seed(uint64_t seed) { state_ = seed; }

// splitmix64: a full 64-bit step per draw, good enough spread for particles, and cheap.
uint64_t ShowRandom::NextWord() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t ShowRandom::Next(uint32_t n) {
    if (n == 0) return 0;
    // The high half times n keeps the bias below one part in 2^32 without a division.
    return static_cast<uint32_t>(((NextWord() >> 32) * n) >> 32);
}

void ShowRandom::Reseed() {
    if (pinned_) return Seed(*pinned_);
    Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

ShowRandom& TheShowRandom() {
    static ShowRandom random;
    return random;
}
