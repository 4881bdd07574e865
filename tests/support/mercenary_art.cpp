/*
 * Draws the seven pictures of the mercenary window and packs them into one archive. Single
 * pictures go from DrawArt straight through UiPictureEntry, while the house sheet is first put
 * together cell by cell on a larger canvas. WriteMrg then sorts the names, makes the folder and
 * writes the file.
 */
#include "support/mercenary_art.h"

#include <string>
#include <vector>

#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

std::string MercArt(ArtStyle style, int32_t w, int32_t h, uint32_t tone) {
    const Canvas cv = DrawArt(style, w, h, tone);
    return UiPictureEntry(cv.width, cv.height, cv.pixels);
}

// Twenty house cells, each a panel of its own tone so a wrong cell shows.
std::string HouseCells() {
    // Seven columns by three rows give 1190 x 339 and 21 places; the last stays as the Canvas
    // constructor leaves it, since k stops at 19.
    Canvas sheet(7 * 170, 3 * 113);
    for (int32_t k = 0; k < 20; ++k) {
        const Canvas cell = DrawArt(ArtStyle::Panel, 170, 113, static_cast<uint32_t>(40 + k));
        // Cell 9, for example, starts at x 340, y 113.
        for (int32_t y = 0; y < 113; ++y)
            for (int32_t x = 0; x < 170; ++x) sheet.At((k % 7) * 170 + x, (k / 7) * 113 + y) = cell.pixels[size_t(y) * 170 + x];
    }
    return UiPictureEntry(sheet.width, sheet.height, sheet.pixels);
}

}  // namespace

void WriteMercenaryWindowArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "menu4.mrg", {{"alf001", MercArt(ArtStyle::Panel, 599, 422, 31)},
                                               {"saf001", MercArt(ArtStyle::Button, 56, 30, 32)},
                                               {"saf002", MercArt(ArtStyle::Button, 56, 30, 33)},
                                               {"map011", MercArt(ArtStyle::ArrowUp, 25, 25, 34)},
                                               {"map012", MercArt(ArtStyle::ArrowDown, 25, 25, 35)},
                                               {"add006", MercArt(ArtStyle::Panel, 238, 150, 36)},
                                               {"home07", HouseCells()}});
}

}  // namespace fixtures
