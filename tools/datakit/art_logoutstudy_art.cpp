// The offline practice window's pictures the standard archives lack (pic\menu6.mrg): its background
// "add011", the scroll track "scr004" (a 296-row strip whose last ten rows are the bottom cap) and the
// track's arrow buttons "scr007" and "scr008".
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteLogoutStudyPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"add011", 290, 300, ArtStyle::Panel},
        {"scr004", 10, 296, ArtStyle::Track},
        {"scr007", 12, 12, ArtStyle::ArrowUp},
        {"scr008", 12, 12, ArtStyle::ArrowDown},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 61;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu6.mrg", std::move(entries));
}

}  // namespace

// --- the offline practice window's pictures ---
const bool logoutStudyPicturesRegistered = datakit::AddStep("offline practice window pictures", WriteLogoutStudyPictures);
