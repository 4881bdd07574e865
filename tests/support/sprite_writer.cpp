/*
 * Writes frame packs and palette records, and draws the shaded artwork that fills them. ArtFrame
 * paints shapes onto a Canvas8 of palette indices and returns it with its offset from the drawing
 * point; BuildFramePack then packs such frames together with a palette. The indices mean something
 * only with the ramps laid out by ArtPalette, which the shapes name by their base index.
 */
#include "support/sprite_writer.h"

#include <algorithm>
#include <cmath>

#include "support/lzss_writer.h"
#include "support/mrg_writer.h"
#include "support/table_writer.h"

namespace fixtures {

std::string BuildFramePack(const std::vector<PackFrame>& frames, const SpritePalette& palette) {
    // The records must precede the blocks in the file, so the two are gathered apart and joined at
    // the end.
    std::string out, packed;
    PutInt32(out, int32_t(frames.size()));
    PutUInt16s(out, palette);
    for (const PackFrame& f : frames) {
        // Packed before the record is written, so the record's last number is where its block
        // ends, counted from the start of the block area. Blocks of 100 and 50 bytes give 100 and
        // 150; a block starts where the one before it ends.
        packed += PackLzss(f.indices);
        // Negative offsets are stored as two's complement: -20 becomes 65516.
        PutUInt16(out, uint16_t(f.x));
        PutUInt16(out, uint16_t(f.y));
        PutUInt16(out, uint16_t(f.width));
        PutUInt16(out, uint16_t(f.height));
        PutInt32(out, int32_t(packed.size()));
    }
    return out + packed;
}

// One length byte, six name bytes padded with zeros and six palettes of 512 bytes make 3,079.
std::string RolePaletteRecord(const std::string& name, const std::array<SpritePalette, 6>& variants) {
    std::string out;
    const std::string cut = name.substr(0, 6);
    out.push_back(char(cut.size()));
    out += cut;
    out.append(6 - cut.size(), '\0');
    for (const SpritePalette& p : variants)
        PutUInt16s(out, p);
    return out;
}

// The remaining fields keep the defaults of ItemSpec. The record is unscrambled, and
// ItemRecordBytes cuts the codes to six characters.
std::string ItemSpriteRecord(uint16_t item, const std::string& femaleCode, const std::string& maleCode) {
    ItemSpec spec;
    spec.number = item;
    spec.femaleCode = femaleCode;
    spec.maleCode = maleCode;
    return ItemRecordBytes(spec);
}

// ---- artwork ----------------------------------------------------------------------------------------

namespace {

uint16_t Rgb(double r, double g, double b) {
    // Clamps to 0..1 and rounds to the nearest step: 0.5 in five bits is 15.5, stored as 16.
    auto c = [](double v, int bits) { return int(std::clamp(v, 0.0, 1.0) * ((1 << bits) - 1) + 0.5); };
    return uint16_t((c(r, 5) << 11) | (c(g, 6) << 5) | c(b, 5));
}

void Ramp(SpritePalette& p, int base, double r, double g, double b) {
    for (int i = 0; i < 16; ++i) {
        // Runs from a quarter of the colour at base to the full colour at base + 15, so a higher
        // index is lighter.
        const double k = 0.25 + 0.75 * i / 15.0;
        p[size_t(base + i)] = Rgb(r * k, g * k, b * k);
    }
}

// A row-major sheet of palette indices that starts at 0, the unpainted value. Later shapes
// overwrite earlier ones, so the drawing order is the layering.
struct Canvas8 {
    int w, h;
    std::string px;
    Canvas8(int width, int height) : w(width), h(height), px(size_t(width * height), '\0') {}
    // An ellipse shaded from its upper left (light) to its lower right (dark).
    void Ellipse(double cx, double cy, double rx, double ry, int base) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy > 1.0) continue;
                // The centre gives 0.6 and shade 9; towards the upper left it passes 1 and the
                // clamp holds it at 15.
                const double light = 0.6 - 0.45 * dx - 0.35 * dy;
                px[size_t(y * w + x)] = char(base + std::clamp(int(light * 15), 0, 15));
            }
    }
    // A thick segment, shaded along its length.
    void Limb(double x0, double y0, double x1, double y1, double radius, int base) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
                // The nearest point on the segment, 0 at the start and 1 at the end; the clamp
                // rounds the ends. The two end points must differ, or len2 is zero.
                const double t = std::clamp(((x + 0.5 - x0) * vx + (y + 0.5 - y0) * vy) / len2, 0.0, 1.0);
                const double ex = x + 0.5 - (x0 + t * vx), ey = y + 0.5 - (y0 + t * vy);
                if (ex * ex + ey * ey > radius * radius) continue;
                px[size_t(y * w + x)] = char(base + std::clamp(int(12 - 8 * t - 2 * ex / radius), 0, 15));
            }
    }
    // Takes a finished palette index, not a ramp base, and ignores points off the canvas.
    void Dot(int x, int y, int index) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y * w + x)] = char(index);
    }
};

constexpr double Pi = 3.14159265358979;

// The direction's facing as a unit vector on screen: 0 faces down (towards the viewer), then clockwise.
void Facing(int direction, double& fx, double& fy) {
    const double a = direction * Pi / 4;
    // Screen y grows downwards: direction 0 gives (0, 1), 2 gives (-1, 0), which is left, and 4
    // gives (0, -1).
    fx = -std::sin(a);
    fy = std::cos(a);
}

} // namespace

