// The multi-purpose window's pictures the standard archives lack (pic\menu8.mrg): the two elixir
// backgrounds, the elixir buttons, the enhancement pips and the showcase tabs.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteNormalFormPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"Back001", 401, 260, ArtStyle::Panel},   {"Back002", 450, 300, ArtStyle::Panel},
        {"Btn201", 154, 29, ArtStyle::Button, 2}, {"Btn202", 154, 29, ArtStyle::Button, 2},
        {"Btn203", 154, 29, ArtStyle::Button, 2}, {"Btn204", 154, 29, ArtStyle::Button, 2},
        {"Btn209", 154, 29, ArtStyle::Button, 2}, {"Btn210", 154, 29, ArtStyle::Button, 2},
        {"Suit002", 38, 20, ArtStyle::Button, 2}, {"tab001", 56, 20, ArtStyle::Button},
        {"tab004", 56, 20, ArtStyle::Button},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 41;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    // The sect windows and the stall signs put their pictures into the same archive.
    datakit::WriteUiArchive(f, "menu8.mrg", std::move(entries));
}

bool registered = datakit::AddStep("multi-purpose window pictures", WriteNormalFormPictures);

}  // namespace
