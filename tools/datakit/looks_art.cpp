// The characters' special looks in a figure archive of their own (role\npc16.mrg): the special forms,
// action figures, side figures, costumes and the companion figure; and the stall sign boards "vendor03"
// and "vendor04" and the pet's return faces "ptface1" and "ptface2" (pic\menu8.mrg).
#include <string>
#include <vector>

#include "datakit.h"
#include "support/looks_art.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteLooksArt(const datakit::Folders& f) {
    fixtures::WriteMrg(f.data / "role" / "npc16.mrg", fixtures::LooksFigureEntries());
    std::vector<fixtures::MrgEntry> boards;
    uint32_t tone = 60;
    for (const fixtures::UiArtEntry& e : fixtures::StallSignPictures()) {
        const fixtures::Canvas c = fixtures::DrawEntry(e, tone++);
        boards.push_back({e.name, fixtures::UiPictureEntry(c.width, c.height, c.pixels)});
    }
    for (const fixtures::UiArtEntry& e : fixtures::PetReturnFacePictures()) {
        const fixtures::Canvas c = fixtures::DrawEntry(e, tone++);
        boards.push_back({e.name, fixtures::UiPictureEntry(c.width, c.height, c.pixels)});
    }
    datakit::WriteUiArchive(f, "menu8.mrg", std::move(boards));
}

}  // namespace

// --- the characters' special looks and the stall signs ---
const bool looksArtRegistered = datakit::AddStep("special looks and stall signs", WriteLooksArt);
