// The children's figures: a boy (model 20) and a girl (model 146) with their bodies, the common child
// shadow and the practice layers, in the actions a child is drawn in (1 walking, 7 standing, 2 riding),
// each in a hue of its own so that the two tell apart on the map.
#include <filesystem>
#include <fstream>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"
#include "support/sprite_writer.h"

namespace {

using fixtures::ArtPart;
using fixtures::MrgEntry;

std::string ChildPack(ArtPart part, uint32_t hue) {
    return fixtures::BuildFramePack(fixtures::ArtFrames(part, 8), fixtures::ArtPalette(hue));
}

std::vector<MrgEntry> ChildModel(const std::string& body, const std::string& prefix, uint32_t hue) {
    std::vector<MrgEntry> entries;
    for (int action : {1, 2, 7}) {
        const std::string a = std::to_string(action);
        entries.push_back({body + a, ChildPack(ArtPart::Body, hue)});
        entries.push_back({"role\\b100s.cp" + a, ChildPack(ArtPart::Shadow, 0)});
        for (const fixtures::PracticeLayer& p : fixtures::PracticeLayers())
            entries.push_back({prefix + p.layer + ".cp" + a, ChildPack(p.art, 0)});
    }
    return entries;
}

std::string ChildPalettes(const std::string& prefix) {
    std::array<fixtures::SpritePalette, 6> variants;
    for (uint32_t v = 0; v < 6; ++v) variants[v] = fixtures::ArtPalette(v);
    std::string out;
    for (const fixtures::PracticeLayer& p : fixtures::PracticeLayers())
        out += fixtures::RolePaletteRecord(prefix + p.layer, variants);
    return out;
}

void WriteChildFigures(const datakit::Folders& f) {
    const auto role = f.data / "role";
    datakit::WriteDataFile(role / "boy10.pal", ChildPalettes("B1"));
    datakit::WriteDataFile(role / "girl09.pal", ChildPalettes("F1"));
    fixtures::WriteMrg(role / "boy10.mrg", ChildModel("role\\b10000.cp", "role\\B1", 4));
    fixtures::WriteMrg(role / "girl09.mrg", ChildModel("role\\f10000.cp", "role\\F1", 5));
}

bool registered = datakit::AddStep("child figures", WriteChildFigures);

}  // namespace
