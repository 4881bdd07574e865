/*
 * Draws the pet windows' pictures and writes them as one archive. All pictures pass through a
 * single lambda that draws, encodes and collects them, and the list is handed to WriteMrg at the
 * end.
 */
#include "support/pet_art.h"

#include <string>
#include <vector>

#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

void WritePetWindowArchive(const std::filesystem::path& dataRoot) {
    std::vector<MrgEntry> entries;
    // Shared by all calls of add and raised by each, so a picture's tone depends on call order:
    // "pad001" gets 40, "pad006" 41 and "pad006s" 42. A call put in between shifts the tones after
    // it.
    uint32_t tone = 40;
    auto add = [&](const std::string& name, ArtStyle style, int32_t w, int32_t h) {
        const Canvas c = DrawArt(style, w, h, tone++);
        entries.push_back({name, UiPictureEntry(c.width, c.height, c.pixels)});
    };
    add("pad001", ArtStyle::Panel, 535, 421);
    for (const char* name : {"pad006", "pad007", "pad008", "pad022", "pad010", "pad011", "pet002", "pet003"}) {
        add(name, ArtStyle::Button, 48, 20);
        add(std::string(name) + "s", ArtStyle::Button, 48, 20);
    }
    add("pad002", ArtStyle::ArrowUp, 16, 20);
    add("pad003", ArtStyle::ArrowDown, 16, 20);
    add("pad004", ArtStyle::Button, 21, 18);
    add("pad005", ArtStyle::Button, 21, 18);
    add("scr003", ArtStyle::Thumb, 10, 10);
    WriteMrg(dataRoot / "pic" / "menu5.mrg", std::move(entries));
}

}  // namespace fixtures
