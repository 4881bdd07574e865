#pragma once
// Writers of the interior piece files for tests, fuzz seeds, benchmarks and the data kit: the picture
// attribute file (9-byte records) and the kind file (a count, the block lengths, then the blocks, their
// placing class, two unused numbers and footprint XORed with the [Keys] InteriorKinds constants).
#include <cstdint>
#include <string>
#include <vector>

#include "base/interior_kind_keys.h"

namespace fixtures {

struct PieceAttrRecipe {
    uint16_t picture = 0;
    uint8_t anchor = 0, frames = 0, sortLift = 0;
};

struct KindPieceRecipe {
    uint16_t picture = 0;
    int32_t col = 0, row = 0;
};

struct KindRecipe {
    uint8_t kindClass = 0, width = 1, depth = 1;
    std::vector<KindPieceRecipe> pieces;
    bool absent = false;  // a block of length 0: the file holds no such kind
};

std::string PieceAttrFile(const std::vector<PieceAttrRecipe>& records);
// The block of one kind as the file holds it.
std::string KindBlockBytes(const KindRecipe& kind, const InteriorKindKeys& keys);
// Kinds 0..N-1 in order.
std::string KindFile(const std::vector<KindRecipe>& kinds, const InteriorKindKeys& keys);

// The constants the tests use (the data kit writes its own into the Setting.ini it makes).
inline constexpr InteriorKindKeys TestInteriorKindKeys{0x5B, 0x3C19, 0xA7E2, 0x6D, 0x94};

}  // namespace fixtures
