// The headquarters layout editor's own pictures (pic\menu10.mrg), in our own artwork: the design save and
// load buttons of the outer grounds' toolbar with their simplified-script variants, and the cabinet menu's
// background. The toolbar's other pictures are the house toolbar's (Mirv001..Mirv006).
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteHqEditorArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"Btn_AR", 57, 20, ArtStyle::Button}, {"Btn_ARS", 57, 20, ArtStyle::Button},
        {"Btn_AL", 57, 20, ArtStyle::Button}, {"Btn_ALS", 57, 20, ArtStyle::Button},
        {"ivt006", 120, 90, ArtStyle::Panel},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 611;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the headquarters layout editor's buttons and the cabinet menu ---
const bool hqEditorArtRegistered = datakit::AddStep("headquarters editor art", WriteHqEditorArt);
