// The famous-sect battle windows' pictures (pic\menu6.mrg), each at the size its window lays it out: the
// camp window's background "ash005" (500 x 400, laid four times to fill 800 x 500), corner ornaments
// "bullet01".."bullet04" (33 x 36), camp figures "god001".."god003", name plates "market06", the four
// title pictures "Famous1".."Famous4" and their simplified "…s" set, the battlefield pictures
// "Scene1750"/"Scene1751", its buttons (two frames each: "amuse04", "amuse06", "amuse07" 48 x 20,
// "seaf25"/"seaf26" 10 x 11, "seaf74" 29 x 29, "cls002" 16 x 16) and camp marker "seaf75"; the shop's
// background "amuse21" (357 x 217). The fighter hire's pictures come with the tournament windows'.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteFamousPictures(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"ash005", 500, 400, ArtStyle::Panel},
        {"amuse21", 357, 217, ArtStyle::Panel},
        {"market06", 166, 31, ArtStyle::Frame},
        {"Scene1750", 90, 60, ArtStyle::Panel},
        {"Scene1751", 90, 60, ArtStyle::Track},
        {"amuse04", 96, 20, ArtStyle::Button, 2},
        {"amuse06", 96, 20, ArtStyle::Button, 2},
        {"amuse07", 96, 20, ArtStyle::Button, 2},
        {"seaf25", 20, 11, ArtStyle::Button, 2},
        {"seaf26", 20, 11, ArtStyle::Button, 2},
        {"seaf74", 58, 29, ArtStyle::Close, 2},
        {"seaf75", 18, 18, ArtStyle::Icon},
        {"cls002", 32, 16, ArtStyle::Close, 2},
    };
    for (const char* n : {"bullet01", "bullet02", "bullet03", "bullet04"}) art.push_back({n, 33, 36, ArtStyle::Frame});
    for (const char* n : {"god001", "god002", "god003"}) art.push_back({n, 80, 90, ArtStyle::Portrait});
    for (const char* n : {"Famous1", "Famous2", "Famous3", "Famous4", "Famous1s", "Famous2s", "Famous3s", "Famous4s"})
        art.push_back({n, 110, 40, ArtStyle::Caret});
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 170;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu6.mrg", std::move(entries));
}

}  // namespace

// --- the famous-sect battle windows' pictures ---
const bool famousPicturesRegistered = datakit::AddStep("famous-sect battle pictures", WriteFamousPictures);
