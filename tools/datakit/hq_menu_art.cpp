// The headquarters menu's and the holy-beast windows' pictures (pic\menu7.mrg): the beast panel
// "market01" (522 x 397), the experience bar's frame "gstove1" (240 x 38) and its bar "gstove2"
// (229 x 26), the feeding-unit panel "add004" (194 x 133) with its editor box "yes003" (140 x 32). A name
// another step already wrote keeps that step's picture.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteHqMenuArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"market01", 522, 397, ArtStyle::Panel}, {"gstove1", 240, 38, ArtStyle::Frame},
        {"gstove2", 229, 26, ArtStyle::Caret},   {"add004", 194, 133, ArtStyle::Panel},
        {"yes003", 140, 32, ArtStyle::Track},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 211;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu7.mrg", std::move(entries));
}

}  // namespace

// --- the headquarters menu's and the holy-beast windows' pictures ---
const bool hqMenuArtRegistered = datakit::AddStep("headquarters menu and holy-beast windows' art", WriteHqMenuArt);
