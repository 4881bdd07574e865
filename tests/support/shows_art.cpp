/*
 * Draws small pictures from formulas over x and y and returns them as named archive entries held
 * in memory. Weather art and the window background pass through Picture as palette indices, the
 * lantern and ground-mark figures become frames for BuildFramePack, and cut-scene frames are RGB
 * pixels handed to EncodeJpeg. Nothing is random or kept between calls, so the pixels depend on
 * the arguments alone. The figures rely on the ramp positions set in ArtPalette, so the two must
 * change together.
 */
#include "support/shows_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"
#include "support/sprite_writer.h"

namespace fixtures {
namespace showsart {

constexpr double Pi = 3.14159265358979323846;

// Packs 8-bit components into 5-6-5 bits by dropping the low ones: 200, 220, 255 becomes 25, 55,
// 31. Nothing is clamped, so a component above 255 would spill into other bits.
uint16_t ShowsRgb(int r, int g, int b) { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// A small paletted picture drawn by a function of (x, y) → palette index (0 transparent).
template <class F>
std::string Picture(int w, int h, const std::vector<uint16_t>& palette, F index) {
    std::vector<uint8_t> px(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = index(x, y);
    return RlePictureEntry(w, h, 0, 0, palette, px);
}

// A flake: a round soft dot that grows a little flatter frame by frame as it melts on the ground.
std::string Flake(int group, int frame) {
    // Groups 0 to 4 get radius 2, 3, 4, 2, 3; the odd size leaves a true middle pixel at (r, r).
    const int r = 2 + group % 3;
    const int size = 2 * r + 1;
    const std::vector<uint16_t> palette{0, ShowsRgb(255, 255, 255), ShowsRgb(200, 220, 255)};
    return Picture(size, size, palette, [&](int x, int y) -> uint8_t {
        // Stretching dy squeezes the dot. At frame 3 the factor is 2.2, so with r = 2 a pixel one
        // row off the middle has d of at least 4.84, above r * r = 4, and just the middle row is
        // left.
        const double dx = x - r, dy = (y - r) * (1.0 + 0.4 * frame);
        const double d = dx * dx + dy * dy;
        return d <= r * r * 0.4 ? 1 : d <= r * r ? 2 : 0;
    });
}

// Frame 0 is the falling streak, sized by group. The splash frames ignore the group, which lets
// WeatherEntries store one set of them for all rain groups.
std::string Streak(int group, int frame) {
    const std::vector<uint16_t> palette{0, ShowsRgb(150, 180, 230)};
    if (frame > 0)  // the splash, wider each frame
        return Picture(2 + 2 * frame, 3, palette, [](int, int y) -> uint8_t { return y == 2 ? 1 : 0; });
    const int h = 8 + 2 * group;
    // y * 2 / h is 0 in the upper half and 1 in the lower, so the streak steps one pixel to the
    // right on its way down.
    return Picture(2, h, palette, [&](int x, int y) -> uint8_t { return x == (y * 2 / h) ? 1 : 0; });
}

std::string Leaf(int stemKind, int group, int frame) {
    // stemKind indexes this array unchecked, so it must be 0, 1 or 2; WeatherEntries passes kind -
    // 4.
    const std::array<uint16_t, 3> colour{ShowsRgb(90, 170, 60), ShowsRgb(240, 150, 190), ShowsRgb(220, 80, 30)};
    const std::vector<uint16_t> palette{0, colour[size_t(stemKind)], ShowsRgb(60, 40, 20)};
    const int s = 7 + group % 3;
    // 30 degrees a frame. The shape matches itself after half a turn, so frames 0 to 5 close the
    // loop.
    const double turn = frame * Pi / 6;
    return Picture(s, s, palette, [&](int x, int y) -> uint8_t {
        const double dx = x - s / 2.0, dy = y - s / 2.0;
        // Turns the pixel into the leaf's own axes, u along the vein and v across it.
        const double u = dx * std::cos(turn) + dy * std::sin(turn), v = -dx * std::sin(turn) + dy * std::cos(turn);
        if (std::abs(v) < 0.6 && std::abs(u) < s / 2.0) return 2;
        // The blade is an ellipse with half-axes s / 2 and s / 4. The vein is tested before it, or
        // the blade would cover the vein.
        return (u * u) / (s * s / 4.0) + (v * v) / (s * s / 16.0) <= 1 ? 1 : 0;
    });
}

std::string Piece(int group, int frame) {
    const std::vector<uint16_t> palette{0, ShowsRgb(60 + 28 * group, 255 - 30 * group, 80 + 25 * frame)};
    // Odd frames are one row shorter, which gives the piece its flutter.
    return Picture(4, 4 - frame % 2, palette, [](int, int) -> uint8_t { return 1; });
}

// Searches by name and keeps the first entry; later bytes under the same name are dropped, so
// pictures that share a name must be equal.
void Add(std::vector<MrgEntry>& out, const std::string& name, std::string bytes) {
    for (const MrgEntry& e : out)
        if (e.name == name) return;  // frames some groups share are written once
    out.push_back({name, std::move(bytes)});
}

std::string Num(int n) { return std::to_string(n); }

// A lantern figure frame: a glowing paper box on a frame, swinging a little.
PackFrame LanternFrame(int figure, int frame) {
    const int w = 28, h = 36;
    // Centred on the drawing point and standing on it: the left edge is at -14, the top at -36.
    PackFrame f{int16_t(-w / 2), int16_t(-h), w, h, std::string(size_t(w) * size_t(h), '\0')};
    const int shade = figure - 42004;  // three lanterns in three hues of the robe ramp
    const int sway = (frame % 4) - 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The weight 0.7 lets the ellipse reach past the top and bottom of the canvas, whose
            // edges cut it flat like a box.
            const double dx = (x - w / 2.0 - sway) / (w / 2.0 - 2), dy = (y - h / 2.0) / (h / 2.0 - 1);
            if (dx * dx + dy * dy * 0.7 > 1) continue;
            const int glow = 15 - std::min(15, int(8 * (dx * dx + dy * dy)));
            // Rows 4 and 31 become rims in the metal ramp. Elsewhere the index stays within 33 to
            // 47, inside the robe ramp.
            f.indices[size_t(y) * size_t(w) + size_t(x)] = char(y == 4 || y == h - 5 ? 48 + shade : 32 + std::max(glow - shade, 1));
        }
    return f;
}

PackFrame ShadowFrame(int figure) {
    // Gives 24 × 8, 18 × 6 and 12 × 4 for 66002, 66003 and 66004.
    const int w = 24 - 6 * (figure - 66002), h = 8 - 2 * (figure - 66002);
    PackFrame f{int16_t(-w / 2), int16_t(-h / 2), w, h, std::string(size_t(w) * size_t(h), '\0')};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0 + 0.5) / (w / 2.0), dy = (y - h / 2.0 + 0.5) / (h / 2.0);
            if (dx * dx + dy * dy <= 1) f.indices[size_t(y) * size_t(w) + size_t(x)] = 1;
        }
    return f;
}

}  // namespace showsart


