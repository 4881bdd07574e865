#pragma once
// The role art a composed scene needs besides its own figures: frame packs of the practice art parts and
// the three role palette files the figure composer insists on, with a stand-in item table.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/sprite_writer.h"

namespace fixtures {

// A pack of one art part, eight frames a direction, in the palette of the hue.
inline std::string ArtPack(ArtPart part, uint32_t hue) { return BuildFramePack(ArtFrames(part, 8), ArtPalette(hue)); }

inline void WriteRolePalettes(const std::filesystem::path& root) {
    std::array<SpritePalette, 6> variants;
    for (int v = 0; v < 6; ++v) variants[size_t(v)] = ArtPalette(uint32_t(v));
    auto write = [&root](const char* name, const std::string& bytes) {
        const auto path = root / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    write("role/boy01.pal", RolePaletteRecord("M1MA01", variants));
    write("role/boy02.pal", "");
    write("role/girl.pal", RolePaletteRecord("g1ma01", variants));
    write("dat/item3.dat", "items");
}

}  // namespace fixtures
