/*
 * Turns a fixed table of names, styles and sizes into UI picture entries for the pet pack, errand
 * and friend windows. It only returns the list; putting it into an archive is left to the caller.
 */
#include "support/pet_pack_art.h"

#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> PetPackWindowPictures() {
    struct Piece {
        const char* name;
        ArtStyle style;
        int32_t w, h;
    };
    // Some names, such as "pad020", also stand in the pet trade's table with another size.
    // BuildMrg does not merge equal names, so joining both lists would store both pictures.
    static const Piece pieces[] = {
        {"ivt001", ArtStyle::Panel, 549, 435},  {"pad023", ArtStyle::Frame, 150, 150},
        {"seaf05", ArtStyle::Track, 17, 217},   {"pad024", ArtStyle::Icon, 24, 32},
        {"seaf18", ArtStyle::Button, 40, 24},   {"seaf02", ArtStyle::ArrowUp, 18, 20},
        {"seaf03", ArtStyle::ArrowDown, 18, 20}, {"seaf04", ArtStyle::Thumb, 24, 20},
        {"saf001", ArtStyle::Button, 56, 30},   {"saf002", ArtStyle::Button, 56, 30},
        {"tab002", ArtStyle::Button, 56, 20},   {"tab003", ArtStyle::Button, 56, 20},
        {"pad027", ArtStyle::Panel, 469, 465},  {"pad026", ArtStyle::Icon, 132, 44},
        {"pad020", ArtStyle::Button, 77, 34},   {"pad021", ArtStyle::Button, 77, 34},
        {"mirv001", ArtStyle::Panel, 140, 199},
    };
    std::vector<MrgEntry> entries;
    // Goes up by one for each row, from 70 to 86, so adding a row in the middle changes the look
    // of those below it.
    uint32_t tone = 70;
    for (const Piece& p : pieces) {
        const Canvas c = DrawArt(p.style, p.w, p.h, tone++);
        entries.push_back({p.name, UiPictureEntry(c.width, c.height, c.pixels)});
    }
    return entries;
}

}  // namespace fixtures