// Entries follow the order of kinds. Kinds 1 and 2 use the same names, so asking for both yields
// one set of 20 flakes.
std::vector<MrgEntry> WeatherEntries(const std::vector<int>& kinds) {
    std::vector<MrgEntry> out;
    for (const int kind : kinds)
        for (int g = 0; g < (kind == 10 ? 7 : 5); ++g) {
            const std::string gs = showsart::Num(g + 1);
            switch (kind) {
                case 1: case 2:
                    for (int f = 0; f < 4; ++f) showsart::Add(out, "snow" + gs + "_" + showsart::Num(f + 1), showsart::Flake(g, f));
                    break;
                case 3:
                    showsart::Add(out, "rain" + gs, showsart::Streak(g, 0));
                    // The names carry no group, so rain11 to rain13 are offered by each group and
                    // Add keeps the first.
                    for (int f = 1; f < 4; ++f) showsart::Add(out, "rain" + showsart::Num(10 + f), showsart::Streak(g, f));
                    break;
                case 4: case 5: case 6: {
                    const char* stem = kind == 4 ? "leaf" : kind == 5 ? "flower" : "maple";
                    showsart::Add(out, stem + gs, showsart::Leaf(kind - 4, g, 0));
                    // Group and frame share one number: g = 1, f = 3 gives leaf23.
                    for (int f = 1; f < 6; ++f) showsart::Add(out, stem + showsart::Num(10 * (g + 1) + f), showsart::Leaf(kind - 4, g, f));
                    break;
                }
                case 10:
                    for (int f = 0; f < 6; ++f) showsart::Add(out, "Piece0" + gs + "0" + showsart::Num(f), showsart::Piece(g, f));
                    break;
                default: break;
            }
        }
    return out;
}

