/*
 * Turns a fixed table of names, sizes and styles into drawn placeholder pictures and packs them
 * into one archive. Each row passes through DrawEntry and UiPictureEntry, and the resulting list
 * goes to WriteMrg.
 */
#include "support/gift_art.h"

#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> GiftWindowPictures() {
    static const UiArtEntry pictures[] = {
        // The flower window, its buttons and its phrase pop-up.
        {"lvr001", 613, 237, ArtStyle::Panel},     {"lvr001s", 613, 237, ArtStyle::Panel},
        {"lvr002", 180, 25, ArtStyle::Button, 2},   {"lvr002s", 180, 25, ArtStyle::Button, 2},
        {"lvr003", 180, 25, ArtStyle::Button, 2},   {"lvr003s", 180, 25, ArtStyle::Button, 2},
        {"lvr004", 26, 13, ArtStyle::ArrowUp, 2},  {"lvr005", 26, 13, ArtStyle::ArrowDown, 2},
        {"lvr007", 452, 95, ArtStyle::Panel},      {"lvr008", 24, 12, ArtStyle::ArrowUp, 2},
        {"lvr009", 24, 12, ArtStyle::ArrowDown, 2},
        // The sky-lantern window (its controls reach past its 400 x 300) and its lists.
        {"tnd001", 625, 250, ArtStyle::Panel},     {"tnd001s", 625, 250, ArtStyle::Panel},
        {"tnd001s1", 90, 20, ArtStyle::Frame},     {"tnd001s2", 90, 20, ArtStyle::Frame},
        {"tnd002", 26, 12, ArtStyle::ArrowUp, 2},  {"tnd003", 26, 12, ArtStyle::ArrowDown, 2},
        {"tnd004", 32, 18, ArtStyle::ArrowDown, 2}, {"tnd005", 86, 107, ArtStyle::Panel},
        {"tnd006", 474, 107, ArtStyle::Panel},
        // The feature choice lists' frames.
        {"maze", 464, 325, ArtStyle::Panel},
    };
    std::vector<MrgEntry> entries;
    // The tone follows a row's position: lvr001 gets 40, lvr001s 41. Inserting or moving a row
    // therefore changes the tone handed to the rows after it, so add new rows at the end to keep
    // existing pictures as they are.
    uint32_t tone = 40;
    for (const UiArtEntry& p : pictures) {
        const Canvas c = DrawEntry(p, tone++);
        entries.push_back({p.name, UiPictureEntry(c.width, c.height, c.pixels)});
    }
    return entries;
}

// The archive is built from this table alone, so nothing from an earlier menu10.mrg is merged in.
void WriteGiftWindowArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "menu10.mrg", GiftWindowPictures());
}

}  // namespace fixtures
