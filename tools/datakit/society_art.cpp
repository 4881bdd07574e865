// The organisation windows' own pictures (pic\menu10.mrg): the on-line members' ground "org031"
// (469 x 370; "add025s" under the simplified display) with its page buttons "org032" and "org033"
// (36 x 20). A name another step already wrote keeps that step's picture.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteSocietyArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"org031", 469, 370, ArtStyle::Panel},
        {"add025s", 469, 370, ArtStyle::Panel},
        {"org032", 36, 20, ArtStyle::Button},
        {"org033", 36, 20, ArtStyle::Button},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 231;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the organisation windows' pictures ---
const bool societyArtRegistered = datakit::AddStep("organisation windows' art", WriteSocietyArt);
