/*
 * Computes fog, arrows, traps and lanterns from simple geometry and also describes the walled hall
 * for the lanterns. Fog, arrows and traps are drawn as indices into a 16-step Ramp, with 0 left as
 * background, and become run-length entries. Lanterns and the wish windows' pictures hold direct
 * RGB565 pixels and go through UiPictureEntry instead. Animated pictures stack their frames
 * downwards in one tall sheet, so a pixel's row is the frame number times the frame height plus y.
 */
#include "support/decoration_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {
namespace {

// Clamps each channel first, so an out-of-range value cannot spill into its neighbour's bits.
uint16_t DecorationRgb(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((std::clamp(r, 0, 255) >> 3) << 11) | ((std::clamp(g, 0, 255) >> 2) << 5) |
                                 (std::clamp(b, 0, 255) >> 3));
}

// A palette of 16 steps from black to the tone.
std::vector<uint16_t> Ramp(int32_t r, int32_t g, int32_t b) {
    std::vector<uint16_t> palette(16);
    for (int32_t i = 0; i < 16; ++i) palette[static_cast<size_t>(i)] = DecorationRgb(r * i / 15, g * i / 15, b * i / 15);
    return palette;
}

// A soft cloud of overlapping discs; index 0 (transparent) outside.
std::string Cloud(int32_t width, int32_t height, int32_t seed) {
    std::vector<uint8_t> indices(static_cast<size_t>(width * height), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            double v = 0;
            for (int32_t k = 0; k < 5; ++k) {
                // The centres spread from 20% to 80% of the width, while the seed varies height
                // and radius. For BFog1 the first disc sits at about (72, 125) with radius 70.
                const double cx = width * (0.2 + 0.15 * k), cy = height * (0.5 + 0.15 * std::sin(k + seed));
                const double r = height * (0.3 + 0.05 * ((k + seed) % 3));
                // Taking the maximum instead of a sum keeps overlapping discs from brightening
                // each other; v is 1 at a disc's centre and falls to 0 at its rim.
                v = std::max(v, 1.0 - std::hypot(x - cx, y - cy) / r);
            }
            // The rim starts at index 5 and a centre reaches 15; v = 0.5 gives 10. Pixels outside
            // all discs keep 0.
            if (v > 0) indices[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(std::clamp(int(v * 10) + 5, 1, 15));
        }
    return RlePictureEntry(width, height, 0, 0, Ramp(200, 205, 215), indices);
}

// An arrow along the direction (dx, dy): a shaft with a bright head.
std::string Arrow(int32_t dx, int32_t dy) {
    constexpr int32_t Size = 48;
    std::vector<uint8_t> indices(Size * Size, 0);
    // The direction must not be (0, 0), as the steps below divide by this length.
    const double len = std::hypot(dx, dy);
    for (int32_t t = 0; t < 40; ++t) {
        // Steps run from 20 pixels behind the centre to 19 ahead, whatever the vector's length:
        // (61, 35) ends at (40, 33). The last six steps form the bright head.
        const int32_t x = static_cast<int32_t>(24 + (t - 20) * dx / len), y = static_cast<int32_t>(24 + (t - 20) * dy / len);
        for (int32_t w = 0; w < 2; ++w)
            if (x + w >= 0 && x + w < Size && y >= 0 && y < Size) indices[static_cast<size_t>(y * Size + x + w)] = t > 33 ? 15 : 8;
    }
    return RlePictureEntry(Size, Size, 0, 0, Ramp(230, 190, 120), indices);
}

// A trap's four frames, 38 pixels wide: blades rising a little more in every frame.
std::string Trap(int32_t frameHeight, int32_t tone) {
    std::vector<uint8_t> indices(static_cast<size_t>(38 * frameHeight * 4), 0);
    for (int32_t f = 0; f < 4; ++f)
        for (int32_t blade = 0; blade < 4; ++blade) {
            // With height 50 the blades rise 10, 20, 30 and 40 pixels, so they never fill a frame.
            // They start at x = 4, 13, 22 and 31, and the last ends inside the 38 columns.
            const int32_t x0 = 4 + blade * 9, rise = frameHeight * (f + 1) / 5;
            for (int32_t y = frameHeight - rise; y < frameHeight; ++y)
                for (int32_t x = x0; x < x0 + 4; ++x)
                    indices[static_cast<size_t>((f * frameHeight + y) * 38 + x)] = static_cast<uint8_t>(6 + (x - x0) * 3);
        }
    return RlePictureEntry(38, frameHeight * 4, 0, 0, Ramp(tone, 160, 150), indices);
}

// A lantern's five frames of 95 x 204: a red body whose flame flickers from frame to frame.
std::string Lantern(uint16_t body) {
    constexpr int32_t W = 95, H = 204;
    std::vector<uint16_t> pixels(static_cast<size_t>(W * H * 5), 0);
    for (int32_t f = 0; f < 5; ++f)
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                uint16_t& p = pixels[static_cast<size_t>((f * H + y) * W + x)];
                const double ex = (x - 47) / 30.0, ey = (y - 110) / 50.0;
                // The string stops at y = 60, where the body's ellipse, 30 x 50 around (47, 110),
                // begins.
                if (x >= 46 && x <= 48 && y < 60) p = DecorationRgb(120, 90, 40);                  // the string
                else if (ex * ex + ey * ey <= 1) p = body;                                // the body
                // Drawn last so that it shows over the body; its radii grow from 5 x 12 in the
                // first frame to 9 x 20 in the fifth.
                const double fx = (x - 47) / (5.0 + f), fy = (y - 110) / (12.0 + 2 * f);  // the flame
                if (fx * fx + fy * fy <= 1) p = DecorationRgb(255, 230, 120);
            }
    return UiPictureEntry(W, H * 5, pixels);
}

}  // namespace

