/*
 * Turns a fixed table of names, sizes and styles into archive entries, one for each row and in
 * table order. A row goes through DrawEntry, which gives a canvas, and the canvas goes through
 * UiPictureEntry, which gives the bytes stored under the row's name. Nothing is kept between
 * calls, so a caller gets a fresh list each time.
 */
#include "support/sect_window_art.h"

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> SectWindowPictures() {
    const std::vector<UiArtEntry> art = {
        // status and duties
        {"teach01", 750, 408, ArtStyle::Panel},   {"teach07", 306, 208, ArtStyle::Frame},
        {"myteam06", 280, 24, ArtStyle::Frame},   {"amuse22", 260, 108, ArtStyle::Frame},
        {"Buy002", 56, 30, ArtStyle::Button, 2},  {"Buy003", 56, 30, ArtStyle::Button, 2},
        {"scr001", 18, 20, ArtStyle::ArrowUp, 2}, {"scr002", 18, 20, ArtStyle::ArrowDown, 2},
        {"scr003", 24, 20, ArtStyle::Thumb},      {"vscrBG1", 25, 313, ArtStyle::Track},
        {"cls002", 16, 16, ArtStyle::Close, 2},
        // rules, punishments and the rule editor
        {"org001", 692, 500, ArtStyle::Panel},    {"org001s", 692, 500, ArtStyle::Panel},
        {"myteam03", 120, 30, ArtStyle::Frame},   {"myteam04", 120, 30, ArtStyle::Frame},
        {"myteam05", 320, 32, ArtStyle::Frame},   {"myteam01", 148, 28, ArtStyle::Button, 2},
        {"myteam02", 148, 28, ArtStyle::Button, 2}, {"myteam09", 148, 28, ArtStyle::Button, 2},
        {"myteam10", 148, 28, ArtStyle::Button, 2}, {"yes001", 48, 20, ArtStyle::Button, 2},
        {"yes002", 48, 20, ArtStyle::Button, 2},  {"yes003", 120, 26, ArtStyle::Frame},
        {"arr201", 36, 20, ArtStyle::ArrowUp, 2}, {"arr202", 36, 20, ArtStyle::ArrowDown, 2},
        {"org014", 48, 20, ArtStyle::Button, 2},  {"org015", 48, 20, ArtStyle::Button, 2},
        {"ash009", 16, 16, ArtStyle::Frame},      {"ash010", 16, 16, ArtStyle::Thumb},
        {"market06", 166, 31, ArtStyle::Frame},   {"ivt005", 17, 20, ArtStyle::ArrowDown, 3},
        {"cwugon6", 134, 118, ArtStyle::Panel},   {"org016", 353, 217, ArtStyle::Panel},
        {"org016s", 353, 217, ArtStyle::Panel},   {"myteam07", 62, 40, ArtStyle::Frame},
        {"myteam08", 62, 40, ArtStyle::Frame},    {"org007", 48, 20, ArtStyle::Button, 2},
        {"org007s", 48, 20, ArtStyle::Button, 2}, {"org008", 48, 20, ArtStyle::Button, 2},
        {"org008s", 48, 20, ArtStyle::Button, 2},
        // feature points, notes and the body editor
        {"amuse21", 353, 217, ArtStyle::Panel},   {"new005", 15, 15, ArtStyle::ArrowUp, 3},
        {"new006", 15, 15, ArtStyle::ArrowDown, 3}, {"merc02", 599, 422, ArtStyle::Panel},
        {"teach04", 285, 93, ArtStyle::Frame},
    };
    std::vector<MrgEntry> entries;
    // The tone counts up by one per row, so a row's place in the table decides it: teach01 is
    // drawn with 131, teach07 with 132 and org001, the twelfth row, with 142. A row put in the
    // middle shifts the tone of those after it, while one added at the end leaves them as they
    // were.
    uint32_t tone = 131;
    for (const UiArtEntry& a : art) {
        const Canvas cv = DrawEntry(a, tone++);
        // The size comes from the drawn canvas and not from the table row, so the stored width and
        // height belong to the pixels passed with them.
        entries.push_back({a.name, UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    return entries;
}

}  // namespace fixtures
