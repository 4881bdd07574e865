/*
 * Draws three pictures as palette indices on a small canvas and packs them as run-length entries.
 * Each picture function fills a canvas with boxes and discs, CompEntry joins its cells to the
 * shared palette, and ComponentArchive bundles the results under their names. Later shapes
 * overwrite earlier ones, so the drawing order decides what is seen.
 */
#include "support/component_art.h"

#include <cstdint>
#include <vector>

#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

// Packs 8-bit channels as RGB565 by dropping their low bits: (255, 220, 90) gives 31, 55 and 11,
// or 0xFEEB. Channels must lie in 0..255, since nothing is clamped.
constexpr uint16_t CompRgb(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

struct CompCanvas {
    int32_t width, height;
    std::vector<uint8_t> index;
    CompCanvas(int32_t w, int32_t h) : width(w), height(h), index(static_cast<size_t>(w) * h, 0) {}
    void Set(int32_t x, int32_t y, uint8_t v) {
        // Testing x as well as y keeps a shape that crosses a side edge from running into the
        // neighbouring row.
        if (x >= 0 && y >= 0 && x < width && y < height) index[static_cast<size_t>(y) * width + x] = v;
    }
    void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) Set(x, y, v);
    }
    void Disc(int32_t cx, int32_t cy, int32_t r, uint8_t v, uint8_t shade) {
        for (int32_t y = cy - r; y <= cy + r; ++y)
            for (int32_t x = cx - r; x <= cx + r; ++x) {
                const int32_t dx = x - cx, dy = y - cy;
                // Pixels towards the lower right take the shade: with r = 38, those where dx + dy
                // exceeds 19.
                if (dx * dx + dy * dy <= r * r) Set(x, y, (dx + dy > r / 2) ? shade : v);
            }
    }
};

// Palette: 0 key, then trunk, leaves, dark leaves, wall, roof, dark roof, stone, light, window.
const std::vector<uint16_t>& CompPalette() {
    static const std::vector<uint16_t> p{0,
                                         CompRgb(110, 70, 35),
                                         CompRgb(40, 140, 50),
                                         CompRgb(25, 95, 35),
                                         CompRgb(225, 210, 170),
                                         CompRgb(170, 50, 40),
                                         CompRgb(120, 30, 25),
                                         CompRgb(130, 130, 140),
                                         CompRgb(255, 220, 90),
                                         CompRgb(60, 45, 30)};
    return p;
}

std::string CompEntry(const CompCanvas& c) {
    return fixtures::RlePictureEntry(c.width, c.height, 0, 0, CompPalette(), c.index);
}

}  // namespace

namespace fixtures {

std::string ComponentTreePicture() {
    CompCanvas c(96, 144);
    c.Box(42, 80, 54, 140, 1);
    c.Disc(48, 52, 38, 2, 3);
    c.Disc(30, 72, 18, 2, 3);
    c.Disc(66, 72, 18, 2, 3);
    return CompEntry(c);
}

std::string ComponentHousePicture() {
    CompCanvas c(144, 144);
    c.Box(16, 70, 128, 140, 4);
    for (int32_t y = 20; y < 72; ++y) {
        // Multiplying before dividing keeps the slope in integers: half is 0 at y = 20 and 70 at y
        // = 71, where the roof spans x 2..141 and covers the wall's top.
        const int32_t half = (y - 20) * 72 / 52;
        for (int32_t x = 72 - half; x < 72 + half; ++x) c.Set(x, y, x < 72 ? 5 : 6);
    }
    c.Box(62, 100, 82, 140, 9);
    c.Box(28, 88, 48, 106, 9);
    c.Box(96, 88, 116, 106, 9);
    return CompEntry(c);
}

// Four frames one under the other; the lantern on top brightens and dims.
std::string ComponentStelePicture() {
    constexpr int32_t FrameHeight = 96;
    CompCanvas c(48, FrameHeight * 4);
    for (int32_t f = 0; f < 4; ++f) {
        const int32_t top = f * FrameHeight;
        c.Box(12, top + 30, 36, top + 94, 7);
        c.Box(8, top + 88, 40, top + 96, 7);
        // The radius runs 5, 8, 8, 5; around top + 16 even the larger disc stays inside its own
        // frame.
        const int32_t r = 5 + (f == 1 || f == 2 ? 3 : 0);
        c.Disc(24, top + 16, r, 8, 8);
    }
    return CompEntry(c);
}

std::string ComponentArchive() {
    return BuildMrg({{"tree01", ComponentTreePicture()}, {"house02", ComponentHousePicture()}, {"stele", ComponentStelePicture()}});
}

}  // namespace fixtures
