// The pictures of the auction house, the item mall and the card market windows that no other window
// brings, in our own artwork (pic\menu10.mrg): the auction's main window and its bid and list buttons, the
// own-lots pop-up, the mall's backgrounds, tabs, goods buttons, cart and page arrows and bulletin bars.
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteMarketArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"Frm008", 800, 548, ArtStyle::Panel},     {"Frm008s", 800, 548, ArtStyle::Panel},
        {"saf003", 60, 24, ArtStyle::Button},      {"saf003s", 60, 24, ArtStyle::Button},
        {"saf004", 60, 24, ArtStyle::Button},      {"saf004s", 60, 24, ArtStyle::Button},
        {"add012", 250, 180, ArtStyle::Panel},     {"BolkF001", 800, 600, ArtStyle::Panel},
        {"BolkF002", 470, 370, ArtStyle::Frame},   {"BolkF003", 110, 180, ArtStyle::Frame},
        {"BolkSman", 170, 200, ArtStyle::Portrait}, {"BolkB001", 102, 28, ArtStyle::Button},
        {"BolkB002", 102, 28, ArtStyle::Button},   {"BolkB003", 74, 23, ArtStyle::Button},
        {"BolkB004", 74, 23, ArtStyle::Button},    {"BolkB005", 74, 23, ArtStyle::Button},
        {"BolkB006", 74, 23, ArtStyle::Button},    {"BolkB007", 74, 23, ArtStyle::Button},
        {"BolkB008", 86, 18, ArtStyle::Button},    {"BolkB009U", 20, 18, ArtStyle::ArrowUp},
        {"BolkB009D", 20, 18, ArtStyle::ArrowDown}, {"BolkB010L", 20, 18, ArtStyle::Button},
        {"BolkB010R", 20, 18, ArtStyle::Button},   {"BolkF004", 331, 43, ArtStyle::Frame},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 241;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the auction house, the item mall and the card market ---
const bool marketArtRegistered = datakit::AddStep("market window art", WriteMarketArt);