std::vector<MrgEntry> FogPictures() {
    return {{"BFog1", Cloud(360, 200, 1)}, {"BFog2", Cloud(400, 220, 2)}, {"SFog1", Cloud(200, 110, 3)}, {"SFog2", Cloud(220, 120, 4)}};
}

std::vector<MrgEntry> ArrowAndTrapPictures() {
    std::vector<MrgEntry> out = {{"FlyEr", Arrow(61, 35)}, {"FlyEr2", Arrow(-58, 41)}, {"FlyEr3", Arrow(67, -39)}, {"FlyEr4", Arrow(-55, -46)}};
    static constexpr const char* Names[10] = {"jiguan11", "jiguan1", "jiguan22", "jiguan2", "jiguan33",
                                              "jiguan3",  "jiguan44", "jiguan4", "jiguan55", "jiguan5"};
    // Names is indexed by kind - 1, so its order fixes each trap's size and tone: kinds 5 and 6,
    // jiguan33 and jiguan3, get frames 46 high, the others 50.
    for (int32_t kind = 1; kind <= 10; ++kind)
        out.push_back({Names[kind - 1], Trap(kind == 5 || kind == 6 ? 46 : 50, 120 + kind * 12)});
    return out;
}

std::vector<MrgEntry> WishLanternPictures() {
    std::vector<MrgEntry> out = {{"glt001", Lantern(DecorationRgb(210, 40, 40))}, {"glt002", Lantern(DecorationRgb(230, 120, 30))}};
    static const UiArtEntry pictures[] = {
        {"wish1", 70, 36, ArtStyle::Frame}, {"wish2", 160, 36, ArtStyle::Frame}, {"wish3", 160, 36, ArtStyle::Frame}};
    uint32_t tone = 70;
    for (const UiArtEntry& p : pictures) {
        // Each picture takes the next tone, 70 to 72, so reordering the table changes how they are
        // drawn.
        const Canvas c = DrawEntry(p, tone++);
        out.push_back({p.name, UiPictureEntry(c.width, c.height, c.pixels)});
    }
    return out;
}

WsgSceneSpec WishLanternHallSpec(const std::string& background) {
    WsgSceneSpec s;
    s.background = background;
    s.columns = WishHallColumns;
    s.rows = WishHallRows;
    // 146 x 68 cells give 2920 x 1360 pixels, which fit the 16-bit fields.
    s.pixelWidth = static_cast<uint16_t>(s.columns * 20);
    s.pixelHeight = static_cast<uint16_t>(s.rows * 20);
    for (int c = 0; c < s.columns; ++c) {
        s.blocked.push_back({0, c});
        s.blocked.push_back({s.rows - 1, c});
    }
    // Blocked cells are {row, column}. The corners were added with the top and bottom walls, so
    // the side walls skip the first and last row and no cell is listed twice.
    for (int r = 1; r < s.rows - 1; ++r) {
        s.blocked.push_back({r, 0});
        s.blocked.push_back({r, s.columns - 1});
    }
    return s;
}

}  // namespace fixtures
