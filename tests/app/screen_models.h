/*
 * Packs generated art into one archive per model, naming each entry by layer and action digit, and
 * writes a palette file beside each archive. WriteRoleModels drives the rest: Model lists the
 * archive's entries, Pack makes the bytes of each one, and Palettes makes the records that
 * WriteFile stores. The work runs inside the fixture cache's callback, so paths there start from
 * the directory it hands in and not from root.
 */
#pragma once
// The character models the battle-screen pictures draw, as the data kit writes them: body, shadow and
// the practice layers of each model, and the layer palettes under the model's prefix.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fixture_cache.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"
#include "support/sprite_writer.h"

namespace screenmodels {

inline std::string Pack(fixtures::ArtPart part, uint32_t hue, int frames = 8) {
    return fixtures::BuildFramePack(fixtures::ArtFrames(part, frames), fixtures::ArtPalette(hue));
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Appends the action digit to each name, so body "role\g10000.cp" gives "role\g10000.cp1" to
// "role\g10000.cp7". Only the body takes the model's hue; shadow and layers are packed with hue 0.
inline std::vector<fixtures::MrgEntry> Model(const std::string& body, const std::string& shadow, const std::string& prefix,
                                             uint32_t hue) {
    std::vector<fixtures::MrgEntry> entries;
    for (int action = 1; action <= 7; ++action) {
        const std::string a = std::to_string(action);
        entries.push_back({body + a, Pack(fixtures::ArtPart::Body, hue)});
        entries.push_back({shadow + a, Pack(fixtures::ArtPart::Shadow, 0)});
        for (const fixtures::PracticeLayer& p : fixtures::PracticeLayers())
            entries.push_back({prefix + p.layer + ".cp" + a, Pack(p.art, 0)});
    }
    return entries;
}

inline std::string Palettes(const std::string& prefix) {
    std::array<fixtures::SpritePalette, 6> variants;
    // Each layer's record gets the same six variants, hues 0 to 5.
    for (uint32_t v = 0; v < 6; ++v) variants[v] = fixtures::ArtPalette(v);
    std::string out;
    for (const fixtures::PracticeLayer& p : fixtures::PracticeLayers())
        out += fixtures::RolePaletteRecord(prefix + p.layer, variants);
    return out;
}

// The girl's model and the three boys' models under role/.
inline void WriteRoleModels(const std::filesystem::path& root) {
    fixtures::WriteCached(root, "character models", [](const std::filesystem::path& into) {
        const auto role = into / "role";
        WriteFile(role / "girl.pal", Palettes("G1"));
        fixtures::WriteMrg(role / "girl.mrg", Model("role\\g10000.cp", "role\\g10s.cp", "role\\g1", 1));
        for (const int model : {1, 2, 3}) {
            const std::string n = std::to_string(model);
            WriteFile(role / ("boy0" + n + ".pal"), Palettes("M" + n));
            // Boys 1, 2 and 3 get hues 0, 3 and 4, which keeps them apart from the girl's hue 1.
            fixtures::WriteMrg(role / ("boy0" + n + ".mrg"), Model("role\\m" + n + "0000.cp", "role\\b" + n + "0s.cp",
                                                                   "role\\m" + n, uint32_t(model == 1 ? 0 : model + 1)));
        }
    });
}

}  // namespace screenmodels
