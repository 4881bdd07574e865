/*
 * Draws placeholder pictures for the character panel windows, one table row each, and encodes them
 * as archive entries. CharPanelPictures returns the list for callers that build a larger archive;
 * WriteCharPanelArchive writes it alone.
 */
#include "support/char_panel_art.h"

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> CharPanelPictures() {
    const std::vector<UiArtEntry> art = {
        {"inf007", 523, 458, ArtStyle::Panel},
        {"inf001", 60, 52, ArtStyle::Portrait},  {"inf002", 60, 52, ArtStyle::Portrait},
        {"inf003", 60, 52, ArtStyle::Portrait},  {"inf008", 60, 52, ArtStyle::Portrait},
        {"inf004", 24, 12, ArtStyle::Thumb, 2},  {"inf005", 24, 12, ArtStyle::Thumb, 2},
        {"inf006", 24, 12, ArtStyle::Thumb, 2},  {"inf009", 24, 12, ArtStyle::Thumb, 2},
        {"arr201", 72, 20, ArtStyle::ArrowUp, 2},
        {"lottery2", 33, 11, ArtStyle::Button, 3}, {"lottery3", 33, 11, ArtStyle::Button, 3},
        {"bne001", 411, 368, ArtStyle::Panel},
        {"Saf001", 112, 30, ArtStyle::Button, 2}, {"Saf002", 112, 30, ArtStyle::Button, 2},
        {"flw002", 96, 20, ArtStyle::Button, 2},  {"flw003", 96, 20, ArtStyle::Button, 2},
    };
    std::vector<MrgEntry> entries;
    // Tones follow table order: inf007 gets 71, inf001 72. Reordering rows changes the tone each
    // picture is drawn with.
    uint32_t tone = 71;
    for (const UiArtEntry& a : art) {
        const Canvas cv = DrawEntry(a, tone++);
        entries.push_back({a.name, UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    return entries;
}

// WriteCommandPanelArchive uses the same path, so a caller wanting both sets should join the two
// lists and write once.
void WriteCharPanelArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "menu7.mrg", CharPanelPictures());
}

}  // namespace fixtures
