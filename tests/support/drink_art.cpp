#include "support/drink_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

// Named, so the palette's short names stay apart from other artwork's in one unity build.
namespace drinkart {

// Palette indices; 0 is the key (transparent).
enum Ink : uint8_t { Clear, Skin, Hair, RobeA, RobeB, Belt, Wine, Glass, Wood, WoodDark, Cloth, Foam, Outline, Shine };

std::vector<uint16_t> InkPalette() {
    return {0, 0xFDD3, 0x2104, 0x3A9F, 0xA145, 0xFEA0, DrinkWineColour, 0xC71F, 0x9A65, 0x6180, 0xE6D6, 0xF7BE, 0x1082, 0xFFFF};
}

struct Sheet {
    int32_t w, h;
    std::vector<uint8_t> px;
    // Drawing stays inside this cell of the sheet.
    int32_t cl = 0, ct = 0, cr = 0, cb = 0;
    Sheet(int32_t width, int32_t height) : w(width), h(height), px(size_t(width) * height, Clear) { Cell(0, 0, w, h); }
    void Cell(int32_t l, int32_t t, int32_t r, int32_t b) { cl = l, ct = t, cr = r, cb = b; }
    void Put(int32_t x, int32_t y, uint8_t ink) {
        if (x >= cl && y >= ct && x < cr && y < cb) px[size_t(y) * w + x] = ink;
    }
    void Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t ink) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) Put(x, y, ink);
    }
    void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t ink) {
        for (int32_t y = -ry; y <= ry; ++y)
            for (int32_t x = -rx; x <= rx; ++x)
                if (double(x * x) / (rx * rx) + double(y * y) / (ry * ry) <= 1.0) Put(cx + x, cy + y, ink);
    }
    // A cup: glass walls and bottom, wine up to `fill` pixels from the bottom.
    void Cup(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t fill) {
        Rect(x0, y0, x0 + 3, y1, Glass);
        Rect(x1 - 3, y0, x1, y1, Glass);
        Rect(x0, y1 - 3, x1, y1, Glass);
        Rect(x0 + 3, std::max(y0, y1 - 3 - fill), x1 - 3, y1 - 3, Wine);
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, InkPalette(), px); }
};

// A seated drinker seen from the front, its cup lifted by `lift` (0 on the table, 2 at the mouth).
void Drinker(Sheet& s, int32_t left, int32_t top, int32_t w, int32_t h, int32_t lift, uint8_t robe) {
    s.Cell(left, top, left + w, top + h);
    const int32_t cx = left + w / 2;
    const int32_t headR = w / 7, headY = top + headR + h / 12;
    s.Ellipse(cx, headY + h / 2, w / 3, h / 3, robe);                  // body
    s.Rect(cx - w / 3 + 4, headY + h / 2, cx + w / 3 - 4, headY + h / 2 + 6, Belt);
    s.Ellipse(cx, headY, headR, headR + 2, Skin);                       // head
    s.Ellipse(cx, headY - headR / 2, headR, headR / 2, Hair);
    s.Rect(cx - headR / 2, headY + 2, cx - headR / 2 + 3, headY + 5, Outline);
    s.Rect(cx + headR / 2 - 3, headY + 2, cx + headR / 2, headY + 5, Outline);
    // The arm and the cup: from the lap up to the mouth.
    const int32_t cupY = headY + h / 2 - lift * (h / 4) - h / 10;
    const int32_t armX = cx + w / 5;
    s.Rect(armX, cupY + 6, armX + 8, headY + h / 2 + 4, robe);
    s.Ellipse(armX + 4, cupY + 8, 6, 5, Skin);
    s.Cup(armX - 6, cupY - 14, armX + 14, cupY + 8, lift == 2 ? 4 : 12);
    s.Cell(0, 0, s.w, s.h);
}

std::string Opponent() {
    Sheet s(557, 297);
    for (int32_t f = 0; f < 3; ++f) Drinker(s, f * 119, 0, 119, 145, f, RobeB);
    Drinker(s, 145, 145, 145, 145, 0, RobeB);
    s.Rect(111, 241, 144, 290, Wine);
    for (int32_t y = 241; y < 290; y += 6) s.Put(111 + (y % 33), y, Foam);
    // The table, its cloth and the opponent's jar.
    s.Rect(290, 165, 557, 190, Wood);
    s.Rect(290, 160, 557, 166, WoodDark);
    s.Rect(300, 190, 320, 297, WoodDark);
    s.Rect(527, 190, 547, 297, WoodDark);
    s.Rect(380, 166, 470, 200, Cloth);
    s.Ellipse(500, 150, 18, 14, WoodDark);
    s.Rect(492, 145, 508, 150, Outline);
    return s.Entry();
}

