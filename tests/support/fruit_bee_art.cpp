/*
 * Draws test artwork from integer shapes alone, without reading a file. The two backgrounds go
 * from an RGB buffer to the JPEG encoder. The sprite sheets are painted as colour indices on an
 * OztCanvas and packed by its Entry, while the cursors are assembled byte by byte into animated
 * cursor files. The three functions outside the unnamed namespace return names paired with
 * finished bytes, so writing them to disk is left to the caller.
 */
#include "support/fruit_bee_art.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

// Each value is an index into OztColours, so both lists must keep the same order: OzGreen is 4 and
// picks 0x07E0.
enum OztInk : uint8_t { OzClear, OzRed, OzOrange, OzYellow, OzGreen, OzPurple, OzBrown, OzBlue, OzSkin, OzBlack, OzWhite, OzGrey };

// Colours are 5-6-5 values. Black ink is 0x0841, not 0, so no ink shares its value with the clear
// entry.
const std::vector<uint16_t>& OztColours() {
    static const std::vector<uint16_t> p{0, 0xF800, 0xFC00, 0xFFE0, 0x07E0, 0x8010, 0x8200, 0x001F, 0xFD6F, 0x0841, 0xFFFF, 0x8410};
    return p;
}

// One index per cell, row by row from the top; a new canvas is clear throughout.
struct OztCanvas {
    int32_t w, h;
    std::vector<uint8_t> cells;
    OztCanvas(int32_t width, int32_t height) : w(width), h(height), cells(size_t(width) * size_t(height), OzClear) {}
    // The right and bottom edges are exclusive, so 4 to 36 covers 32 columns. Clamping to the
    // canvas lets shapes hang over its border.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) cells[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    // Paints 2r + 1 pixels across the middle, each through Fill so that clipping applies here too.
    void Disc(int32_t cx, int32_t cy, int32_t r, uint8_t c) {
        for (int32_t y = cy - r; y <= cy + r; ++y)
            for (int32_t x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Fill(x, y, x + 1, y + 1, c);
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, OztColours(), cells); }
};

std::string OztJpeg(uint8_t r, uint8_t g, uint8_t b, bool jars) {
    std::vector<uint8_t> px(size_t(640) * 480 * 3);
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            uint8_t* p = &px[(size_t(y) * 640 + size_t(x)) * 3];
            // The horizon sits at row 150 with jars and at row 120 without.
            const bool sky = y < (jars ? 150 : 120);
            // The ground is a checkerboard of 16-pixel squares, made by adding 10 to red in every
            // other one. The base red must stay at 245 or below or the byte wraps.
            p[0] = sky ? 110 : uint8_t(r + (x / 16 + y / 16) % 2 * 10);
            p[1] = sky ? 170 : g;
            p[2] = sky ? 230 : b;
        }
    return EncodeJpeg(px, 640, 480, 3, {.quality = 85});
}

// The catcher in a 120 x 110 cell: a figure with a basket held up, legs apart by the frame.
void Catcher(OztCanvas& c, int32_t x, int32_t y, int32_t frame, int32_t dir) {
    c.Fill(x + 35, y + 30, x + 85, y + 38, OzBrown);  // the basket, its centre about 55 above the feet
    c.Disc(x + 60, y + 48, 8, OzSkin);
    c.Fill(x + 50, y + 56, x + 70, y + 88, OzBlue);
    // Odd frames move each leg 4 pixels outwards; even frames, and a dir of 0, keep them together.
    const int32_t step = (frame % 2) * 4 * (dir == 0 ? 0 : 1);
    c.Fill(x + 50 - step, y + 88, x + 57 - step, y + 108, OzBlack);
    c.Fill(x + 63 + step, y + 88, x + 70 + step, y + 108, OzBlack);
    // The eye shifts to the side faced: columns 64 and 65 for dir 1, 56 and 57 for dir -1.
    if (dir != 0) c.Fill(x + 60 + dir * 4, y + 45, x + 62 + dir * 4, y + 48, OzBlack);
}

