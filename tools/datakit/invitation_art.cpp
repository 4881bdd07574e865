// The wedding invitation and child visit windows' pictures the other steps lack (pic\menu10.mrg), at
// their windows' sizes: the sending window "ash002" with its editor frame "yes003", box "crt007", the
// friend-list arrow "ivt005" and its OK and cancel buttons; the friend pop-up "mirv001"; the delivery list
// "add010" with its track and arrows; the card "mag011" in both scripts; the visit garden "clrball3",
// its inset "clrball4", the particulars panel "lote02" and the previous and next buttons.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteInvitationPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"ash002", 254, 240, ArtStyle::Panel},     {"yes003", 158, 32, ArtStyle::Frame},
        {"crt007", 136, 20, ArtStyle::Track},      {"ivt005", 17, 20, ArtStyle::ArrowDown},
        {"yes001", 48, 20, ArtStyle::Button},      {"yes002", 48, 20, ArtStyle::Button},
        {"mirv001", 140, 199, ArtStyle::Panel},    {"add010", 260, 350, ArtStyle::Panel},
        {"scr004", 10, 296, ArtStyle::Track},      {"scr005", 10, 10, ArtStyle::Thumb},
        {"scr007", 12, 12, ArtStyle::ArrowUp},     {"scr008", 12, 12, ArtStyle::ArrowDown},
        {"cls002", 16, 16, ArtStyle::Close},       {"mag011", 504, 261, ArtStyle::Panel},
        {"mag011s", 504, 261, ArtStyle::Panel},    {"clrball3", 500, 399, ArtStyle::Panel},
        {"clrball4", 180, 200, ArtStyle::Frame},   {"lote02", 265, 270, ArtStyle::Panel},
        {"map011", 25, 25, ArtStyle::ArrowUp},     {"map012", 25, 25, ArtStyle::ArrowDown},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 173;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the wedding invitation and child visit windows' pictures ---
const bool invitationPicturesRegistered = datakit::AddStep("invitation and child visit pictures", WriteInvitationPictures);