std::string Player() {
    Sheet s(1012, 289);
    for (int32_t f = 0; f < 3; ++f) Drinker(s, f * 193, 0, 193, 289, f, RobeA);
    Drinker(s, 579, 0, 193, 289, 2, RobeA);
    s.Rect(579 + 60, 20, 579 + 130, 24, Shine);  // the last drop, a glint over the head
    Drinker(s, 772, 0, 172, 289, 0, RobeA);
    // The full cup's wine and the empty cup, one above the other.
    s.Rect(947, 0, 1002, 53, Wine);
    for (int32_t x = 947; x < 1002; x += 5) s.Put(x, 1, Foam);
    s.Cup(944, 53, 1005, 106, 0);
    // Two spill frames: drops running over the rim.
    for (int32_t k = 0; k < 2; ++k) {
        const int32_t top = 106 + k * 68;
        for (int32_t d = 0; d < 9; ++d) s.Ellipse(948 + (d * 7) % 60, top + 6 + (d * 13 + k * 17) % 56, 3 + k, 4 + k, Wine);
    }
    return s.Entry();
}

std::string Gauge() {
    Sheet s(69, 236);
    s.Rect(2, 0, 38, 4, Outline);
    s.Rect(2, 232, 38, 236, Outline);
    s.Rect(2, 0, 6, 236, Outline);
    s.Rect(34, 0, 38, 236, Outline);
    s.Rect(6, 4, 8, 232, Shine);
    for (int32_t y = 30; y < 232; y += 50) s.Rect(30, y, 34, y + 2, Belt);
    s.Rect(42, 7, 69, 228, Wine);
    for (int32_t y = 7; y < 228; y += 9) s.Rect(44, y, 47, y + 2, Foam);
    return s.Entry();
}

// A tavern at evening: plank wall, a paper window, two lanterns and a wooden floor.
std::string Tavern() {
    constexpr int32_t W = 640, H = 480;
    std::vector<uint8_t> rgb(size_t(W) * H * 3);
    auto set = [&](int32_t x, int32_t y, int32_t r, int32_t g, int32_t b) {
        uint8_t* p = &rgb[(size_t(y) * W + x) * 3];
        p[0] = uint8_t(std::clamp(r, 8, 255)), p[1] = uint8_t(std::clamp(g, 8, 255)), p[2] = uint8_t(std::clamp(b, 8, 255));
    };
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            if (y < 300) {
                const int32_t plank = x / 53, seam = x % 53 < 2 ? -40 : 0;
                const int32_t grain = int32_t(12 * std::sin((y + plank * 37) * 0.09 + plank));
                set(x, y, 130 + grain + seam + plank % 3 * 6, 84 + grain / 2 + seam, 46 + seam);
            } else {
                const int32_t board = (y - 300) / 30, seam = (y - 300) % 30 < 2 ? -35 : 0;
                set(x, y, 150 + board * 4 + seam, 110 + board * 3 + seam, 70 + seam);
            }
        }
    // The window with its lattice, and the lanterns' glow.
    for (int32_t y = 40; y < 180; ++y)
        for (int32_t x = 250; x < 390; ++x) {
            const bool bar = (x - 250) % 35 < 3 || (y - 40) % 35 < 3 || x < 254 || x > 385 || y < 44 || y > 175;
            bar ? set(x, y, 70, 40, 20) : set(x, y, 236, 226, 190);
        }
    for (int32_t lx : {120, 520})
        for (int32_t y = 30; y < 140; ++y)
            for (int32_t x = lx - 60; x < lx + 60; ++x) {
                const double d = std::hypot(x - lx, (y - 85) * 1.3);
                if (d < 28) set(x, y, 240, 60 + int32_t(d * 2), 40);
                else if (d < 60) {
                    uint8_t* p = &rgb[(size_t(y) * W + x) * 3];
                    const int32_t glow = int32_t(60 - d);
                    set(x, y, p[0] + glow * 2, p[1] + glow, p[2]);
                }
            }
    return EncodeJpeg(rgb, W, H, 3, JpegOptions{90, false, false});
}

}  // namespace drinkart

std::vector<MrgEntry> DrinkSpriteEntries() {
    return {{"Drink01", drinkart::Opponent()}, {"Drink02", drinkart::Player()}, {"WineQty", drinkart::Gauge()}};
}

std::vector<MrgEntry> DrinkBackgroundEntries() { return {{"DrinkBG", drinkart::Tavern()}}; }

}  // namespace fixtures
