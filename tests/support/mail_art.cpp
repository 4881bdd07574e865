#include "support/mail_art.h"

#include <algorithm>
#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

std::vector<MrgEntry> MailWindowPictures() {
    const std::vector<UiArtEntry> art = {
        {"bok015", 400, 345, ArtStyle::Panel},     {"bok006", 274, 315, ArtStyle::Panel},
        {"bok008", 80, 52, ArtStyle::Portrait},    {"bok001", 96, 20, ArtStyle::Button, 2},
        {"bok002", 96, 20, ArtStyle::Button, 2},   {"bok007", 96, 20, ArtStyle::Button, 2},
        {"bok009", 96, 20, ArtStyle::Button, 2},   {"bok010", 96, 20, ArtStyle::Button, 2},
        {"bok011", 96, 20, ArtStyle::Button, 2},   {"bok003", 12, 12, ArtStyle::ArrowUp},
        {"bok004", 12, 12, ArtStyle::ArrowDown},   {"bok005", 10, 10, ArtStyle::Thumb},
        {"rea001", 96, 20, ArtStyle::Button, 2},   {"rea002", 238, 6, ArtStyle::Button},
        {"scr003", 48, 24, ArtStyle::Button, 2},   {"scr004", 10, 300, ArtStyle::Track},
        {"scr007", 12, 12, ArtStyle::ArrowUp},     {"scr008", 12, 12, ArtStyle::ArrowDown},
    };
    // The list, letter and compose windows take the pictures with written words under a name ending in "s"
    // in the simplified display; the kit draws them alike in both scripts (one copy per name: an archive
    // with a name twice is refused whole).
    const std::vector<std::string> written = {"bok015", "bok006", "bok008", "bok001", "bok002", "bok007",
                                              "bok009", "bok010", "bok011", "rea001"};
    std::vector<MrgEntry> entries, simplified;
    uint32_t tone = 61;
    for (const UiArtEntry& a : art) {
        const Canvas cv = DrawEntry(a, tone++);
        entries.push_back({a.name, UiPictureEntry(cv.width, cv.height, cv.pixels)});
        if (std::find(written.begin(), written.end(), a.name) != written.end())
            simplified.push_back({a.name + "s", entries.back().bytes});
    }
    entries.insert(entries.end(), simplified.begin(), simplified.end());
    return entries;
}

void WriteMailArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "rtmenu2.mrg", MailWindowPictures());
}

}  // namespace fixtures
