/*
 * Builds the catch-fish sheets from ellipses and boxes whose positions are computed from the frame
 * number, so the pictures come out the same on each run. Animated sheets go through Stack, which
 * puts frames below one another, except the near fish, which NearSheet lays out as a grid of
 * directions and frames. The drawing code sits in its own nested namespace, and two forwarding
 * functions at the end give it the names the header declares.
 */
#include "support/quen_catchfish_art.h"

#include "support/jpeg_writer.h"
#include "support/sheet_canvas.h"

namespace fixtures {

namespace fishart {

using Canvas = sheet::Canvas;
using enum sheet::Ink;

namespace {

// A sheet of `frames` frames stacked `step` rows apart, each drawn by `draw(canvas, top, frame)`.
template <class F>
std::string Stack(int32_t w, int32_t h, int32_t step, int32_t frames, F draw) {
    // The last frame adds only its own height, so a step larger than h leaves a gap between frames
    // but none after the last: FishKF has 171 * 6 + 169 = 1195 rows.
    Canvas c(w, step * (frames - 1) + h);
    for (int32_t f = 0; f < frames; ++f) draw(c, f * step, f);
    return c.Entry();
}

// Near fish: 11 swimming frames across, one row per direction (right, down, left, up).
std::string NearSheet(uint8_t body, uint8_t fin) {
    Canvas c(119 * 11, 65 * 4);
    for (int32_t d = 0; d < 4; ++d)
        for (int32_t f = 0; f < 11; ++f) {
            // The wag runs -1, 0, 1 over the frames and moves the tail three pixels at a time,
            // across the swimming direction.
            const int32_t x0 = f * 119, y0 = d * 65, wag = (f % 3) - 1;
            if (d == 0 || d == 2) {
                c.Ellipse(x0 + 60, y0 + 30, 30, 10, body);
                // The tail goes opposite the heading: a fish facing right has its body from 30 to
                // 90 and its tail centred on 26, overlapping the body slightly so the two stay
                // joined.
                const int32_t tail = d == 0 ? x0 + 26 : x0 + 94;
                c.Fill(tail - 5, y0 + 22 + wag * 3, tail + 5, y0 + 38 + wag * 3, fin);
            } else {
                c.Ellipse(x0 + 55, y0 + 30, 10, 18, body);
                const int32_t tail = d == 1 ? y0 + 10 : y0 + 50;
                c.Fill(x0 + 47 + wag * 3, tail - 4, x0 + 63 + wag * 3, tail + 4, fin);
            }
        }
    return c.Entry();
}

}  // namespace

std::vector<MrgEntry> CatchFishSpriteEntries() {
    std::vector<MrgEntry> out;
    out.push_back({"WaterFall", Stack(238, 410, 410, 4, [](Canvas& c, int32_t y0, int32_t f) {
                       // Each streak starts at a row between 0 and 59 that changes with the frame;
                       // the one at x = 20 starts at 20, 57, 34 and 11.
                       for (int32_t x = 20; x < 218; x += 14) c.Fill(x, y0 + (f * 37 + x) % 60, x + 4, y0 + 410, x % 28 ? White : Cyan);
                   })});
    auto pointer = [](uint8_t ink) {
        return Stack(32, 32, 32, 5, [ink](Canvas& c, int32_t y0, int32_t f) {
            // The box closes in on the fixed centre mark, from corners 4 and 28 in frame 0 to 8
            // and 24 in frame 4.
            c.Frame(4 + f, y0 + 4 + f, 28 - f, y0 + 28 - f, ink);
            c.Fill(15, y0 + 15, 17, y0 + 17, ink);
        });
    };
    out.push_back({"Cursor", pointer(White)});
    out.push_back({"Cursor2", pointer(Red)});
    out.push_back({"FishHand", Stack(620, 200, 200, 6, [](Canvas& c, int32_t y0, int32_t f) {
                       c.Fill(40 + f * 60, y0 + 120 - f * 10, 200 + f * 60, y0 + 160 - f * 10, Skin);
                   })});
    out.push_back({"FishKF", Stack(306, 169, 171, 7, [](Canvas& c, int32_t y0, int32_t f) {
                       c.Ellipse(153, y0 + 84, 20 + f * 18, 10 + f * 10, f % 2 ? Cyan : White);
                   })});
    auto splash = [](uint8_t ink) {
        return Stack(200, 302, 302, 6, [ink](Canvas& c, int32_t y0, int32_t f) {
            c.Ellipse(100, y0 + 260 - f * 20, 30 + f * 10, 20 + f * 6, ink);
        });
    };
    out.push_back({"FishCol", splash(Yellow)});
    out.push_back({"EmptyCol", splash(Cyan)});
    out.push_back({"snow", Stack(800, 525, 525, 3, [](Canvas& c, int32_t y0, int32_t f) {
                       for (int32_t i = 0; i < 160; ++i) {
                           // Fixed multipliers scatter the flakes without a random source, and
                           // each frame moves them 13 right and 29 down, wrapping at the edges.
                           // Flake 10 is at (170, 85) in frame 0 and (183, 114) in frame 1.
                           const int32_t x = (i * 97 + f * 13) % 800, y = (i * 61 + f * 29) % 525;
                           c.Fill(x, y0 + y, x + 2, y0 + y + 2, White);
                       }
                   })});
    Canvas frame(230, 26), back(222, 16), icon(36, 36), icon2(36, 36);
    frame.Frame(0, 0, 230, 26, Yellow);
    back.Fill(0, 0, 222, 16, Dark);
    icon.Ellipse(18, 18, 15, 7, Orange);
    icon2.Ellipse(18, 18, 15, 7, Purple);
    out.push_back({"Table", frame.Entry()});
    out.push_back({"TableBG", back.Entry()});
    out.push_back({"FishLeft", icon.Entry()});
    out.push_back({"FishLeft2", icon2.Entry()});
    const std::pair<const char*, uint8_t> cells[] = {{"FishRed", Red}, {"Yellow", Yellow}, {"green", Green}};
    for (auto [name, ink] : cells) {
        Canvas c(8, 14);
        c.Fill(0, 0, 8, 14, ink);
        out.push_back({name, c.Entry()});
    }
    out.push_back({"FishFar", Stack(44, 66, 66, 10, [](Canvas& c, int32_t y0, int32_t f) {
                       c.Ellipse(22, y0 + 10 + f * 4, 8, 14, Orange);
                   })});
    out.push_back({"FishNear", NearSheet(Orange, Red)});
    out.push_back({"NearFish2", NearSheet(Purple, Yellow)});
    return out;
}

std::vector<MrgEntry> CatchFishBackgroundEntries() {
    return {{"FishBG", EncodeJpeg(GradientPicture(800, 600, 104), 800, 600, 3, {.quality = 85})}};
}

}  // namespace fishart

// The qualifier is needed: without it the function would call itself.
std::vector<MrgEntry> CatchFishSpriteEntries() { return fishart::CatchFishSpriteEntries(); }
std::vector<MrgEntry> CatchFishBackgroundEntries() { return fishart::CatchFishBackgroundEntries(); }

}  // namespace fixtures
