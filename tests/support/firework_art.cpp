/*
 * Draws seven strips of 16-bit colour pictures and hands them back as named archive entries. Each
 * strip is one wide canvas with its frames side by side, so a frame's number times the cell width
 * gives its left edge. ShowPictures runs its table through SparkStrip, adds two hearts, and passes
 * every canvas to UiPictureEntry. Nothing is kept between calls.
 */
#include "support/firework_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

uint16_t ShowRgb(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A strip of 16 sparks: a cross-shaped star that shrinks and dims frame by frame; frame 15 is a faint
// ember.
Canvas SparkStrip(int32_t w, int32_t h, int r, int g, int b) {
    Canvas c(w * 16, h);
    for (int32_t f = 0; f < 16; ++f) {
        const int32_t cx = f * w + w / 2, cy = h / 2;
        // The arm is kept short enough to stay inside its cell, so no star spills into the next
        // frame. A 36 x 35 cell starts at 17 - 1 = 16 and is down to 2 by frame 14.
        const int32_t arm = f == 15 ? 1 : std::max(2, (std::min(w, h) / 2 - 1) * (16 - f) / 16);
        const int fade = f == 15 ? 4 : 16 - f / 2;
        const uint16_t colour = ShowRgb(r * fade / 16, g * fade / 16, b * fade / 16) | 0x0841;
        for (int32_t d = -arm; d <= arm; ++d) {
            c.Set(cx + d, cy, colour);
            c.Set(cx, cy + d, colour);
            if (std::abs(d) <= arm / 2) {
                c.Set(cx + d, cy + d, colour);
                c.Set(cx + d, cy - d, colour);
            }
        }
        c.Set(cx, cy, 0xFFFF);
    }
    return c;
}

// Five frames of a heart that beats: its size swings with the frame.
Canvas HeartStrip(int r, int g, int b) {
    constexpr int32_t S = 36;
    Canvas c(S * 5, S);
    for (int32_t f = 0; f < 5; ++f) {
        const double scale = 11.0 + (f < 3 ? f : 4 - f) * 1.5;
        for (int32_t y = 0; y < S; ++y)
            for (int32_t x = 0; x < S; ++x) {
                const double u = (x - S / 2 + 0.5) / scale, v = -(y - S / 2 + 0.5) / scale + 0.25;
                const double q = u * u + v * v - 1;
                // Green falls by two a row, 70 by the last row, so g must be at least 70 to stay
                // out of the negative. The OR keeps the colour from ever being 0.
                if (q * q * q - u * u * v * v * v <= 0) c.Set(f * S + x, y, ShowRgb(r, g - (y * 2), b) | 0x0841);
            }
    }
    return c;
}

}  // namespace

std::vector<MrgEntry> ShowPictures() {
    struct Strip {
        const char* name;
        int32_t w, h;
        int r, g, b;
    };
    static const Strip strips[] = {{"fre012", 36, 35, 255, 210, 60}, {"fre013", 20, 22, 90, 200, 255},
                                   {"fre015", 20, 20, 120, 255, 120}, {"fre014", 20, 30, 255, 120, 220},
                                   {"fre011", 42, 41, 255, 90, 60}};
    std::vector<MrgEntry> entries;
    for (const Strip& s : strips) {
        const Canvas c = SparkStrip(s.w, s.h, s.r, s.g, s.b);
        entries.push_back({s.name, UiPictureEntry(c.width, c.height, c.pixels)});
    }
    const Canvas a = HeartStrip(255, 110, 150), b = HeartStrip(230, 70, 90);
    entries.push_back({"wbbd001", UiPictureEntry(a.width, a.height, a.pixels)});
    entries.push_back({"wbbd002", UiPictureEntry(b.width, b.height, b.pixels)});
    return entries;
}

}  // namespace fixtures
