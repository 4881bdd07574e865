#pragma once
// Character and figure sprite files for tests, benchmarks and the data kit: frame packs (a palette, frame
// records, one LZSS block per frame), role palette records, the sprite-code fields of item records, and
// simple artwork of our own (shaded shapes: a body with swinging limbs, a robe, a weapon, a hat, a round
// monster, a ground shadow) in eight directions.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct PackFrame {
    int16_t x = 0; // offset of the top-left from the drawing point
    int16_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string indices; // width × height palette indices
};

using SpritePalette = std::array<uint16_t, 256>;

// A frame pack whose records are the frames in order (direction-major: 8 × F frames).
std::string BuildFramePack(const std::vector<PackFrame>& frames, const SpritePalette& palette);
// One 3,079-byte role palette record (name up to 6 characters, six palettes).
std::string RolePaletteRecord(const std::string& name, const std::array<SpritePalette, 6>& variants);
// A 566-byte item record carrying the item number and the two sprite codes (female, male).
std::string ItemSpriteRecord(uint16_t item, const std::string& femaleCode, const std::string& maleCode);

// ---- artwork ----------------------------------------------------------------------------------------

// Ramps of 16 shades: skin at 16, the robe at 32, metal at 48, hat at 64, fur at 80, shadow at 1.
SpritePalette ArtPalette(uint32_t hueSeed);
enum class ArtPart { Body, Robe, Weapon, Hat, Monster, Shadow };
// One frame of the part facing direction (0 … 7) at animation step frame.
PackFrame ArtFrame(ArtPart part, int32_t direction, int32_t frame);
// All 8 × frames frames of the part.
std::vector<PackFrame> ArtFrames(ArtPart part, int32_t framesPerDirection);

}  // namespace fixtures
