// The house stalls' pictures (pic\menu10.mrg) in our own artwork: the purchase stall "home10" with its
// wanted-item cells, the sales stall's owner "home11" with its bag cells and buyer "home12" with its
// picked-item cells, the quantity dialog "home13"/"home13s", the money boxes "home19" and the list frame
// "home20". The cells are dark squares where the windows put their 36 x 36 items.
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

struct StallCellGrid {
    int32_t x, y, columns, rows;
};

// Dark cell squares with a light rim, 40 pixels apart.
void DrawStallCells(fixtures::Canvas& cv, const StallCellGrid& g) {
    for (int32_t r = 0; r < g.rows; ++r)
        for (int32_t c = 0; c < g.columns; ++c) {
            const int32_t x0 = g.x + 40 * c - 1, y0 = g.y + 40 * r - 1;
            for (int32_t y = y0; y < y0 + 38; ++y)
                for (int32_t x = x0; x < x0 + 38; ++x) {
                    if (x < 0 || y < 0 || x >= cv.width || y >= cv.height) continue;
                    const bool rim = x == x0 || y == y0 || x == x0 + 37 || y == y0 + 37;
                    cv.pixels[size_t(y) * size_t(cv.width) + size_t(x)] = rim ? 0xBDF7 : 0x10A2;
                }
        }
}

void WriteHouseStallArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    struct Piece {
        fixtures::UiArtEntry art;
        std::vector<StallCellGrid> cells;
    };
    const std::vector<Piece> pieces = {
        {{"home10", 571, 418, ArtStyle::Panel}, {{403, 88, 2, 6}}},
        {{"home11", 625, 414, ArtStyle::Panel}, {{84, 111, 5, 4}}},
        {{"home12", 629, 417, ArtStyle::Panel}, {{448, 108, 2, 6}}},
        {{"home13", 192, 192, ArtStyle::Panel}, {}},
        {{"home13s", 192, 192, ArtStyle::Panel}, {}},
        {{"home19", 200, 40, ArtStyle::Frame}, {}},
        {{"home20", 60, 270, ArtStyle::Track}, {}},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 241;
    for (const Piece& p : pieces) {
        fixtures::Canvas cv = fixtures::DrawEntry(p.art, tone++);
        for (const StallCellGrid& g : p.cells) DrawStallCells(cv, g);
        entries.push_back({p.art.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

}  // namespace

// --- the purchase and sales stalls of the houses ---
const bool houseStallArtRegistered = datakit::AddStep("house stall window art", WriteHouseStallArt);
