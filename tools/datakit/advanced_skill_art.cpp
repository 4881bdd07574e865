// The practice window's background "add006" (238 x 150, pic\menu10.mrg) in the kit's own panel style;
// its close button "cls002" and the practice pointer cursor\cur29_02.ani come with other windows' art.
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteAdvancedSkillArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {{"add006", 238, 150, ArtStyle::Panel}};
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 140;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the advanced skills' practice window ---
const bool advancedSkillArtRegistered = datakit::AddStep("advanced-skill practice window art", WriteAdvancedSkillArt);
