/*
 * Draws carts, people, horses and pets as palette-indexed frames and packs them into figure
 * entries. Each animal or cart frame function turns its direction into a facing vector, paints
 * shapes on a FollowerCanvas from back to front and returns the pixels with their offsets. The
 * frames hold shade indices only and get their colours from the palette given when the pack is
 * built. DrawFollowerFigureEntries does all the drawing, and its result is held for the rest of
 * the program.
 */
#include "support/follower_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/sprite_writer.h"

namespace fixtures {
namespace {

constexpr double FollowerPi = 3.14159265358979323846;

// Shades: ArtPalette ramps of 16 from skin (16), robe (32), metal (48), hat (64) and fur (80).
struct FollowerCanvas {
    int w, h;
    std::string px;
    // One byte per pixel, row by row, starting at index 0. Whatever no shape touches keeps that 0.
    FollowerCanvas(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height), '\0') {}
    void Dot(int x, int y, int index) {
        // Points outside the canvas are dropped here, so the shapes may reach over the edge
        // without checks of their own.
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * size_t(w) + size_t(x)] = char(index);
    }
    // A shaded ellipse: lighter towards its upper left.
    void Ellipse(double cx, double cy, double rx, double ry, int ramp) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                const double r = dx * dx + dy * dy;
                if (r > 1) continue;
                // The clamp keeps the shade inside the ramp's 16 entries; without it a bright or
                // dark spot would take its colour from the neighbouring ramp. The centre gets
                // about 12, the lower right edge about 1 (12 - 6 - 4.2).
                Dot(x, y, ramp + std::clamp(int(12 - 6 * r - 3 * (dx + dy)), 0, 15));
            }
    }
    void Box(double x0, double y0, double x1, double y1, int ramp, int shade) {
        for (int y = int(y0); y < int(y1); ++y)
            for (int x = int(x0); x < int(x1); ++x) Dot(x, y, ramp + std::clamp(shade - (y - int(y0)) / 4, 0, 15));
    }
    void Leg(double x0, double y0, double x1, double y1, double r, int ramp) {
        const int steps = 24;
        // A limb is 25 overlapping discs, so it looks solid only while a 24th of its length stays
        // small against r.
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            Ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, r, ramp);
        }
    }
};

void FollowerFacing(int direction, double& fx, double& fy) {
    // 0 north, 2 west, 4 south, 6 east; screen y grows downwards.
    const double a = direction * FollowerPi / 4;
    // Direction 2 gives an angle of 90 degrees and so (-1, 0), which is west; direction 4 gives
    // (0, 1), down the screen.
    fx = -std::sin(a);
    fy = -std::cos(a);
}

PackFrame CartFrame(int direction, int frame, bool convoy) {
    double fx = 0, fy = 0;
    FollowerFacing(direction, fx, fy);
    const double side = std::abs(fx);
    FollowerCanvas c(72, 56);
    // The bed is 28 pixels wide seen from the front and 60 from the side. A convoy adds 8, and its
    // 68 still fit the 72 of the canvas.
    const double half = 14 + 16 * side + (convoy ? 4 : 0);
    c.Box(36 - half, 10, 36 + half, 34, 64, 13);   // the wooden bed
    c.Box(36 - half + 3, 4, 36 + half - 3, 12, 32, 12);  // the cargo under its cloth
    // An eighth of a turn per frame, so the hub mark comes full circle after the eight frames and
    // the walk loops without a jump.
    const double turn = frame * FollowerPi / 4;
    for (double wx : {36 - half + 8, 36 + half - 8}) {
        c.Ellipse(wx, 38, 8, 8, 48);
        c.Dot(int(wx + 5 * std::cos(turn)), int(38 + 5 * std::sin(turn)), 1);
    }
    if (convoy) c.Box(36 - 4, 0, 36 + 4, 6, 48, 10);  // the convoy's banner pole
    return {-36, 16, c.w, c.h, c.px};
}

PackFrame HorseFrame(int direction, int frame, bool standing) {
    double fx = 0, fy = 0;
    FollowerFacing(direction, fx, fy);
    const double side = std::abs(fx);
    // A standing horse has no stride and nothing else here depends on the frame, so its eight
    // frames in one direction are alike.
    const double stride = standing ? 0 : std::sin(frame * 2 * FollowerPi / 8) * 6;
    FollowerCanvas c(72, 64);
    const double body = 10 + 16 * side;
    for (int i = 0; i < 4; ++i) {
        // Legs 0 and 1 stand at one end of the body, 2 and 3 at the other. From the side a pair
        // shares its place and swings in opposite ways; from the front it is spread six pixels
        // apart and does not swing.
        const double lx = 36 + (i < 2 ? -1 : 1) * (body - 4) + (i % 2 ? 3 : -3) * (1 - side);
        c.Leg(lx, 34, lx + (i % 2 ? stride : -stride) * side, 58, 2.2, 80);
    }
    // Painted after the legs so that the body covers their upper ends.
    c.Ellipse(36, 30, body, 11, 80);
    c.Leg(36 + fx * body, 26, 36 + fx * (body + 8), 10 + 4 * fy, 3.5, 80);  // neck
    c.Ellipse(36 + fx * (body + 10), 8 + 4 * fy, 6, 5, 80);                // head
    c.Leg(36 - fx * body, 26, 36 - fx * (body + 6), 40, 1.6, 64);          // tail
    return {-36, 6, c.w, c.h, c.px};
}