SpritePalette ArtPalette(uint32_t hueSeed) {
    SpritePalette p{};
    p[1] = Rgb(0.12, 0.12, 0.14);
    // Seeds repeat after six, so seed 7 gives the palette of seed 1.
    const double h = (hueSeed % 6) / 6.0;
    Ramp(p, 16, 1.0, 0.8, 0.62);                                                   // skin
    Ramp(p, 32, 0.5 + 0.5 * std::sin(2 * Pi * h), 0.5 + 0.5 * std::sin(2 * Pi * (h + 0.33)),
         0.5 + 0.5 * std::sin(2 * Pi * (h + 0.66)));                               // robe
    Ramp(p, 48, 0.85, 0.87, 0.95);                                                 // metal
    Ramp(p, 64, 0.35, 0.2, 0.1);                                                   // hat
    Ramp(p, 80, 0.4 + 0.3 * h, 0.75, 0.3);                                         // fur
    p[96] = Rgb(0.05, 0.05, 0.05);                                                 // eyes
    return p;
}

PackFrame ArtFrame(ArtPart part, int32_t direction, int32_t frame) {
    double fx = 0, fy = 0;
    Facing(direction, fx, fy);
    // Frame 2 swings to +6, frame 6 to -6, and frame 8 repeats frame 0.
    const double swing = std::sin(frame * 2 * Pi / 8) * 6; // the stride of the walk cycle
    const double side = std::abs(fx);                      // seen from the side the body is narrower
    switch (part) {
    case ArtPart::Body: {
        Canvas8 c(40, 72);
        // Multiplying by side shows the stride in profile and hides it from the front. Each arm
        // moves against the leg on its side.
        c.Limb(20 - 4, 44, 20 - 4 + swing * side, 70, 3.2, 16);
        c.Limb(20 + 4, 44, 20 + 4 - swing * side, 70, 3.2, 16);
        c.Ellipse(20, 32, 10 - 3 * side, 14, 16);
        c.Limb(20 - 10 + 3 * side, 24, 20 - 11 - swing * side * 0.6, 42, 2.5, 16);
        c.Limb(20 + 10 - 3 * side, 24, 20 + 11 + swing * side * 0.6, 42, 2.5, 16);
        c.Ellipse(20, 11, 8, 9, 16);
        // Directions 3, 4 and 5 have fy of about -0.71 or less and get no eyes.
        if (fy > -0.5) { // the face shows unless the figure looks away
            c.Dot(int(20 + 5 * fx - 3), 10, 96);
            c.Dot(int(20 + 5 * fx + 3), 10, 96);
        }
        return {-20, -2, c.w, c.h, c.px};
    }
    case ArtPart::Robe: {
        Canvas8 c(40, 72);
        c.Ellipse(20, 31, 12 - 3 * side, 13, 32);
        for (int y = 36; y < 58; ++y) // the skirt widens downwards
            for (int x = 0; x < 40; ++x)
                if (std::abs(x + 0.5 - 20) < 8 + (y - 36) * 0.35 - 2 * side)
                    c.Dot(x, y, 32 + std::clamp(12 - (y - 36) / 3 - int(std::abs(x - 20) / 3), 0, 15));
        // Same canvas size and offset as the body, so the robe lies exactly over it.
        return {-20, -2, c.w, c.h, c.px};
    }
    case ArtPart::Weapon: {
        Canvas8 c(24, 60);
        const double tip = 12 + 9 * fx;
        c.Limb(12 - 4 * fx, 52, tip, 4 + swing * 0.5, 1.8, 48);
        c.Ellipse(12 - 4 * fx, 52, 4, 3, 64);
        // The 24-pixel canvas covers 4 to 27 on the right or -28 to -5 on the left, mirrored about
        // the drawing point.
        return {int16_t(fx >= 0 ? 4 : -28), 4, c.w, c.h, c.px};
    }
    case ArtPart::Hat: {
        Canvas8 c(26, 16);
        c.Ellipse(13, 12, 12, 4, 64);
        c.Ellipse(13 + 2 * fx, 7, 6, 6, 64);
        return {-13, -6, c.w, c.h, c.px};
    }
    case ArtPart::Monster: {
        Canvas8 c(48, 40);
        // The absolute value gives two hops per cycle, 4 pixels high at frames 2 and 6.
        const double hop = std::abs(std::sin(frame * 2 * Pi / 8)) * 4;
        c.Ellipse(24, 24 - hop, 20, 15, 80);
        c.Ellipse(24 + 12 * fx, 14 - hop + 4 * fy, 8, 7, 80);
        if (fy > -0.5) {
            c.Dot(int(24 + 14 * fx - 3), int(13 - hop + 4 * fy), 96);
            c.Dot(int(24 + 14 * fx + 3), int(13 - hop + 4 * fy), 96);
        }
        return {-24, 24, c.w, c.h, c.px};
    }
    case ArtPart::Shadow: {
        Canvas8 c(36, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 36; ++x) {
                const double dx = (x + 0.5 - 18) / 18, dy = (y + 0.5 - 6) / 6;
                if (dx * dx + dy * dy <= 1) c.Dot(x, y, 1);
            }
        // Rows 62 to 73 centre on 68, where the body's legs end: canvas row 70 with offset -2.
        return {-18, 62, c.w, c.h, c.px};
    }
    }
    return {};
}

// Frame f of direction d lands at d * framesPerDirection + f, the order a pack needs. The walk
// cycle spans eight frames, so a smaller number shows just its beginning.
std::vector<PackFrame> ArtFrames(ArtPart part, int32_t framesPerDirection) {
    std::vector<PackFrame> out;
    for (int32_t d = 0; d < 8; ++d)
        for (int32_t f = 0; f < framesPerDirection; ++f) out.push_back(ArtFrame(part, d, f));
    return out;
}

}  // namespace fixtures
