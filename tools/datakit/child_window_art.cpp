// The own child's window and command menu pictures (pic\menu10.mrg) that no other window brings: the
// item-transfer background "home15" (619 x 418), the sale list "advskl02" (85 x 164), the menu's button
// "Child01" (93 x 42), and the child's portraits "hbd100".."hbd1020" (boys by looks byte) and
// "hgd101".."hgd1020" (girls, looks byte less 127), 96 x 96.
#include <string>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteChildWindowPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"home15", 619, 418, ArtStyle::Panel},
        {"advskl02", 85, 164, ArtStyle::Frame},
        {"Child01", 93, 42, ArtStyle::Button},
    };
    std::vector<std::string> portraits;
    for (int n = 0; n <= 20; ++n) portraits.push_back("hbd10" + std::to_string(n));
    for (int n = 1; n <= 20; ++n) portraits.push_back("hgd10" + std::to_string(n));
    for (const std::string& n : portraits) art.push_back({n, 96, 96, ArtStyle::Portrait});
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 60;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the child window's pictures ---
const bool childWindowPicturesRegistered = datakit::AddStep("child window pictures", WriteChildWindowPictures);
