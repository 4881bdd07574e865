// The wedding windows' pictures (pic\menu10.mrg): the proposal's ground "mag008" (352 x 255), the
// calendar "mag002"/"mag002s" (739 x 370) with its eight day columns, four slot rows and the row-label
// strip drawn in, and the prize window "mag001"/"mag001s" (567 x 448) with the three prize frames and the
// bag grid's frame. The buttons, tabs and scroll pictures they share are the shop step's.
#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WeddingBox(fixtures::Canvas& cv, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t ink) {
    for (int32_t i = 0; i < w; ++i) {
        cv.Set(x + i, y, ink);
        cv.Set(x + i, y + h - 1, ink);
    }
    for (int32_t j = 0; j < h; ++j) {
        cv.Set(x, y + j, ink);
        cv.Set(x + w - 1, y + j, ink);
    }
}

fixtures::Canvas WeddingCalendarArt(uint32_t tone) {
    fixtures::Canvas cv = fixtures::DrawEntry({"mag002", 739, 370, fixtures::ArtStyle::Panel}, tone);
    constexpr uint16_t Gold = 0xFEA0, Red = 0xB000;
    WeddingBox(cv, 102, 89, 572, 29, Gold);  // the date bar
    for (int32_t r = 0; r < 4; ++r) WeddingBox(cv, 64, 121 + 42 * r, 34, 42, Red);
    for (int32_t c = 0; c < 8; ++c)
        for (int32_t r = 0; r < 4; ++r) WeddingBox(cv, 104 + 72 * c - 2, 124 + 42 * r - 2, 68, 44, Gold);
    return cv;
}

fixtures::Canvas WeddingGiftArt(uint32_t tone) {
    fixtures::Canvas cv = fixtures::DrawEntry({"mag001", 567, 448, fixtures::ArtStyle::Panel}, tone);
    constexpr uint16_t Gold = 0xFEA0;
    for (int32_t x : {94, 162, 230}) WeddingBox(cv, x - 2, 101, 40, 40, Gold);
    for (int32_t c = 0; c < 5; ++c)
        for (int32_t r = 0; r < 4; ++r) WeddingBox(cv, 70 + 40 * c - 1, 184 + 40 * r - 1, 38, 38, Gold);
    return cv;
}

void WriteWeddingArt(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries;
    auto add = [&](const char* name, const fixtures::Canvas& cv) {
        entries.push_back({name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    };
    add("mag008", fixtures::DrawEntry({"mag008", 352, 255, fixtures::ArtStyle::Panel}, 211));
    add("mag002", WeddingCalendarArt(212));
    add("mag002s", WeddingCalendarArt(213));
    add("mag001", WeddingGiftArt(214));
    add("mag001s", WeddingGiftArt(215));
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the wedding windows' pictures ---
const bool weddingArtRegistered = datakit::AddStep("wedding proposal, calendar and prize windows' art", WriteWeddingArt);
