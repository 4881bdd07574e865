/*
 * Turns a table of names, styles and sizes into the secure trade window's UI picture entries,
 * drawn in table order and returned for the caller to put in an archive.
 */
#include "support/player_trade_art.h"

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> PlayerTradeWindowPictures() {
    struct Art {
        const char* name;
        ArtStyle style;
        int32_t w, h;
    };
    // Simplified names do not follow one pattern: "TrainP_s" has an underscore, "Bolk_Coins" has
    // none. "scr003" is 24 x 20 here but 10 x 10 in the pet windows' lists, so the two cannot
    // stand in for each other.
    static const Art arts[] = {
        {"frm005", ArtStyle::Panel, 549, 433},     {"frm005s", ArtStyle::Panel, 549, 433},
        {"NumBx", ArtStyle::Caret, 60, 18},        {"TrainP", ArtStyle::Button, 76, 23},
        {"TrainP_s", ArtStyle::Button, 76, 23},    {"Bolk_Coin", ArtStyle::Button, 76, 23},
        {"Bolk_Coins", ArtStyle::Button, 76, 23},  {"sil001", ArtStyle::Button, 38, 23},
        {"sil001s", ArtStyle::Button, 38, 23},     {"saf001", ArtStyle::Button, 56, 30},
        {"saf002", ArtStyle::Button, 56, 30},      {"cls002", ArtStyle::Close, 16, 16},
        {"tab001", ArtStyle::Button, 56, 20},      {"tab002", ArtStyle::Button, 56, 20},
        {"tab003", ArtStyle::Button, 56, 20},      {"tab004", ArtStyle::Button, 56, 20},
        {"scr001", ArtStyle::ArrowUp, 18, 20},     {"scr002", ArtStyle::ArrowDown, 18, 20},
        {"scr003", ArtStyle::Thumb, 24, 20},
    };
    std::vector<MrgEntry> entries;
    // Rises by one a row, from 170 to 188, so equal-sized buttons still get tones of their own.
    uint32_t tone = 170;
    for (const Art& p : arts) {
        const Canvas c = DrawArt(p.style, p.w, p.h, tone++);
        entries.push_back({p.name, UiPictureEntry(c.width, c.height, c.pixels)});
    }
    return entries;
}

}  // namespace fixtures
