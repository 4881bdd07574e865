/*
 * Draws the fly game's sprites on sheet canvases and its background as a gradient JPEG. The
 * drawing sits in the flyart namespace, which keeps the ink names and the Canvas alias out of
 * fixtures; the two functions at the end forward to it.
 */
#include "support/ivr_flapfly_art.h"

#include "support/jpeg_writer.h"
#include "support/sheet_canvas.h"

namespace fixtures {

namespace flyart {

using Canvas = sheet::Canvas;
using enum sheet::Ink;

namespace {

// The figure below the flies, its spear held still or thrust left, up or right (0..3).
std::string Spearman(int32_t thrust) {
    Canvas c(440, 340);
    c.Ellipse(220, 230, 22, 24, Skin);
    c.Fill(190, 254, 250, 340, Blue);
    // The body is the same in each pose and only the spear's rectangle changes; any value but 1, 2
    // or 3 gives the upright spear.
    switch (thrust) {
    case 1: c.Fill(40, 226, 200, 232, Grey); break;
    case 2: c.Fill(216, 20, 222, 210, Grey); break;
    case 3: c.Fill(240, 226, 400, 232, Grey); break;
    default: c.Fill(256, 150, 262, 330, Grey); break;
    }
    return c.Entry();
}

}  // namespace

std::vector<MrgEntry> FlapFlySpriteEntries() {
    Canvas fly(181, 46), hit(77, 37), icon(70, 70);
    // The frames' left edges are not evenly spaced, so they are listed rather than computed.
    const int32_t left[4] = {0, 45, 91, 135};
    for (int32_t i = 0; i < 4; ++i) {
        // Even frames have the wings up and odd ones down, so each facing gets one of both.
        const int32_t x0 = left[i], up = i % 2 == 0;
        fly.Ellipse(x0 + 22, 26, 9, 6, Dark);
        fly.Ellipse(x0 + (i < 2 ? 12 : 32), 25, 4, 4, Red);  // the head on the facing side
        fly.Ellipse(x0 + 18, up ? 14 : 34, 8, 5, Cyan);
        fly.Ellipse(x0 + 26, up ? 14 : 34, 8, 5, Cyan);
    }
    // The splash grows from radius 8 around x = 18 to radius 16 around x = 56.
    for (int32_t f = 0; f < 2; ++f) hit.Ellipse(f * 38 + 18, 18, 8 + 8 * f, 8 + 8 * f, f == 0 ? Yellow : Red);
    icon.Ellipse(35, 35, 20, 14, Dark);
    icon.Ellipse(25, 22, 10, 6, Cyan);
    icon.Ellipse(45, 22, 10, 6, Cyan);
    return {{"FlyMan", Spearman(0)}, {"FlyManL", Spearman(1)}, {"FlyManU", Spearman(2)}, {"FlyManR", Spearman(3)},
            {"FlyHit", hit.Entry()},  {"FlyShow", icon.Entry()},  {"FlyLR", fly.Entry()}};
}

std::vector<MrgEntry> FlapFlyBackgroundEntries() {
    return {{"FlyBG", EncodeJpeg(GradientPicture(800, 600, 125), 800, 600, 3, {.quality = 85})}};
}

}  // namespace flyart

std::vector<MrgEntry> FlapFlySpriteEntries() { return flyart::FlapFlySpriteEntries(); }
std::vector<MrgEntry> FlapFlyBackgroundEntries() { return flyart::FlapFlyBackgroundEntries(); }

}  // namespace fixtures
