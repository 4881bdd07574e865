#include "base/random.h"

#include <random>

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void SeedClientRandom(uint64_t seed) { Generator().seed(seed); }

uint32_t ClientRandom(uint32_t n) {
    if (n == 0) return 0;
    return static_cast<uint32_t>(std::uniform_int_distribution<uint64_t>(0, n - 1)(Generator()));
}
