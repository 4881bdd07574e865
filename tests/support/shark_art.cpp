/*
 * Draws a fixed table of window pictures and returns them as named entries in table order. Each
 * row's style and size go to DrawArt with a running tone, and the resulting canvas is encoded by
 * UiPictureEntry. The table is built once and only read afterwards, while the returned list is new
 * on each call and belongs to the caller.
 */
#include "support/shark_art.h"

#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> SharkWindowPictures() {
    // The style comes before the width and height here, and the rows below are filled by position,
    // so reordering these fields means reordering each row.
    struct Picture {
        const char* name;
        ArtStyle style;
        int32_t w, h;
    };
    // Rows are grouped by window, but the grouping has no effect on the result. A picture used by
    // several windows needs only one row, because entries carry just a name. The wide BolkSAni1
    // row is a strip of 16 steps of 340 pixels, 5440 in all.
    static const Picture pictures[] = {
        // the shark window and its point window
        {"BolkF005", ArtStyle::Panel, 534, 420},  {"cls002", ArtStyle::Close, 16, 16},
        {"BolkB011", ArtStyle::Button, 72, 28},   {"BolkB012", ArtStyle::Button, 72, 28},
        {"BolkB013", ArtStyle::Button, 72, 28},   {"BolkB014", ArtStyle::Button, 72, 28},
        {"BolkB015", ArtStyle::Button, 72, 28},   {"BolkB016", ArtStyle::Button, 72, 28},
        {"BolkB017U", ArtStyle::ArrowUp, 20, 18}, {"BolkB017D", ArtStyle::ArrowDown, 20, 18},
        {"Scr003", ArtStyle::Thumb, 24, 30},      {"BolkS1", ArtStyle::Portrait, 120, 110},
        {"BolkS2", ArtStyle::Portrait, 120, 110}, {"BolkS3", ArtStyle::Portrait, 120, 110},
        {"BolkS4", ArtStyle::Portrait, 120, 110}, {"BolkSF1", ArtStyle::Frame, 350, 270},
        {"BolkSAni1", ArtStyle::Panel, 340 * 16, 260},
        {"ash002", ArtStyle::Panel, 254, 240},    {"new005", ArtStyle::ArrowUp, 15, 15},
        {"new006", ArtStyle::ArrowDown, 15, 15},  {"yes001", ArtStyle::Button, 48, 20},
        {"yes002", ArtStyle::Button, 48, 20},
        // the race room and its table
        {"ash005", ArtStyle::Panel, 500, 400},    {"ash004", ArtStyle::Panel, 300, 400},
        {"amuse04", ArtStyle::Button, 48, 20},    {"amuse05", ArtStyle::Caret, 48, 20},
        {"amuse06", ArtStyle::Button, 48, 20},    {"amuse07", ArtStyle::Button, 48, 20},
        {"amuse08", ArtStyle::Caret, 48, 20},     {"amuse09", ArtStyle::Button, 48, 20},
        {"amuse10", ArtStyle::Caret, 48, 20},     {"BolkCk1", ArtStyle::Button, 48, 20},
        {"BolkCk2", ArtStyle::Caret, 48, 20},     {"BolkCk1s", ArtStyle::Button, 48, 20},
        {"BolkCk2s", ArtStyle::Caret, 48, 20},
        // the guardian god windows
        {"m9_005", ArtStyle::Panel, 445, 410},    {"m9_022", ArtStyle::Panel, 298, 354},
        {"m9_006", ArtStyle::Button, 77, 29},     {"m9_007", ArtStyle::Button, 77, 29},
        {"m9_008", ArtStyle::Button, 77, 29},     {"m9_009", ArtStyle::Button, 77, 29},
        {"m9_010", ArtStyle::Button, 77, 29},     {"m9_011", ArtStyle::Button, 77, 29},
        {"m9_012", ArtStyle::Button, 77, 29},     {"m9_013", ArtStyle::Button, 77, 29},
        {"m9_014", ArtStyle::Button, 50, 29},     {"m9_015", ArtStyle::Button, 50, 29},
        {"Life07", ArtStyle::Caret, 200, 33},     {"saf001", ArtStyle::Button, 56, 30},
        {"lottery2", ArtStyle::ArrowUp, 11, 11},  {"lottery3", ArtStyle::ArrowDown, 11, 11},
    };
    std::vector<MrgEntry> entries;
    // Pictures of one style and size differ only in this number. The four portraits BolkS1 to
    // BolkS4 get 101 to 104, and BolkF005 gets 90 as the first row. Moving a row therefore changes
    // its own tone and that of the rows it passes.
    uint32_t tone = 90;
    for (const Picture& p : pictures) {
        const Canvas c = DrawArt(p.style, p.w, p.h, tone++);
        entries.push_back({p.name, UiPictureEntry(c.width, c.height, c.pixels)});
    }
    return entries;
}

}  // namespace fixtures
