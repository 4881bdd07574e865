/*
 * Turns one table of names, styles and sizes into UI picture entries for the pet trade windows.
 * The table is grouped by window, and a picture that several windows use is listed once, in the
 * first group that needs it. The loop draws the rows in order with a rising tone and returns the
 * entries without writing a file.
 */
#include "support/pet_trade_art.h"

#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> PetTradeWindowPictures() {
    struct Piece {
        const char* name;
        ArtStyle style;
        int32_t w, h;
    };
    // Names must match exactly apart from what the archive's sorting folds: "pad23" here is a 24 x
    // 38 button, while "pad023" in the pet pack's table is a 150 x 150 frame. Plain names and
    // those ending in "s" are separate rows with the same size.
    static const Piece pieces[] = {
        // the trade window
        {"pad012", ArtStyle::Panel, 536, 425}, {"scr004", ArtStyle::Track, 10, 300},
        {"pad013", ArtStyle::Button, 21, 17}, {"pad014", ArtStyle::Button, 21, 17},
        {"pad015", ArtStyle::Button, 76, 30}, {"pad016", ArtStyle::Button, 76, 30},
        {"sil001", ArtStyle::Button, 38, 23}, {"sil001s", ArtStyle::Button, 38, 23},
        {"pad23", ArtStyle::Button, 24, 38}, {"pad018", ArtStyle::ArrowUp, 17, 20},
        {"pad019", ArtStyle::ArrowDown, 17, 20}, {"scr003", ArtStyle::Thumb, 10, 10},
        {"cls002", ArtStyle::Close, 16, 16},
        // the item pick
        {"ivt001", ArtStyle::Panel, 549, 435}, {"saf001", ArtStyle::Button, 56, 30},
        {"saf002", ArtStyle::Button, 56, 30}, {"tab001", ArtStyle::Button, 56, 20},
        {"tab002", ArtStyle::Button, 56, 20}, {"tab003", ArtStyle::Button, 56, 20},
        {"tab004", ArtStyle::Button, 56, 20}, {"tab001s", ArtStyle::Button, 56, 20},
        {"tab002s", ArtStyle::Button, 56, 20}, {"tab003s", ArtStyle::Button, 56, 20},
        {"tab004s", ArtStyle::Button, 56, 20}, {"scr001", ArtStyle::ArrowUp, 18, 20},
        {"scr002", ArtStyle::ArrowDown, 18, 20},
        // the shop and the boarded list
        {"pad017", ArtStyle::Panel, 536, 425}, {"pad020", ArtStyle::Button, 74, 30},
        {"pad021", ArtStyle::Button, 74, 30}, {"alf001", ArtStyle::Panel, 599, 422},
        {"map011", ArtStyle::Button, 25, 25}, {"map012", ArtStyle::Button, 25, 25},
        // the little devil
        {"sghost01", ArtStyle::Panel, 500, 379}, {"sghost02", ArtStyle::Portrait, 155, 130},
        {"sghost03", ArtStyle::Frame, 175, 67}, {"sghost04", ArtStyle::Caret, 167, 22},
        {"market03", ArtStyle::Frame, 232, 168}, {"pad008", ArtStyle::Button, 48, 20},
        {"pad008s", ArtStyle::Button, 48, 20}, {"pad022", ArtStyle::Button, 48, 20},
        {"pad022s", ArtStyle::Button, 48, 20},
    };
    std::vector<MrgEntry> entries;
    // The 41 rows take tones 110 to 150, above the pet pack's 70 to 86. "ivt001" is in both tables
    // at the same size, but gets tone 123 here and 70 there.
    uint32_t tone = 110;
    for (const Piece& p : pieces) {
        const Canvas c = DrawArt(p.style, p.w, p.h, tone++);
        entries.push_back({p.name, UiPictureEntry(c.width, c.height, c.pixels)});
    }
    return entries;
}

}  // namespace fixtures
