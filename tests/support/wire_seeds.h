#pragma once
// Connection seeds picked by what they make of the scramble, for wire tests that must see the keys in use.
#include <cstdint>

namespace fixtures {

// The first seed from 1 up whose scramble variant is `variant` (0 … 6); std::invalid_argument for a
// variant no seed gives.
uint32_t SeedWithVariant(int variant);

}  // namespace fixtures
