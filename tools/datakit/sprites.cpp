// Character and figure sprites of our own: role palettes, male (models 1..3) and female (model 128) bodies
// with shadow, robe, weapon and hat layers in eight directions and the actions 1 … 7 (7 standing), the male body
// mounted (actions 8 and 9, horse archive), and NPC figures: a round monster (walk, stand, attack and its
// own shadow), the merchant figure of model 11, the common ground shadow and the shadow-style figures.
// The layers are the ones the practice items name (support/practice_items.h), so equipped characters show
// them.
#include <filesystem>
#include <fstream>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"
#include "support/sprite_writer.h"

namespace {

using fixtures::ArtPart;
using fixtures::MrgEntry;

constexpr int FramesPerDirection = 8;

std::string Pack(ArtPart part, uint32_t hue, int frames = FramesPerDirection) {
    return fixtures::BuildFramePack(fixtures::ArtFrames(part, frames), fixtures::ArtPalette(hue));
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The body, its shadow and the three layers of one model under its names, for the given actions.
std::vector<MrgEntry> ModelEntries(const std::string& body, const std::string& shadow, const std::string& prefix,
                                   std::initializer_list<int> actions, uint32_t hue) {
    std::vector<MrgEntry> entries;
    for (int action : actions) {
        const std::string a = std::to_string(action);
        entries.push_back({body + a, Pack(ArtPart::Body, hue)});
        entries.push_back({shadow + a, Pack(ArtPart::Shadow, 0)});
        for (const fixtures::PracticeLayer& p : fixtures::PracticeLayers())
            entries.push_back({prefix + p.layer + ".cp" + a, Pack(p.art, 0)});
    }
    return entries;
}

std::array<fixtures::SpritePalette, 6> Variants() {
    std::array<fixtures::SpritePalette, 6> variants;
    for (uint32_t v = 0; v < 6; ++v) variants[v] = fixtures::ArtPalette(v);
    return variants;
}

// The layer palettes of a model (its palette prefix): one record per practice layer.
std::string Palettes(const std::string& prefix) {
    std::string out;
    for (const fixtures::PracticeLayer& p : fixtures::PracticeLayers())
        out += fixtures::RolePaletteRecord(prefix + p.layer, Variants());
    return out;
}

void WriteSprites(const datakit::Folders& f) {
    const auto role = f.data / "role";
    WriteFile(role / "girl.pal", Palettes("G1"));
    WriteFile(role / "boy01.pal", Palettes("M1"));
    fixtures::WriteMrg(role / "boy01.mrg",
                       ModelEntries("role\\m10000.cp", "role\\b10s.cp", "role\\m1", {1, 2, 3, 4, 5, 6, 7}, 0));
    // Male models 2 and 3 in their own hues: the practice character and walkers wear them.
    for (const int model : {2, 3}) {
        const std::string n = std::to_string(model);
        WriteFile(role / ("boy0" + n + ".pal"), Palettes("M" + n));
        fixtures::WriteMrg(role / ("boy0" + n + ".mrg"),
                           ModelEntries("role\\m" + n + "0000.cp", "role\\b" + n + "0s.cp", "role\\m" + n,
                                        {1, 2, 3, 4, 5, 6, 7}, uint32_t(model + 1)));
    }
    fixtures::WriteMrg(role / "girl.mrg",
                       ModelEntries("role\\g10000.cp", "role\\g10s.cp", "role\\g1", {1, 2, 3, 4, 5, 6, 7}, 1));
    fixtures::WriteMrg(role / "Horse.mrg", ModelEntries("role\\m10000.cp", "role\\b10s.cp", "role\\m1", {8, 9}, 0));
    std::vector<MrgEntry> npc = {
        {"role\\10001w.cp", Pack(ArtPart::Monster, 2)},
        {"role\\10001s.cp", Pack(ArtPart::Monster, 2)},
        {"role\\10001a.cp", Pack(ArtPart::Monster, 5, 20)},
        {"role\\10598w.cp", Pack(ArtPart::Body, 4)},
        {"role\\10598s.cp", Pack(ArtPart::Body, 4)},
        {"role\\65005.cp", Pack(ArtPart::Shadow, 0, 1)},
        {"role\\66002.cp", Pack(ArtPart::Shadow, 0, 1)},
        {"role\\66003.cp", Pack(ArtPart::Shadow, 0, 1)},
        {"role\\66004.cp", Pack(ArtPart::Shadow, 0, 1)},
    };
    fixtures::WriteMrg(role / "npc11.mrg", std::move(npc));
}

bool registered = datakit::AddStep("sprites", WriteSprites);

} // namespace