std::vector<MrgEntry> SkyLanternFigureEntries() {
    std::vector<MrgEntry> out;
    for (int figure = 42004; figure <= 42006; ++figure) {
        std::vector<PackFrame> frames;
        // The direction does not change the picture; the eight frames are repeated to fill the
        // eight directions of a pack.
        for (int d = 0; d < 8; ++d)
            for (int f = 0; f < 8; ++f) frames.push_back(showsart::LanternFrame(figure, f));
        const std::string pack = BuildFramePack(frames, ArtPalette(3));
        out.push_back({"role\\" + showsart::Num(figure) + "w.cp", pack});
        out.push_back({"role\\" + showsart::Num(figure) + "s.cp", pack});
    }
    for (int figure = 66002; figure <= 66004; ++figure) {
        std::vector<PackFrame> frames;
        for (int d = 0; d < 8; ++d)
            for (int f = 0; f < 8; ++f) frames.push_back(showsart::ShadowFrame(figure));
        // The marks use index 1 alone, which ArtPalette sets alike for any seed.
        const std::string pack = BuildFramePack(frames, ArtPalette(0));
        out.push_back({"role\\" + showsart::Num(figure) + "w.cp", pack});
        out.push_back({"role\\" + showsart::Num(figure) + "s.cp", pack});
    }
    return out;
}

std::string CutSceneFrame(int kind, int frame, bool optionVariant) {
    const int w = 240, h = 180;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 3);
    // A sky that darkens along the scene, a sun crossing it, and a bar whose length is the frame number.
    const int count = kind == 0 ? 157 : 239;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 3];
            // For frames 0 to count the sky runs from 220 down to 80, so the components below fit
            // a byte.
            const int sky = 220 - 140 * frame / count;
            p[0] = uint8_t(kind == 0 ? sky / 2 : sky);
            p[1] = uint8_t(sky * 3 / 4);
            p[2] = uint8_t(kind == 0 ? sky : sky / 3);
            const int sx = 20 + 200 * frame / count, sy = 60;
            if ((x - sx) * (x - sx) + (y - sy) * (y - sy) < 144) p[0] = 255, p[1] = 230, p[2] = optionVariant ? 40 : 120;
            // At kind 0, frame 40 the bar ends before x = 10 + 220 * 40 / 157 = 66.
            if (y >= 160 && y < 170 && x < 10 + 220 * frame / count) p[0] = p[1] = p[2] = 250;
        }
    return EncodeJpeg(px, w, h, 3, JpegOptions{80, false, false});
}

std::vector<MrgEntry> CutSceneEntries(const std::vector<std::string>& skip) {
    std::vector<MrgEntry> out;
    const auto add = [&](const std::string& name, int kind, int frame, bool option) {
        // Names are compared whole, and a skipped frame is not drawn or encoded at all.
        if (std::find(skip.begin(), skip.end(), name) == skip.end()) out.push_back({name, CutSceneFrame(kind, frame, option)});
    };
    for (int f = 1; f <= 157; ++f) add("T" + showsart::Num(10000 + f), 0, f, false);
    for (int f = 40; f <= 48; ++f) add("G" + showsart::Num(10000 + f), 0, f, true);
    for (int f = 1; f <= 239; ++f) add("T" + showsart::Num(20000 + f), 1, f, false);
    add("G20235", 1, 235, true);
    return out;
}

MrgEntry CutSceneBackground() {
    const int w = 254, h = 194;
    const std::vector<uint16_t> palette{0, showsart::ShowsRgb(90, 60, 30), showsart::ShowsRgb(200, 170, 90), showsart::ShowsRgb(40, 30, 20)};
    return {"antibg", showsart::Picture(w, h, palette, [&](int x, int y) -> uint8_t {
                // The dark field is 240 × 180, the size of a cut-scene frame, inside a 7-pixel
                // margin.
                if (x >= 7 && x < 247 && y >= 7 && y < 187) return 3;
                return (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) ? 2 : 1;
            })};
}

}  // namespace fixtures
