// The conference menu's and the famous-sect slot window's pictures (pic\menu6.mrg): the menu panel
// "ash002" (254 x 240, shown as two slices), the result panel "ash004" (300 x 400), the close button
// "cls002", the slot window's drop-down button "new010" (18 x 20) and the slot list's ground "new011"
// (40 x 220, ten 20-pixel rows). A name another step already wrote keeps that step's picture.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteConferenceArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"ash002", 254, 240, ArtStyle::Panel}, {"ash004", 300, 400, ArtStyle::Panel},
        {"cls002", 16, 16, ArtStyle::Close},   {"new010", 18, 20, ArtStyle::ArrowDown},
        {"new011", 40, 220, ArtStyle::Track},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 171;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu6.mrg", std::move(entries));
}

}  // namespace

// --- the conference menu's and the famous-sect slot window's pictures ---
const bool conferenceArtRegistered = datakit::AddStep("conference and famous-sect slot windows' art", WriteConferenceArt);
