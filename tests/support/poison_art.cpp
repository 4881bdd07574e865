/*
 * Paints plain rectangles into palette-indexed canvases and packs each canvas as one RLE picture
 * entry; the background is a gradient encoded as a JPEG instead. All the sheets share one palette.
 * A sheet's size follows from the frame steps in its loop, so the two have to change together.
 */
#include "support/poison_art.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

const std::vector<uint16_t>& PoisonColours() {
    // Cells are indices into this list, so its order is part of the art and a cell value must stay
    // below 10. A new canvas is all index 0.
    static const std::vector<uint16_t> p{0, 0xF800, 0x07E0, 0xFFE0, 0xFFFF, 0x8410, 0x2104, 0x001F, 0x8200, 0xF81F};
    return p;
}

struct PoisonCanvas {
    int32_t w, h;
    std::vector<uint8_t> cells;
    PoisonCanvas(int32_t width, int32_t height) : w(width), h(height), cells(size_t(width) * size_t(height), 0) {}
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        // The end coordinates are exclusive and the rectangle is clipped to the canvas, so one
        // that lies outside or is inverted paints nothing.
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) cells[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, PoisonColours(), cells); }
};

}  // namespace

std::vector<MrgEntry> PoisonSpriteEntries() {
    // Ten rows (two per kind), four frames: a body that shifts a little per frame, and a head on the
    // side it faces.
    PoisonCanvas creatures(368, 600);
    for (int32_t row = 0; row < 10; ++row)
        for (int32_t f = 0; f < 4; ++f) {
            const int32_t x = f * 92, y = row * 60;
            // Integer division pairs the rows: rows 0 and 1 get index 1, rows 8 and 9 get index 5.
            const uint8_t colour = uint8_t(1 + row / 2 % 9);
            creatures.Fill(x + 16 + f * 2, y + 18, x + 72 + f * 2, y + 46, colour);
            const bool right = row % 2 == 1;
            creatures.Fill(right ? x + 72 : x + 6, y + 22, right ? x + 86 : x + 20, y + 38, 4);
        }
    PoisonCanvas scene(1135, 252);
    for (int32_t i = 0; i < 5; ++i) scene.Fill(i * 227 + 20, 200, i * 227 + 120, 252, 8);
    PoisonCanvas pot(605, 94);
    for (int32_t f = 0; f < 5; ++f) pot.Fill(f * 105 + 10, 20 + f * 2, f * 105 + 95, 94, 5);
    // Five pot frames of 105 columns end at 525, where the 80 x 80 sign begins.
    pot.Fill(525, 0, 605, 80, 3);
    pot.Fill(530, 5, 600, 75, 6);
    PoisonCanvas hand(448, 64);
    for (int32_t f = 0; f < 7; ++f) hand.Fill(f * 64 + 20, 20 + f, f * 64 + 44, 60, 9);
    PoisonCanvas lr(22, 480);
    lr.Fill(0, 0, 22, 480, 8);
    PoisonCanvas ud(618, 22);
    ud.Fill(0, 0, 618, 22, 8);
    return {{"Poison01", creatures.Entry()}, {"Poison02", scene.Entry()}, {"Poison03", pot.Entry()},
            {"Poison04", hand.Entry()},      {"LRframe", lr.Entry()},     {"UDframe", ud.Entry()}};
}

std::vector<MrgEntry> PoisonBackgroundEntries() {
    return {{"PoisonBG", EncodeJpeg(GradientPicture(640, 480, 33), 640, 480, 3)}};
}

}  // namespace fixtures
