/*
 * Draws the list and talk window backgrounds and four portraits, and writes them as one archive.
 * ListArtEntry draws and encodes a picture, ListWindowPictures names and collects them, and
 * WriteListWindowArchive stores the result.
 */
#include "support/list_art.h"

#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {
// The canvas's own size goes to the encoder, so the header always fits the pixels drawn.
std::string ListArtEntry(ArtStyle style, int32_t w, int32_t h, uint32_t tone) {
    const Canvas cv = DrawArt(style, w, h, tone);
    return UiPictureEntry(cv.width, cv.height, cv.pixels);
}
}  // namespace

std::vector<MrgEntry> ListWindowPictures() {
    std::vector<MrgEntry> entries = {
        {"cwugon1", ListArtEntry(ArtStyle::Panel, 274, 184, 11)},
        {"cwugon7", ListArtEntry(ArtStyle::Panel, 264, 180, 12)},
        {"seaf06", ListArtEntry(ArtStyle::Panel, 335, 436, 13)},
        {"sghost01", ListArtEntry(ArtStyle::Panel, 500, 379, 14)},
        {"Child02", ListArtEntry(ArtStyle::Panel, 290, 340, 15)},
    };
    // Tones 21 to 24 keep the portraits apart from each other and from the panels' 11 to 15.
    for (int portrait = 1; portrait <= 4; ++portrait)
        entries.push_back({"s" + std::to_string(portrait),
                           ListArtEntry(ArtStyle::Portrait, 120, 120, static_cast<uint32_t>(20 + portrait))});
    return entries;
}

void WriteListWindowArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "menu6.mrg", ListWindowPictures());
}

}  // namespace fixtures
