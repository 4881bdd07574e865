// The NPC shop's, the bank's and the received objects' pictures (pic\menu10.mrg, beside the secure
// trade's): the shop's background "buy001"/"buy001s" (737 x 408), its trade and clear buttons, the buy
// and sell tabs and the two grids' arrows and thumbs; the bank's store window "frm004" (470 x 400) with
// the bag grid's tabs and bar; the withdrawal and received lists' ground "get003" (400 x 370) with their
// buttons. A name another step already wrote keeps that step's picture.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteShopBankArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"buy001", 737, 408, ArtStyle::Panel},  {"buy001s", 737, 408, ArtStyle::Panel},
        {"Buy002", 70, 30, ArtStyle::Button},   {"Buy003", 70, 30, ArtStyle::Button},
        {"Buy004", 70, 24, ArtStyle::Button},   {"Buy004s", 70, 24, ArtStyle::Button},
        {"Buy005", 70, 24, ArtStyle::Button},   {"Buy005s", 70, 24, ArtStyle::Button},
        {"Scr001", 16, 16, ArtStyle::ArrowUp},  {"Scr002", 16, 16, ArtStyle::ArrowDown},
        {"Scr003", 16, 16, ArtStyle::Thumb},    {"cls002", 16, 16, ArtStyle::Close},
        {"frm004", 470, 400, ArtStyle::Panel},  {"vscrBG1", 18, 240, ArtStyle::Track},
        {"tab001", 56, 20, ArtStyle::Button},   {"tab002", 56, 20, ArtStyle::Button},
        {"tab003", 56, 20, ArtStyle::Button},   {"tab004", 56, 20, ArtStyle::Button},
        {"tab001s", 56, 20, ArtStyle::Button},  {"tab002s", 56, 20, ArtStyle::Button},
        {"tab003s", 56, 20, ArtStyle::Button},  {"tab004s", 56, 20, ArtStyle::Button},
        {"get003", 400, 370, ArtStyle::Panel},  {"bok002", 60, 24, ArtStyle::Button},
        {"yes001", 60, 24, ArtStyle::Button},   {"yes002", 60, 24, ArtStyle::Button},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 181;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the NPC shop's, the bank's and the received objects' pictures ---
const bool shopBankArtRegistered = datakit::AddStep("shop, bank and received objects windows' art", WriteShopBankArt);
