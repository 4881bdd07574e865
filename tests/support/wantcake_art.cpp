/*
 * Draws the cake game's sprites on canvases of palette indices and turns each canvas into a
 * run-length entry with one shared colour table. Later shapes overwrite earlier ones, so grounds
 * and borders are painted before the details on them. The background is computed pixel by pixel
 * and stored as a JPEG instead. Nothing is random, so repeated calls paint the same pixels.
 */
#include "support/wantcake_art.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

enum CakeInk : uint8_t { CkClear, CkCrust, CkSesame, CkDark, CkRed, CkGold, CkWhite, CkGrey };

// Indexed by CakeInk, so both lists must keep the same order: CkRed is 4 and picks 0xF800.
const std::vector<uint16_t>& CakeColours() {
    static const std::vector<uint16_t> p{0, 0xCC27, 0xFFF6, 0x6200, 0xF800, 0xFE60, 0xFFFF, 0x8410};
    return p;
}

struct CakeCanvas {
    int32_t w, h;
    std::vector<uint8_t> cells;
    CakeCanvas(int32_t width, int32_t height) : w(width), h(height), cells(size_t(width) * size_t(height), CkClear) {}
    // The end column and row are left out and the range is clipped to the canvas; an empty or
    // reversed range paints nothing.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) cells[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    void Oval(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, rx = (x1 - x0) / 2.0, ry = (y1 - y0) / 2.0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                // Adding 0.5 tests the pixel's centre. A box without width or height never gets
                // here, so rx and ry are not zero.
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) Fill(x, y, x + 1, y + 1, c);
            }
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, CakeColours(), cells); }
};

}  // namespace

std::vector<MrgEntry> WantCakeSpriteEntries() {
    std::vector<MrgEntry> out;
    // A cake drawn at (10 + 100 c, -50 + 100 r) lies over its click box (135..200, 85..130 on screen).
    for (int32_t kind = 1; kind <= 6; ++kind) {
        CakeCanvas c(200, 190);
        // For c = 0 and r = 0 the offset (10, -50) moves this oval to 135..200, 85..130, which is
        // the click box.
        c.Oval(125, 135, 190, 180, CkCrust);
        for (int32_t i = 0; i < 6 + kind; ++i) {
            // The remainders keep the specks within x 135..181 and y 145..170, inside the crust.
            // Kind 1 has 7 specks, the first at (140, 148); kind 6 has 12.
            const int32_t x = 135 + (i * 17 + kind * 5) % 45, y = 145 + (i * 11 + kind * 3) % 25;
            c.Fill(x, y, x + 3, y + 2, CkSesame);
        }
        out.push_back({"cake" + std::to_string(kind), c.Entry()});
    }
    CakeCanvas open(200, 60);
    open.Oval(0, 10, 95, 60, CkCrust);
    open.Oval(105, 10, 200, 60, CkCrust);
    open.Oval(20, 25, 75, 45, CkDark);
    open.Oval(125, 25, 180, 45, CkDark);
    out.push_back({"cakeopen", open.Entry()});
    CakeCanvas miss(200, 40);
    for (int32_t i = 0; i < 30; ++i) {
        // Squares of 5 x 5 step one pixel at a time along two diagonals, which cross at i = 15,
        // where both start at x = 100.
        miss.Fill(85 + i, 5 + i, 90 + i, 10 + i, CkRed);
        miss.Fill(115 - i, 5 + i, 120 - i, 10 + i, CkRed);
    }
    out.push_back({"miss", miss.Entry()});
    CakeCanvas start(240, 60);
    start.Fill(0, 0, 240, 60, CkGold);
    start.Fill(6, 6, 234, 54, CkRed);
    out.push_back({"start", start.Entry()});
    for (const char* name : {"token", "tokenGB"}) {
        CakeCanvas token(40, 60);
        token.Fill(0, 0, 40, 60, CkGrey);
        token.Fill(4, 4, 36, 56, CkDark);
        token.Fill(14, 10, 26, 50, CkGold);
        out.push_back({name, token.Entry()});
    }
    return out;
}

std::vector<MrgEntry> WantCakeBackgroundEntries() {
    std::vector<uint8_t> px(size_t(640) * 480 * 3);
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            uint8_t* p = &px[(size_t(y) * 640 + size_t(x)) * 3];
            // A wooden table with planks.
            const bool seam = y % 60 < 2;
            p[0] = seam ? 60 : uint8_t(120 + (x / 7 + y) % 20);
            p[1] = seam ? 35 : uint8_t(75 + (x / 9) % 12);
            p[2] = seam ? 20 : 40;
        }
    return {{"cakebg", EncodeJpeg(px, 640, 480, 3, {.quality = 85})}};
}

}  // namespace fixtures
