#pragma once
// A small paletted canvas for drawing game sprite sheets of our own: filled rectangles, ellipses and
// frames in palette indices (0 is the transparent key), written as a run-length picture entry.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/picture_writer.h"

namespace fixtures::sheet {

// 0 clear, then black-free colours the game sheets share.
enum Ink : uint8_t { Clear, White, Red, Green, Blue, Yellow, Brown, Skin, Grey, Dark, Cyan, Pink, Orange, Purple };

inline const std::vector<uint16_t>& Palette() {
    static const std::vector<uint16_t> p{0,      0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0x8200,
                                         0xFD6F, 0x8410, 0x2104, 0x07FF, 0xFC18, 0xFC00, 0x801F};
    return p;
}

struct Canvas {
    int32_t w, h;
    std::vector<uint8_t> px;
    Canvas(int32_t width, int32_t height) : w(width), h(height), px(size_t(width) * size_t(height), Clear) {}
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t ink) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) px[size_t(y) * size_t(w) + size_t(x)] = ink;
    }
    void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t ink) {
        if (rx <= 0 || ry <= 0) return;
        for (int32_t y = -ry; y <= ry; ++y)
            for (int32_t x = -rx; x <= rx; ++x)
                if (double(x) * x / (double(rx) * rx) + double(y) * y / (double(ry) * ry) <= 1.0) Fill(cx + x, cy + y, cx + x + 1, cy + y + 1, ink);
    }
    void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t ink, int32_t t = 2) {
        Fill(x0, y0, x1, y0 + t, ink);
        Fill(x0, y1 - t, x1, y1, ink);
        Fill(x0, y0, x0 + t, y1, ink);
        Fill(x1 - t, y0, x1, y1, ink);
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, Palette(), px); }
};

}  // namespace fixtures::sheet
