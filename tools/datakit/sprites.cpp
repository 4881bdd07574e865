// Character and figure sprites of our own: role palettes, a male (model 1) and a female (model 128) body
// with shadow, robe, weapon and hat layers in eight directions and the actions 1 … 6, the male body
// mounted (actions 8 and 9, horse archive), and NPC figures: a round monster (walk, stand, attack and its
// own shadow), the merchant figure of model 11, the common ground shadow and the shadow-style figures.
// dat\item3.dat is written only when no other step wrote the item table: then it holds the sprite codes
// of a few items.
#include <filesystem>
#include <fstream>

#include "datakit.h"
#include "support/mrg_writer.h"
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
        entries.push_back({prefix + "MA01.cp" + a, Pack(ArtPart::Robe, 0)});
        entries.push_back({prefix + "WA01.cp" + a, Pack(ArtPart::Weapon, 0)});
        entries.push_back({prefix + "HA01.cp" + a, Pack(ArtPart::Hat, 0)});
    }
    return entries;
}

std::string Palettes(std::initializer_list<const char*> names) {
    std::array<fixtures::SpritePalette, 6> variants;
    for (uint32_t v = 0; v < 6; ++v) variants[v] = fixtures::ArtPalette(v);
    std::string out;
    for (const char* name : names) out += fixtures::RolePaletteRecord(name, variants);
    return out;
}

void WriteSprites(const datakit::Folders& f) {
    const auto role = f.data / "role";
    WriteFile(role / "girl.pal", Palettes({"G1MA01", "G1WA01", "G1HA01"}));
    WriteFile(role / "boy01.pal", Palettes({"M1MA01", "M1WA01", "M1HA01"}));
    WriteFile(role / "boy02.pal", Palettes({"M2MA01"}));
    fixtures::WriteMrg(role / "boy01.mrg",
                       ModelEntries("role\\m10000.cp", "role\\b10s.cp", "role\\m1", {1, 2, 3, 4, 5, 6}, 0));
    fixtures::WriteMrg(role / "girl.mrg",
                       ModelEntries("role\\g10000.cp", "role\\g10s.cp", "role\\g1", {1, 2, 3, 4, 5, 6}, 1));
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
    // Sprite codes: item 1001 a robe in variant 2, 1002 a weapon, 1003 a hat.
    const auto items = f.data / "dat" / "item3.dat";
    if (!std::filesystem::exists(items)) {
        std::string table(566, '\0'); // record 0 is never an item
        table += fixtures::ItemSpriteRecord(1001, "ma0102", "ma0102");
        table += fixtures::ItemSpriteRecord(1002, "wa0100", "wa0100");
        table += fixtures::ItemSpriteRecord(1003, "ha0104", "ha0104");
        WriteFile(items, table);
    }
}

bool registered = datakit::AddStep("sprites", WriteSprites);

} // namespace
