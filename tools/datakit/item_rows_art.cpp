// The shortcut item rows' artwork the standard archives lack: the greeting card's picture "Beatify"
// (pic\menu7.mrg) and the pointer pictures the rows load into their cursor slots (cursor\*.ani), each a
// one-frame 32 x 32 two-colour animated cursor with its own mark.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit.h"
#include "support/cursor_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

// A white arrow outline with `mark` (0..15) as a row of dots under it.
std::string IraCursor(int32_t mark) {
    return fixtures::OneFrameCursor(
        [mark](int32_t x, int32_t y) {
            const bool arrow = (x == 0 && y < 16) || (x == y && x < 11) || (y == 15 && x < 6);
            const bool dots = y == 22 && x >= 2 && x < 2 + 2 * 16 && (x - 2) % 2 == 0 && ((x - 2) / 2) <= mark;
            return arrow || dots;
        },
        0, 0);
}

void WriteItemRowArt(const datakit::Folders& f) {
    const fixtures::UiArtEntry card{"Beatify", 376, 251, fixtures::ArtStyle::Panel};
    const fixtures::Canvas cv = fixtures::DrawEntry(card, 83);
    datakit::WriteUiArchive(f, "menu7.mrg", {{card.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)}});
    // The names as the rows spell them. cursor\cur24_02.ani is the self-created arts' partner pointer,
    // written by that step: writing it here too would leave the file to whichever step runs last.
    const char* const pointers[] = {"cur46_01", "Cur59_02", "Cur44_01", "Cur56_02", "Cur57_02",
                                    "Cur58_02", "cur08_03", "cur14_03", "cur01_04", "Cur61_02", "cur60_02",
                                    "cur63_02", "cur68_02", "Cur62_02"};
    int32_t mark = 0;
    for (const char* name : pointers) {
        if (mark == 2) ++mark;  // keeps the other pointers' marks as they were
        datakit::WriteDataFile(f.data / "cursor" / (std::string(name) + ".ani"), IraCursor(mark++));
    }
}

}  // namespace

// --- the shortcut item rows' card and pointers ---
const bool itemRowArtRegistered = datakit::AddStep("shortcut item rows' card and pointers", WriteItemRowArt);
