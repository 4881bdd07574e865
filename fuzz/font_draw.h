#pragma once
// What the font targets share: glyph file bytes of any value, and drawing a GBK text from the input in
// every size and style, by single glyphs too, onto a small surface and into a small picture, partly off
// both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"

namespace fuzzfont {

inline void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// One fixed pseudo-random image, cut to the length each file is given: its content only decides where ink
// is; the length decides what the loader makes of it.
inline const std::string& GlyphBytes() {
    static const std::string bytes = [] {
        std::string b(Font24FileBytes + 64, '\0');
        uint32_t x = 0x2545F491;
        for (char& c : b) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            c = static_cast<char>(x);
        }
        return b;
    }();
    return bytes;
}

// The renderer, its caches and atlases set up once for the video tier QL_FUZZ_VIDEO_TIER (0 when unset):
// the tier only sizes the caches, and setting them up again per input would cost more than drawing.
inline Tzor_Chinese& Renderer() {
    static const std::unique_ptr<Tzor_Chinese> renderer = [] {
        const char* tier = std::getenv("QL_FUZZ_VIDEO_TIER");
        SetUpGlyphCaches(tier ? std::atoi(tier) : 0);
        return std::make_unique<Tzor_Chinese>();
    }();
    return *renderer;
}

// flags: colours (bits 1-2), style (3-4), transparent (5), RGB555 (6). place: position and wrap width.
// number: a glyph number for the single-glyph draws.
inline void DrawEverything(uint8_t flags, uint8_t place, uint16_t number, std::string_view input) {
    Tzor_Chinese& r = Renderer();
    // Few colour pairs, as windows use: cells built in them are found again rather than rebuilt.
    static constexpr uint16_t Colours[4][2] = {{0xFFFF, 0}, {0xF800, 0x0841}, {0x07E0, 0}, {0x001F, 0x1234}};
    const uint16_t text = Colours[flags >> 1 & 3][0], back = Colours[flags >> 1 & 3][1];
    const int32_t style = flags >> 3 & 3;
    const bool transparent = (flags & 0x20) != 0;
    Rgb555Display = (flags & 0x40) != 0;
    const int32_t x = place % 32 - 16, y = place / 32 % 8 * 4 - 14;

    platform::Surface surface(61, 37);
    Tzor_PlainPic picture(45, 29);
    const std::string_view line = input.substr(0, 48);
    const int32_t wrap = 20 + place % 50;
    r.DrawTextToSurface(x, y, style, text, back, wrap, 16, line, surface, transparent);
    r.DrawText20ToSurface(x, y + 3, style, text, back, wrap, 20, line, surface, transparent);
    r.DrawText24ToSurface(-x, -y, style, text, back, 1000, 24, line, surface, !transparent);
    r.DrawTextToPic(x, y, style, text, back, wrap, 15, line, picture, transparent);
    r.DrawText24ToPic(-x, y, style, text, back, 0, 24, line, picture, transparent);
    for (int32_t s = 0; s < 3; ++s) {
        const int32_t w16 = r.TextWidth16(line, s), w20 = r.TextWidth20(line, s), w24 = r.TextWidth24(line, s);
        Check(w16 >= 0 && w20 >= w16 && w24 >= 0);
    }
    // Single glyphs by number, including numbers past the loaded files.
    r.DrawFullGlyph16(x, y, transparent, surface, 1, number);
    r.DrawFullGlyph16(x, y, transparent, picture, 2, number);
    r.DrawFullGlyph20(x, y, transparent, surface, 2, number);
    r.DrawFullGlyph24(x, y, transparent, surface, 1, number);
    r.DrawFullGlyph24(y, x, transparent, picture, 2, number);
    r.DrawHalfGlyph20(x, y, transparent, surface, place);
    r.DrawHalfGlyph24(x, y, transparent, picture, place);
    uint8_t bits[72];
    Tzor_Chinese::CopyGlyphBits(bits, sizeof bits, place % 6, static_cast<int32_t>(number) * 31);
    Rgb555Display = false;
}

}  // namespace fuzzfont
