// The strong box's, the porter's, the logistics store's, the escort agency's and the post office's
// pictures (pic\menu10.mrg): the password dialog "add006" with its editor ground "yes003" and its OK and
// cancel buttons "flw002"/"flw003" (and their simplified-script twins), the store window's simplified
// ground "frm004s", the received objects' ground "get001" and its take button "get002". The store
// windows' plain ground, tabs and close button and the job lists' "get003" are the bank's.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteStorageWindowsArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"add006", 230, 150, ArtStyle::Panel},  {"yes003", 140, 32, ArtStyle::Track},
        {"flw002", 48, 20, ArtStyle::Button},   {"flw002s", 48, 20, ArtStyle::Button},
        {"flw003", 48, 20, ArtStyle::Button},   {"flw003s", 48, 20, ArtStyle::Button},
        {"frm004s", 470, 400, ArtStyle::Panel}, {"get001", 411, 368, ArtStyle::Panel},
        {"get002", 56, 24, ArtStyle::Button},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 421;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the strong box, porter, logistics store, escort agency and post office windows ---
const bool storageWindowsArtRegistered = datakit::AddStep("strong box, escort agency and post office windows' art", WriteStorageWindowsArt);
