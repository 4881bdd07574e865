/*
 * Draws the pictures in code and returns them as encoded strings or named entries. Light pictures
 * share one path: the light number gives a tone, Ramp makes 16 palette steps of it, and Rings
 * gives the indices into that palette. The designer list joins two painted pictures with the light
 * cells, and the pointer is put together byte by byte as an animated cursor file. No state is
 * kept, so equal arguments draw equal pictures.
 */
#include "support/self_art_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {
namespace {

// Keeps the top 5, 6 and 5 bits of the channels: (255, 80, 40) gives 31, 20 and 5, packed as
// 0xFA85. Channels must be 0 to 255, as nothing is clamped and a larger one would spill into its
// neighbour's bits.
uint16_t Rgb565(int32_t r, int32_t g, int32_t b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A palette of 16 steps from black to a tone.
std::vector<uint16_t> Ramp(int32_t r, int32_t g, int32_t b) {
    std::vector<uint16_t> p(16);
    for (int32_t i = 0; i < 16; ++i) p[static_cast<size_t>(i)] = Rgb565(r * i / 15, g * i / 15, b * i / 15);
    return p;
}

// The light's tone: hue by number, so neighbouring cells differ.
void Tone(int32_t light, int32_t& r, int32_t& g, int32_t& b) {
    static constexpr int32_t Tones[8][3] = {{255, 80, 40}, {255, 200, 40}, {80, 255, 80},  {40, 200, 255},
                                            {80, 80, 255}, {200, 80, 255}, {255, 80, 200}, {255, 255, 255}};
    const auto& t = Tones[light % 8];
    // Lights eight apart share a hue but not a brightness: light 1 gets 160 + 37 = 197 and light 9
    // gets 160 + 333 % 96 = 205. The result stays within 160 to 255, so the scaled channels fit
    // Rgb565. The light number must not be negative, since it also picks the table row.
    const int32_t dim = 160 + (light * 37) % 96;
    r = t[0] * dim / 255, g = t[1] * dim / 255, b = t[2] * dim / 255;
}

// Frames of growing rings (index 0 is transparent).
std::vector<uint8_t> Rings(int32_t size, int32_t frames, int32_t spokes) {
    std::vector<uint8_t> idx(static_cast<size_t>(size) * static_cast<size_t>(size * frames), 0);
    const double c = (size - 1) / 2.0;
    for (int32_t f = 0; f < frames; ++f) {
        // The radius grows to 0.48 of the size in the last frame, so the disc stays inside its own
        // square. With size 80 and six frames it runs from 18.4 to 38.4 around a centre at 39.5.
        const double radius = size * (0.18 + 0.3 * (f + 1) / frames);
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const double d = std::hypot(x - c, y - c);
                if (d >= radius) continue;
                const double angle = std::atan2(y - c, x - c);
                // A whole number of spokes makes the pattern meet itself where atan2 jumps from pi
                // to -pi. Adding f turns the arms a little in each frame.
                const double ray = 0.5 + 0.5 * std::cos(angle * spokes + f);
                // The darkest spot, at the rim between two arms, is 15 × 0.35 × 0.3 = 1.575 and
                // truncates to 1, so the disc has no transparent holes.
                const int32_t v = static_cast<int32_t>(15.0 * (0.35 + 0.65 * ray) * (1.0 - 0.7 * d / radius));
                idx[static_cast<size_t>((f * size + y) * size + x)] = static_cast<uint8_t>(std::clamp(v, 1, 15));
            }
    }
    return idx;
}

void Put16(std::string& s, uint32_t v) { s += char(v & 0xFF), s += char(v >> 8 & 0xFF); }
void Put32(std::string& s, uint32_t v) { Put16(s, v & 0xFFFF), Put16(s, v >> 16); }
// The id must be four characters. The size field leaves out the pad byte that keeps chunks on even
// offsets: a body of 3 bytes records 3 but takes up 12 bytes with its header.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    Put32(c, uint32_t(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

}  // namespace

std::string SelfArtLightCell(int32_t light) {
    int32_t r, g, b;
    Tone(light, r, g, b);
    return RlePictureEntry(80, 480, 0, 0, Ramp(r, g, b), Rings(80, 6, 3 + light % 5));
}

std::string SelfArtLayer(int32_t light) {
    int32_t r, g, b;
    Tone(light, r, g, b);
    // The frame count stands in both the height and the Rings call and must agree, or the pixels
    // would not fill the picture: light 80 gives 2100 rows, light 81 gives 4200.
    return RlePictureEntry(350, 350 * (light <= 80 ? 6 : 12), 0, 0, Ramp(r, g, b), Rings(350, light <= 80 ? 6 : 12, 3 + light % 5));
}

