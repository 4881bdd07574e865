// The table games' widget kit's pictures the standard archives lack (pic\menu10.mrg): the scroll
// controller's track strip (10 x 296, its last ten rows the bottom cap) and its two arrow buttons. The
// thumb, the hint pop-up's background and its close button are standard pictures already.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteTableGamesKitPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"scr004", 10, 296, ArtStyle::Track},
        {"scr007", 12, 12, ArtStyle::ArrowUp, 2},
        {"scr008", 12, 12, ArtStyle::ArrowDown, 2},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 61;
    for (const auto& a : art) {
        fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        if (a.name == "scr004") {
            // A darker bottom cap, so a track drawn shorter than the strip still shows its end.
            for (int32_t y = cv.height - 10; y < cv.height; ++y)
                for (int32_t x = 0; x < cv.width; ++x) {
                    uint16_t& p = cv.pixels[static_cast<size_t>(y) * cv.width + x];
                    if (p != 0) p = static_cast<uint16_t>(((p >> 1) & 0x7BEF) | 0x0841);
                }
        }
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

// Table games widget kit.
const bool tgkRegistered = datakit::AddStep("table games widget kit pictures", WriteTableGamesKitPictures);

} // namespace
