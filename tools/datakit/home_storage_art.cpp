// The home storage windows' pictures (pic\menu10.mrg) that no other window brings: the bookcase's
// background, the jewel box's list frame, the storage bag's background and its sort button.
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteHomeStorageArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"home14", 527, 401, ArtStyle::Panel},
        {"advskl04", 160, 170, ArtStyle::Frame},
        {"cwugon3", 520, 361, ArtStyle::Panel},
        {"scr009", 12, 12, ArtStyle::Button},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 211;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the bookcase, the jewel box and the storage bag ---
const bool homeStorageArtRegistered = datakit::AddStep("home storage window art", WriteHomeStorageArt);
