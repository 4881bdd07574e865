// The shipyard windows' pictures (pic\menu10.mrg), in our own artwork: the new ship window "seaf09"
// (489 x 331) with its ship strip "seaf36" (six 170 x 105 frames, one per kind); the supply window "seaf10"
// (399 x 507) with its plus and minus buttons "seaf13"/"seaf14" (15 x 15) and close button "seaf20"
// (23 x 23); the ship item window's hire and make buttons "seaf34"/"seaf35" and their simplified "…s" set
// (64 x 28), page buttons "seaf15"/"seaf16" (39 x 37); the building panel's finish button "seaf21" (55 x 26),
// strip and column arrows "seaf27"/"seaf28" (16 x 16) and "seaf29"/"seaf30" (28 x 28), the hover and
// selection frames "seaf22"/"seaf23" (60 x 60), the discard mark "seaf31", the type-name plate "seaf33" and
// the job bar "tbr001" (48 x 6) in its frame "tbr002" (62 x 12). Buttons hold two looks side by side. A
// name another step already wrote keeps that step's picture.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteShipyardWindowsArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"seaf09", 489, 331, ArtStyle::Panel},     {"seaf10", 399, 507, ArtStyle::Panel},
        {"seaf36", 1020, 105, ArtStyle::Portrait}, {"seaf13", 30, 15, ArtStyle::ArrowUp, 2},
        {"seaf14", 30, 15, ArtStyle::ArrowDown, 2}, {"seaf20", 46, 23, ArtStyle::Close, 2},
        {"seaf34", 128, 28, ArtStyle::Button, 2},  {"seaf34s", 128, 28, ArtStyle::Button, 2},
        {"seaf35", 128, 28, ArtStyle::Button, 2},  {"seaf35s", 128, 28, ArtStyle::Button, 2},
        {"seaf15", 78, 37, ArtStyle::ArrowUp, 2},  {"seaf16", 78, 37, ArtStyle::ArrowDown, 2},
        {"seaf21", 110, 26, ArtStyle::Button, 2},  {"seaf27", 32, 16, ArtStyle::ArrowUp, 2},
        {"seaf28", 32, 16, ArtStyle::ArrowDown, 2}, {"seaf29", 56, 28, ArtStyle::ArrowUp, 2},
        {"seaf30", 56, 28, ArtStyle::ArrowDown, 2}, {"seaf22", 60, 60, ArtStyle::Frame},
        {"seaf23", 60, 60, ArtStyle::Frame},       {"seaf31", 32, 44, ArtStyle::Close},
        {"seaf33", 112, 22, ArtStyle::Caret},      {"tbr001", 48, 6, ArtStyle::Caret},
        {"tbr002", 62, 12, ArtStyle::Track},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 523;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the shipyard windows' pictures ---
const bool shipyardWindowsArtRegistered = datakit::AddStep("shipyard windows pictures", WriteShipyardWindowsArt);