PackFrame PetFrame(int direction, int frame, int variety) {
    double fx = 0, fy = 0;
    FollowerFacing(direction, fx, fy);
    // The absolute sine gives two hops per eight frames, highest (3 pixels) at frames 2 and 6.
    const double hop = std::abs(std::sin(frame * 2 * FollowerPi / 8)) * 3;
    const int ramp = variety % 2 ? 80 : 64;
    FollowerCanvas c(32, 32);
    c.Ellipse(16, 22 - hop, 10, 8, ramp);
    c.Ellipse(16 + 6 * fx, 12 - hop + 2 * fy, 7, 6, ramp);
    c.Ellipse(16 + 6 * fx - 4, 6 - hop, 2, 3 + variety % 3, ramp);  // ears
    c.Ellipse(16 + 6 * fx + 4, 6 - hop, 2, 3 + variety % 3, ramp);
    // Eyes are left out for the three directions that face away: north and its two diagonals have
    // fy of -0.7 or less.
    if (fy > -0.5) {
        c.Dot(int(16 + 8 * fx - 2), int(12 - hop), 1);
        c.Dot(int(16 + 8 * fx + 2), int(12 - hop), 1);
    }
    return {-16, 34, c.w, c.h, c.px};
}

// Frames go in direction by direction, eight each, so direction d and frame f end up at place d *
// 8 + f.
template <class Make> std::string FollowerPack(Make make, uint32_t hue) {
    std::vector<PackFrame> frames;
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 8; ++f) frames.push_back(make(d, f));
    return BuildFramePack(frames, ArtPalette(hue));
}

void AddFigure(std::vector<MrgEntry>& out, int figure, const std::string& walk, const std::string& stand) {
    out.push_back({"role\\" + std::to_string(figure) + "w.cp", walk});
    out.push_back({"role\\" + std::to_string(figure) + "s.cp", stand});
}

}  // namespace

namespace {

std::vector<MrgEntry> DrawFollowerFigureEntries() {
    std::vector<MrgEntry> entries;
    for (const bool convoy : {false, true}) {
        const std::string pack = FollowerPack([convoy](int d, int fr) { return CartFrame(d, fr, convoy); }, convoy ? 2 : 1);
        AddFigure(entries, convoy ? 42102 : 42101, pack, pack);
    }
    // Bodyguards, passengers and the masters' stand-in: people in their own hues.
    uint32_t hue = 3;
    for (const int figure : {10136, 10020, 10215, 10317, 10320, 10238, 10291, 10078, 10386, 10058, 10517, 10382, 10398}) {
        // The hue starts at 3 and wraps at 6, so the fourth person gets hue 0. Reordering the list
        // recolours the figures.
        const std::string pack = BuildFramePack(ArtFrames(ArtPart::Body, 8), ArtPalette(hue++ % 6));
        AddFigure(entries, figure, pack, pack);
    }
    // The mounts differ only in their hue: the frames are drawn once and each hue's packs serve the
    // kind's two figures.
    std::vector<PackFrame> walking, standing;
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 8; ++f) {
            walking.push_back(HorseFrame(d, f, false));
            standing.push_back(HorseFrame(d, f, true));
        }
    for (int kind = 0; kind < 6; ++kind) {
        const SpritePalette palette = ArtPalette(uint32_t(kind));
        const std::string walk = BuildFramePack(walking, palette), stand = BuildFramePack(standing, palette);
        // Kind 2, for example, serves figures 20583 and 20589.
        for (const int figure : {20581 + kind, 20587 + kind}) AddFigure(entries, figure, walk, stand);
    }
    for (int figure = 20500; figure <= 20518; ++figure) {
        // The variety picks ramp, ear length and hue together: number 7 has ramp 80, ears of
        // radius 4 and hue 1.
        const int variety = figure - 20500;
        const std::string pack = FollowerPack([variety](int d, int fr) { return PetFrame(d, fr, variety); },
                                              uint32_t(variety % 6));
        AddFigure(entries, figure, pack, pack);
    }
    return entries;
}

}  // namespace

// Drawn once per program: several road tests write the figures into their own folders.
std::vector<MrgEntry> FollowerFigureEntries() {
    static const std::vector<MrgEntry> entries = DrawFollowerFigureEntries();
    return entries;
}

}  // namespace fixtures
