#pragma once
// Small drawing kit for the training games' artwork: keyed sprite sheets painted with a few inks in
// cells, and 640 x 480 JPEG backdrops from a per-pixel colour function. Black is the key, so backdrops
// never write pure black.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures::trainingart {

enum Ink : uint8_t { Clear, Skin, Hair, Robe, Trim, Wood, Stone, Steel, Paper, Red, Gold, Green, White, Dark, Sky };

inline std::vector<uint16_t> Palette() {
    return {0, 0xFDD3, 0x2104, 0x3A9F, 0xFEA0, 0x9A65, 0x8C71, 0xBDF7, 0xFFDC, 0xF800, 0xFE60, 0x2E84, 0xFFFF, 0x1082, 0x5D1F};
}

struct Sheet {
    int32_t w, h;
    std::vector<uint8_t> px;
    int32_t cl = 0, ct = 0, cr = 0, cb = 0;
    Sheet(int32_t width, int32_t height) : w(width), h(height), px(size_t(width) * size_t(height), Clear) {
        Cell(0, 0, w, h);
    }
    // Drawing stays inside this rectangle until the next call.
    void Cell(int32_t l, int32_t t, int32_t r, int32_t b) { cl = l, ct = t, cr = r, cb = b; }
    void Put(int32_t x, int32_t y, uint8_t ink) {
        if (x >= cl && y >= ct && x < cr && y < cb && x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = ink;
    }
    void Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t ink) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) Put(x, y, ink);
    }
    void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t ink) {
        rx = std::max(rx, 1), ry = std::max(ry, 1);
        for (int32_t y = -ry; y <= ry; ++y)
            for (int32_t x = -rx; x <= rx; ++x)
                if (double(x * x) / (rx * rx) + double(y * y) / (ry * ry) <= 1.0) Put(cx + x, cy + y, ink);
    }
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thick, uint8_t ink) {
        const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int32_t i = 0; i <= n; ++i) {
            const int32_t x = x0 + (n ? (x1 - x0) * i / n : 0), y = y0 + (n ? (y1 - y0) * i / n : 0);
            Rect(x - thick / 2, y - thick / 2, x - thick / 2 + thick, y - thick / 2 + thick, ink);
        }
    }
    // A standing figure filling the cell; `step` swings the legs, `lean` tilts the arms.
    void Figure(int32_t l, int32_t t, int32_t cw, int32_t ch, int32_t step, uint8_t robe) {
        Cell(l, t, l + cw, t + ch);
        const int32_t cx = l + cw / 2, head = std::max(cw / 9, 3);
        Ellipse(cx, t + ch / 5, head, head + 1, Skin);
        Ellipse(cx, t + ch / 5 - head / 2, head, head / 2 + 1, Hair);
        Rect(cx - cw / 7, t + ch / 5 + head, cx + cw / 7, t + ch * 3 / 5, robe);
        Line(cx - cw / 7, t + ch / 3, cx - cw / 4, t + ch / 2 + step, 3, Skin);
        Line(cx + cw / 7, t + ch / 3, cx + cw / 4, t + ch / 2 - step, 3, Skin);
        Line(cx - cw / 12, t + ch * 3 / 5, cx - cw / 12 - step, t + ch - 2, 4, Dark);
        Line(cx + cw / 12, t + ch * 3 / 5, cx + cw / 12 + step, t + ch - 2, 4, Dark);
        Cell(0, 0, w, h);
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, Palette(), px); }
};

// A 640 x 480 JPEG whose pixel (x, y) is colour(x, y) as 0xRRGGBB, kept off pure black.
template <class F> std::string Backdrop(F colour) {
    constexpr int32_t W = 640, H = 480;
    std::vector<uint8_t> rgb(size_t(W) * H * 3);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const uint32_t c = colour(x, y);
            uint8_t* p = &rgb[(size_t(y) * W + size_t(x)) * 3];
            p[0] = uint8_t(std::max<uint32_t>((c >> 16) & 255, 16));
            p[1] = uint8_t(std::max<uint32_t>((c >> 8) & 255, 16));
            p[2] = uint8_t(std::max<uint32_t>(c & 255, 16));
        }
    return EncodeJpeg(rgb, W, H, 3);
}

// The training frame's 11-pixel border in a darker shade of the backdrop.
inline bool OnBorder(int32_t x, int32_t y) { return x < 11 || y < 11 || x >= 629 || y >= 469; }

}  // namespace fixtures::trainingart