void OztPut16(std::string& s, uint32_t v) { s += char(v & 0xFF), s += char(v >> 8 & 0xFF); }
void OztPut32(std::string& s, uint32_t v) { OztPut16(s, v & 0xFFFF), OztPut16(s, v >> 16); }
// The stored size leaves out the 8-byte header and the padding byte that keeps chunks on even
// offsets: a 9-byte body stores 9 but takes 18 bytes in all.
std::string OztChunk(const std::string& id, const std::string& body) {
    std::string c = id;
    OztPut32(c, uint32_t(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

// A 32 x 32 two-colour cursor: `shape` answers whether a pixel is drawn (white) or transparent.
template <class Shape>
std::string NetCursor(Shape shape) {
    std::string rows, mask;
    for (int32_t y = 31; y >= 0; --y)  // the file keeps rows bottom-up
        for (int32_t byte = 0; byte < 4; ++byte) {
            // A drawn pixel has colour 1 and mask 0; a transparent one has colour 0 and mask 1,
            // which leaves the screen unchanged. The top bit is the leftmost pixel, so x = 12 is
            // bit 0x08 of byte 1.
            uint8_t colour = 0, transparent = 0;
            for (int32_t bit = 0; bit < 8; ++bit) {
                const bool on = shape(byte * 8 + bit, y);
                colour |= uint8_t(on ? 0x80 >> bit : 0);
                transparent |= uint8_t(on ? 0 : 0x80 >> bit);
            }
            rows += char(colour);
            mask += char(transparent);
        }
    std::string dib;
    // The header gives height 64 for a 32-row cursor because the colour rows and the mask rows are
    // counted together.
    OztPut32(dib, 40), OztPut32(dib, 32), OztPut32(dib, 64), OztPut16(dib, 1), OztPut16(dib, 1);
    for (int i = 0; i < 4; ++i) OztPut32(dib, 0);
    OztPut32(dib, 2), OztPut32(dib, 0);
    // The explicit length 8 is needed: the palette starts with a zero byte, which would otherwise
    // end the string at once.
    dib += std::string("\0\0\0\0\xff\xff\xff\0", 8) + rows + mask;
    std::string cur;
    OztPut16(cur, 0), OztPut16(cur, 2), OztPut16(cur, 1);
    cur += char(32), cur += char(32), cur += '\0', cur += '\0';
    // In a cursor entry the first two fields are the hot spot, here (4, 4). The image starts at
    // 22, after the 6-byte header and this 16-byte entry.
    OztPut16(cur, 4), OztPut16(cur, 4), OztPut32(cur, uint32_t(dib.size())), OztPut32(cur, 22);
    cur += dib;
    std::string anih;
    // One frame and one step, shown for 10 sixtieths of a second; the last 1 marks the frames as
    // icon or cursor data.
    for (uint32_t v : {36u, 1u, 1u, 0u, 0u, 0u, 0u, 10u, 1u}) OztPut32(anih, v);
    const std::string body = "ACON" + OztChunk("anih", anih) + OztChunk("LIST", "fram" + OztChunk("icon", cur));
    std::string file = "RIFF";
    OztPut32(file, uint32_t(body.size()));
    return file + body;
}

}  // namespace

std::vector<MrgEntry> OztBackgroundEntries() {
    return {{"fruit", OztJpeg(60, 140, 50, false)}, {"bee", OztJpeg(80, 160, 60, true)}};
}

std::vector<MrgEntry> OztSpriteEntries() {
    OztCanvas fruit(480, 410);
    static constexpr uint8_t Kinds[6] = {OzRed, OzOrange, OzYellow, OzGreen, OzPurple, OzGrey};
    for (int32_t k = 0; k < 6; ++k) {
        fruit.Disc(40 * k + 20, 22, 15, Kinds[k]);
        fruit.Fill(40 * k + 19, 3, 40 * k + 22, 9, k == 5 ? OzBlack : OzGreen);
    }
    fruit.Fill(4, 70, 36, 76, OzOrange);  // the splash on the ground
    fruit.Disc(12, 66, 4, OzOrange);
    fruit.Disc(28, 64, 5, OzOrange);
    // Four 120-pixel cells fill the 480-pixel width; the row at 80 faces right and the one at 190
    // faces left.
    for (int32_t f = 0; f < 4; ++f) {
        Catcher(fruit, 120 * f, 80, f, 1);
        Catcher(fruit, 120 * f, 190, f, -1);
    }
    Catcher(fruit, 0, 300, 0, 0);

    OztCanvas bee(320, 200);
    // Passing OzClear as the band leaves the jar plain.
    auto jar = [&](int32_t x, int32_t y, uint8_t band) {
        bee.Fill(x + 15, y + 20, x + 65, y + 95, OzGrey);
        bee.Fill(x + 22, y + 8, x + 58, y + 20, OzBrown);
        if (band != OzClear) bee.Fill(x + 15, y + 45, x + 65, y + 60, band);
    };
    jar(0, 0, OzClear);
    jar(0, 100, OzYellow);
    jar(80, 100, OzRed);
    // The head goes on the side of dir. The drawing stays within 21 rows, so insects 25 rows apart
    // do not touch.
    auto insect = [&](int32_t x, int32_t y, int32_t dir) {
        bee.Disc(x + 12, y + 13, 7, OzYellow);
        bee.Fill(x + 8, y + 8, x + 10, y + 19, OzBlack);
        bee.Fill(x + 14, y + 8, x + 16, y + 19, OzBlack);
        bee.Disc(x + (dir > 0 ? 20 : 4), y + 12, 3, OzBlack);
        bee.Disc(x + 12, y + 4, 4, OzWhite);
    };
    insect(280, 0, -1);
    insect(280, 25, 1);
    bee.Disc(300, 140, 16, OzYellow);
    bee.Fill(286, 136, 314, 144, OzBlack);
    return {{"fruit", fruit.Entry()}, {"bee", bee.Entry()}};
}

std::vector<std::pair<std::string, std::string>> BeeCursorFiles() {
    auto ring = [](int32_t x, int32_t y) {
        const int32_t d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
        // The rim lies between radius 8 and 10, and the handle runs down the diagonal from 19 to
        // 29: (12, 3) gives 81 and is drawn.
        return (d >= 64 && d <= 100) || (x == y && x > 18 && x < 30);
    };
    // Drops the upper right quarter of the rim; the handle lies below it and stays whole.
    auto torn = [ring](int32_t x, int32_t y) { return ring(x, y) && !(x > 12 && y < 12); };
    auto full = [ring](int32_t x, int32_t y) { return ring(x, y) || (x - 12) * (x - 12) + (y - 12) * (y - 12) <= 16; };
    return {{"cursor/Cur82_01.ani", NetCursor(ring)}, {"cursor/Cur82_02.ani", NetCursor(torn)},
            {"cursor/Cur82_03.ani", NetCursor(full)}};
}

}  // namespace fixtures
