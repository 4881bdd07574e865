// The headquarters siege windows' and the NPC dialogue's own pictures (pic\menu10.mrg): the booking
// window's ground "add007" (238 x 280, its buttons stand below the 150 pixels the window takes), the
// field box "yes003" (158 x 32), the day arrow "ivt005" (17 x 20), the time-slot pop-up "org009"
// (105 x 109) and the dialogue's next-page arrow "arr202" (36 x 20). A name another step already wrote
// keeps that step's picture.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteHqSiegeArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"add007", 238, 280, ArtStyle::Panel},   {"yes003", 158, 32, ArtStyle::Frame},
        {"ivt005", 17, 20, ArtStyle::ArrowDown}, {"org009", 105, 109, ArtStyle::Panel},
        {"arr202", 36, 20, ArtStyle::Button},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 211;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the headquarters siege windows' and the NPC dialogue's pictures ---
const bool hqSiegeArtRegistered = datakit::AddStep("headquarters siege windows' and dialogue arrow art", WriteHqSiegeArt);