std::vector<MrgEntry> SelfArtDesignerEntries(int32_t lights) {
    // The background: a dark stone panel with the four slot frames and the 16 cell frames.
    std::vector<uint16_t> palette{Rgb565(20, 24, 32), Rgb565(60, 70, 90), Rgb565(150, 130, 80), Rgb565(40, 44, 56)};
    std::vector<uint8_t> bg(800 * 600, 3);
    auto frame = [&](int32_t x0, int32_t y0, int32_t w, int32_t h, uint8_t c) {
        for (int32_t y = y0 - 2; y < y0 + h + 2; ++y)
            for (int32_t x = x0 - 2; x < x0 + w + 2; ++x) {
                if (x < 0 || y < 0 || x >= 800 || y >= 600) continue;
                const bool edge = x < x0 || y < y0 || x >= x0 + w || y >= y0 + h;
                bg[static_cast<size_t>(y * 800 + x)] = edge ? c : 0;
            }
    };
    for (int32_t s = 1; s <= 4; ++s) frame(160 * s - 40, 98, 80, 80, 2);
    // Cells are 80 wide at a step of 84, so the two-pixel edges of neighbours just fill the gap.
    // The second row subtracts 690 to start at the same left edge: i = 1 and i = 9 both give x =
    // 66.
    for (int32_t i = 1; i <= 16; ++i) frame(i <= 8 ? 84 * i - 18 : 84 * i - 690, i <= 8 ? 204 : 288, 80, 80, 1);
    // The title strip: two rows of 294 × 60 (traditional above, simplified below), a band and dots.
    std::vector<uint16_t> titlePalette{0, Rgb565(200, 170, 90), Rgb565(120, 30, 30)};
    std::vector<uint8_t> title(294 * 120, 0);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 294; ++x) {
            const int32_t row = y % 60;
            const bool band = row >= 8 && row < 52;
            // The upper row marks the even blocks of 30 pixels and the lower row the odd ones,
            // which lets the two rows be told apart.
            const bool mark = band && (x / 30) % 2 == (y / 60) && row > 18 && row < 42;
            title[static_cast<size_t>(y * 294 + x)] = static_cast<uint8_t>(mark ? 2 : band ? 1 : 0);
        }
    std::vector<MrgEntry> out{{"cwugon", RlePictureEntry(800, 600, 0, 0, palette, bg)},
                              {"cwtitle", RlePictureEntry(294, 120, 0, 0, titlePalette, title)}};
    for (int32_t light = 1; light <= lights; ++light) {
        // Wide enough for any int, so no light number can cut the name short.
        char name[16];
        std::snprintf(name, sizeof name, "L%02d", light);
        out.push_back({name, SelfArtLightCell(light)});
    }
    return out;
}

std::string SelfArtPreviewBackground() { return EncodeJpeg(GradientPicture(1200, 600, 10002), 1200, 600, 3); }

std::string SelfArtPartnerCursor() {
    auto on = [](int32_t x, int32_t y) {
        const double a = std::hypot(x - 11, y - 14), b = std::hypot(x - 20, y - 14);
        return (a > 5 && a < 8) || (b > 5 && b < 8) || (x == 0 && y < 10) || (x == y && x < 7);
    };
    std::string rows, mask;
    // Bitmap rows are stored from the bottom up. Each row is 32 bits, already the four-byte
    // multiple the format asks for.
    for (int32_t y = 31; y >= 0; --y)
        for (int32_t byte = 0; byte < 4; ++byte) {
            uint8_t colour = 0, transparent = 0;
            for (int32_t bit = 0; bit < 8; ++bit) {
                const bool lit = on(byte * 8 + bit, y);
                // The leftmost pixel is the highest bit. An unlit pixel has colour 0 and mask 1,
                // which leaves the screen under it unchanged.
                colour |= uint8_t(lit ? 0x80 >> bit : 0);
                transparent |= uint8_t(lit ? 0 : 0x80 >> bit);
            }
            rows += char(colour);
            mask += char(transparent);
        }
    std::string dib;
    // The height is 64 because the header counts the colour rows and the mask rows together.
    Put32(dib, 40), Put32(dib, 32), Put32(dib, 64), Put16(dib, 1), Put16(dib, 1);
    for (int i = 0; i < 4; ++i) Put32(dib, 0);
    Put32(dib, 2), Put32(dib, 0);
    // The length is given because the two palette colours, black and white, contain zero bytes
    // that would end the string early.
    dib += std::string("\0\0\0\0\xff\xff\xff\0", 8) + rows + mask;
    std::string cur;
    Put16(cur, 0), Put16(cur, 2), Put16(cur, 1);
    cur += char(32), cur += char(32), cur += '\0', cur += '\0';
    // The hot spot is the top left corner, where the pointer's two strokes meet. The image starts
    // at byte 22, after a 6-byte header and one 16-byte directory record.
    Put16(cur, 0), Put16(cur, 0), Put32(cur, uint32_t(dib.size())), Put32(cur, 22);
    cur += dib;
    std::string anih;
    // Nine values of four bytes make the 36 that the first one states. The last is the flag saying
    // that frames are stored as icon or cursor data.
    for (uint32_t v : {36u, 1u, 1u, 0u, 0u, 0u, 0u, 10u, 1u}) Put32(anih, v);
    const std::string body = "ACON" + Chunk("anih", anih) + Chunk("LIST", "fram" + Chunk("icon", cur));
    std::string file = "RIFF";
    Put32(file, uint32_t(body.size()));
    return file + body;
}

}  // namespace fixtures
