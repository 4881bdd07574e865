// The ship windows' own pictures (pic\menu10.mrg), in our own artwork: the crew job window "seaf07"
// (330 x 489) with its OK and reset buttons "seaf11"/"seaf12" and close button "seaf08"; the ferry panel's
// ground "seaf37" (800 x 158), its caption strips "seaf65"/"seaf44", bars "seaf45", icons "seaf63", zone
// icon "seaf69", command buttons "seaf57".."seaf62" (36 x 36) and "seaf70"/"seaf73" (25 x 25, three looks
// each) and channel pop-up button "btn001"; the crew pop-up's ground "seaf55" (435 x 130) and sail icon
// strip "seaf56" (two rows of eight 22 x 23). A name another step already wrote keeps that step's picture.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteShipWindowsArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"seaf07", 330, 489, ArtStyle::Panel},  {"seaf08", 46, 23, ArtStyle::Close, 2},
        {"seaf11", 128, 28, ArtStyle::Button, 2}, {"seaf12", 128, 28, ArtStyle::Button, 2},
        {"seaf37", 800, 158, ArtStyle::Panel},  {"seaf65", 101, 62, ArtStyle::Frame},
        {"seaf44", 101, 62, ArtStyle::Frame},   {"seaf45", 143, 169, ArtStyle::Track},
        {"seaf63", 18, 72, ArtStyle::Thumb},    {"seaf69", 18, 18, ArtStyle::Thumb},
        {"seaf57", 108, 36, ArtStyle::Button, 3}, {"seaf58", 108, 36, ArtStyle::Button, 3},
        {"seaf59", 108, 36, ArtStyle::Button, 3}, {"seaf60", 108, 36, ArtStyle::Button, 3},
        {"seaf61", 108, 36, ArtStyle::Button, 3}, {"seaf62", 108, 36, ArtStyle::Button, 3},
        {"seaf70", 75, 25, ArtStyle::Button, 3},  {"seaf73", 75, 25, ArtStyle::Button, 3},
        {"btn001", 40, 20, ArtStyle::ArrowUp, 2}, {"seaf55", 435, 130, ArtStyle::Panel},
        {"seaf56", 176, 46, ArtStyle::Thumb},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 361;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the ship windows' pictures ---
const bool shipWindowsArtRegistered = datakit::AddStep("ship windows' art", WriteShipWindowsArt);
