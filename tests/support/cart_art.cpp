/*
 * Draws placeholder pictures for the carriage and stable windows and packs them as archive
 * entries. CartWindowPictures walks one table of name, size and style, has DrawEntry paint each
 * row and encodes the canvas as a picture entry. WriteCartWindowArchive stores that list as an
 * archive under the data folder, while a caller with its own archive can take the list alone.
 */
#include "support/cart_art.h"

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> CartWindowPictures() {
    // A button strip holds its normal and pressed looks side by side: twice the button's width.
    const std::vector<UiArtEntry> art = {
        // the ticket window and its pop-ups
        {"ctg001", 738, 351, ArtStyle::Panel},     {"ctg001s", 738, 351, ArtStyle::Panel},
        {"Ctg002", 129, 151, ArtStyle::Frame},     {"Ctg003", 50, 25, ArtStyle::ArrowDown, 2},
        {"Ctg004", 194, 30, ArtStyle::Button, 2},   {"Ctg005", 194, 30, ArtStyle::Button, 2},
        {"cwugon21", 15, 200, ArtStyle::Track},    {"cwugon22", 15, 15, ArtStyle::ArrowUp},
        {"cwugon23", 15, 15, ArtStyle::ArrowDown}, {"cwugon24", 13, 13, ArtStyle::Thumb},
        // the destination window
        {"add005", 238, 210, ArtStyle::Panel},     {"yes001", 96, 20, ArtStyle::Button, 2},
        {"yes002", 96, 20, ArtStyle::Button, 2},   {"yes003", 158, 32, ArtStyle::Frame},
        {"ivt005", 34, 20, ArtStyle::ArrowDown, 2},
        // the timetable window and its line list
        {"add010", 260, 350, ArtStyle::Panel},     {"scr004", 10, 296, ArtStyle::Track},
        {"scr005", 10, 10, ArtStyle::Thumb},       {"scr007", 24, 12, ArtStyle::ArrowUp, 2},
        {"scr008", 24, 12, ArtStyle::ArrowDown, 2}, {"cls002", 32, 16, ArtStyle::Close, 2},
        {"hsu001", 140, 200, ArtStyle::Frame},     {"scr001", 34, 20, ArtStyle::ArrowUp, 2},
        {"scr002", 34, 20, ArtStyle::ArrowDown, 2},
        // the horse stable
        {"alf001", 599, 422, ArtStyle::Panel},     {"saf001", 112, 30, ArtStyle::Button, 2},
        {"saf002", 112, 30, ArtStyle::Button, 2},   {"map011", 50, 25, ArtStyle::ArrowUp, 2},
        {"map012", 50, 25, ArtStyle::ArrowDown, 2},
    };
    std::vector<MrgEntry> entries;
    // The tone goes up by one per row: 211 for ctg001, 212 for ctg001s. A row inserted in the
    // middle shifts the tone of every later row, so append to the table to keep the existing
    // pictures as they are.
    uint32_t tone = 211;
    for (const UiArtEntry& a : art) {
        const Canvas cv = DrawEntry(a, tone++);
        // Width and height come from the canvas, so they belong to the pixels passed with them.
        entries.push_back({a.name, UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    return entries;
}

void WriteCartWindowArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "menu9.mrg", CartWindowPictures());
}

}  // namespace fixtures
