#include "support/wire_seeds.h"

#include <stdexcept>
#include <string>

#include "net/wire_keys.h"

namespace fixtures {

uint32_t SeedWithVariant(int variant) {
    // Seven variants drawn at random: every one turns up within a few seeds, so the bound only stops a
    // variant that cannot exist from looping for ever.
    for (uint32_t seed = 1; seed <= 100000; ++seed) {
        CheckValueSource c;
        c.Rekey(seed);
        if (c.Variant() == variant) return seed;
    }
    throw std::invalid_argument("no seed gives scramble variant " + std::to_string(variant));
}

}  // namespace fixtures
