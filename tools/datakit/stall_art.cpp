// The stall windows' pictures (pic\menu10.mrg; the bag's archive menu9.mrg is written whole by its own
// step), in our own artwork: the stock window "sghost01" with its
// bag ground "market03", the list pictures "clrball4" and "cwugon21".."cwugon24", the price and buyer
// windows' "lote04", the price input "ash001" with its editors "cwugon26" and "yes003" and buttons
// "pad020"/"pad021", the hawking window "market01", the buyer window's frame "vendor01", strip
// "vendor02" and buttons "Buy002"/"Buy003", and the stall-money window "add004" with "flw002(s)" and
// "flw003(s)". A name another step already wrote keeps that step's picture.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteStallArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"sghost01", 500, 379, ArtStyle::Panel},  {"market03", 232, 168, ArtStyle::Panel},
        {"clrball4", 181, 201, ArtStyle::Track},  {"cwugon21", 15, 201, ArtStyle::Track},
        {"cwugon22", 15, 15, ArtStyle::ArrowUp},  {"cwugon23", 15, 15, ArtStyle::ArrowDown},
        {"cwugon24", 15, 15, ArtStyle::Thumb},    {"lote04", 317, 449, ArtStyle::Panel},
        {"ash001", 250, 350, ArtStyle::Panel},    {"cwugon26", 198, 32, ArtStyle::Track},
        {"yes003", 158, 32, ArtStyle::Track},     {"pad020", 74, 30, ArtStyle::Button},
        {"pad021", 74, 30, ArtStyle::Button},     {"market01", 522, 397, ArtStyle::Panel},
        {"vendor01", 126, 126, ArtStyle::Frame},  {"vendor02", 297, 4, ArtStyle::Track},
        {"Buy002", 56, 30, ArtStyle::Button},     {"Buy003", 56, 30, ArtStyle::Button},
        {"add004", 194, 133, ArtStyle::Panel},    {"flw002", 48, 20, ArtStyle::Button},
        {"flw002s", 48, 20, ArtStyle::Button},    {"flw003", 48, 20, ArtStyle::Button},
        {"flw003s", 48, 20, ArtStyle::Button},    {"cls002", 16, 16, ArtStyle::Close},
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

// --- the stall windows' pictures ---
const bool stallArtRegistered = datakit::AddStep("stall windows' art", WriteStallArt);
