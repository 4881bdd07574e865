// The tournament windows' pictures the standard archives lack (pic\menu6.mrg): the query windows'
// background "ash004", the hero-role and duel choice background "merc02" with its page arrows
// "map013"/"map014" (25 x 25 frames) and buttons "saf001"/"saf002" (two 56 x 30 frames), the champion
// team table's background "cser_1", list frame "cser_3", thumb "cser_2", button underline "Life07" and
// lock "seaf75", and the champion prize box's background "child02", each at its window's size.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteTournamentWindowPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"ash004", 300, 400, ArtStyle::Panel},
        {"merc02", 599, 422, ArtStyle::Panel},
        {"map013", 25, 25, ArtStyle::ArrowUp},
        {"map014", 25, 25, ArtStyle::ArrowDown},
        {"saf001", 112, 30, ArtStyle::Button, 2},
        {"saf002", 112, 30, ArtStyle::Button, 2},
        {"cser_1", 500, 450, ArtStyle::Panel},
        {"cser_3", 440, 340, ArtStyle::Frame},
        {"cser_2", 15, 27, ArtStyle::Thumb},
        {"Life07", 80, 2, ArtStyle::Caret},
        {"seaf75", 16, 16, ArtStyle::Icon},
        {"child02", 290, 340, ArtStyle::Panel},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 140;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu6.mrg", std::move(entries));
}

}  // namespace

// --- the tournament windows' pictures ---
const bool tournamentWindowPicturesRegistered = datakit::AddStep("tournament window pictures", WriteTournamentWindowPictures);
