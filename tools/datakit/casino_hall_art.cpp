// The board-game hall's and its set-up pop-up's pictures (pic\menu10.mrg), each at the size the windows
// lay it out: the hall background "amuse01" (538 x 507), the two- and four-seat tables "amuse02" and
// "amuse03" with the pointer-over frame "amuse11" and the own-table marker "amuse23", the seated figures'
// two-frame strips "amuse12".."amuse20" (52 x 26), the information panel "add013", the page buttons
// "cwugon8"/"cwugon9", the list's track, arrows and thumb "cwugon21".."cwugon24", the blinking join and
// start pictures "amuse05", "amuse08".."amuse10", the pop-up backgrounds "cwugon2" and "amuse21"'s memo
// frame "amuse22". Names other windows already bring (the 48 x 20 buttons, "cwugon1", "yes00x") come
// with theirs.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteCasinoHallPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"amuse01", 538, 507, ArtStyle::Panel},  {"amuse02", 102, 106, ArtStyle::Portrait},
        {"amuse03", 102, 106, ArtStyle::Portrait}, {"amuse11", 106, 112, ArtStyle::Frame},
        {"amuse23", 106, 112, ArtStyle::Frame},  {"add013", 196, 200, ArtStyle::Panel},
        {"cwugon8", 21, 31, ArtStyle::ArrowUp},  {"cwugon9", 21, 31, ArtStyle::ArrowDown},
        {"cwugon21", 15, 200, ArtStyle::Track},  {"cwugon22", 15, 15, ArtStyle::ArrowUp},
        {"cwugon23", 15, 15, ArtStyle::ArrowDown}, {"cwugon24", 13, 13, ArtStyle::Thumb},
        {"amuse05", 48, 20, ArtStyle::Caret},    {"amuse08", 48, 20, ArtStyle::Caret},
        {"amuse09", 48, 20, ArtStyle::Button},   {"amuse10", 48, 20, ArtStyle::Caret},
        {"cwugon2", 295, 326, ArtStyle::Panel},  {"amuse22", 252, 100, ArtStyle::Frame},
    };
    for (const char* n : {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16", "amuse17", "amuse18", "amuse19", "amuse20"})
        art.push_back({n, 52, 26, ArtStyle::Portrait});
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 210;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the board-game hall and its set-up pop-up ---
const bool casinoHallPicturesRegistered = datakit::AddStep("board-game hall pictures", WriteCasinoHallPictures);
