// The house windows' buttons (pic\menu10.mrg): the attributes window's commands "home01" to "home06",
// "home08" and "home09" with their simplified-script twins, and the door's "Market14" and "Market15",
// all 48 x 20. The window's background "pad001", the house sheet "home07" and the dialogs' panels and
// buttons come from the steps that wrote them first.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteHouseWindowsArt(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 331;
    for (const char* base : {"home01", "home02", "home03", "home04", "home06", "home08", "home09"})
        for (const std::string& name : {std::string(base), std::string(base) + "s"}) {
            const fixtures::Canvas cv = fixtures::DrawEntry({name, 48, 20, fixtures::ArtStyle::Button}, tone++);
            entries.push_back({name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
        }
    for (const char* name : {"Market14", "Market15"}) {
        const fixtures::Canvas cv = fixtures::DrawEntry({name, 48, 20, fixtures::ArtStyle::Button}, tone++);
        entries.push_back({name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the house windows' buttons ---
const bool houseWindowsArtRegistered = datakit::AddStep("house windows' buttons", WriteHouseWindowsArt);
