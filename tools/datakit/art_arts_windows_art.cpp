// The learning window's pictures (pic\rtmenu2.mrg): its background in both scripts, the list arrows,
// the scroll thumbs and the second picture.
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

using fixtures::ArtStyle;
using fixtures::Canvas;

void Fill(Canvas& cv, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) cv.Set(x, y, c);
}

// The 735 x 407 window: the offered list on the left (rows from x 100 to 312), the own list on the
// right, each on a light sheet with a dark groove for its thumb.
Canvas LearningBackground(uint32_t tone) {
    Canvas cv = fixtures::DrawArt(ArtStyle::Panel, 735, 407, tone);
    for (const int32_t left : {100, 434}) {
        Fill(cv, left - 80, 150, left + 212, 350, 0xDEB6);
        for (int32_t r = 1; r < 8; ++r) Fill(cv, left - 76, 177 + 20 * r, left + 206, 178 + 20 * r, 0xA534);
        Fill(cv, left + 208, 174, left + 220, 330, 0x2104);
    }
    return cv;
}

void WriteLearningPictures(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries;
    auto add = [&](const std::string& name, const Canvas& cv) {
        entries.push_back({name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    };
    add("lrn004", LearningBackground(41));
    add("lrn004s", LearningBackground(41));
    add("teach07", fixtures::DrawArt(ArtStyle::Frame, 200, 24, 42));
    add("lrn001", fixtures::DrawEntry({"", 32, 16, ArtStyle::ArrowUp, 2}, 43));
    add("lrn002", fixtures::DrawEntry({"", 32, 16, ArtStyle::ArrowDown, 2}, 43));
    add("lrn003", fixtures::DrawEntry({"", 12, 16, ArtStyle::Thumb, 1}, 44));
    datakit::WriteUiArchive(f, "rtmenu2.mrg", std::move(entries));
}

// --- learning window pictures ---
const bool learningPicturesRegistered = datakit::AddStep("learning window pictures", WriteLearningPictures);

}  // namespace
