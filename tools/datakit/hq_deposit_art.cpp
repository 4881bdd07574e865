// The item deposit window's and the headquarters lists' pictures (pic\menu10.mrg): the deposit and
// poison-making backgrounds, the page and poison tabs, the confirm and take-back buttons, the scroll bar's
// arrows and thumb, the list frame and the war news title.
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteHqDepositArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"ivt001", 549, 435, ArtStyle::Panel},   {"psn001", 362, 482, ArtStyle::Panel},
        {"psn002", 180, 60, ArtStyle::Frame},    {"psn002s", 180, 60, ArtStyle::Frame},
        {"saf001", 56, 30, ArtStyle::Button},    {"saf002", 56, 30, ArtStyle::Button},
        {"cls002", 16, 16, ArtStyle::Close},     {"scr001", 18, 20, ArtStyle::ArrowUp},
        {"scr002", 18, 20, ArtStyle::ArrowDown}, {"scr003", 24, 20, ArtStyle::Thumb},
        {"alf001", 599, 422, ArtStyle::Panel},   {"alf004", 300, 40, ArtStyle::Frame},
        {"alf004s", 300, 40, ArtStyle::Frame},   {"scr005", 10, 10, ArtStyle::Thumb},
        {"scr007", 12, 12, ArtStyle::ArrowUp},   {"scr008", 12, 12, ArtStyle::ArrowDown},
    };
    for (const char* tab : {"tab001", "tab002", "tab003", "tab004", "psn003", "psn004", "psn005", "psn006"}) {
        art.push_back({tab, 56, 20, ArtStyle::Button});
        art.push_back({std::string(tab) + "s", 56, 20, ArtStyle::Button});
    }
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 173;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the item deposit window and the headquarters bids and war news ---
const bool hqDepositArtRegistered = datakit::AddStep("item deposit and headquarters list art", WriteHqDepositArt);
