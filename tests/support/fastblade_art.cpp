#include "support/fastblade_art.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

// Palette: 0 transparent, then the duel's colours.
namespace blade {
enum : uint8_t { Clear, Red, Green, Yellow, White, Grey, Dark, Blue, Brown, Skin, Steel };
}  // namespace blade
using namespace blade;
const std::vector<uint16_t>& BladeColours() {
    static const std::vector<uint16_t> p{0, 0xF800, 0x07E0, 0xFFE0, 0xFFFF, 0x8410, 0x2104, 0x001F, 0x8200, 0xFD6F, 0xC618};
    return p;
}

struct BladeCanvas {
    int32_t w, h;
    std::vector<uint8_t> cells;
    BladeCanvas(int32_t width, int32_t height) : w(width), h(height), cells(size_t(width) * size_t(height), Clear) {}
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) cells[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c, int32_t t = 2) {
        Fill(x0, y0, x1, y0 + t, c);
        Fill(x0, y1 - t, x1, y1, c);
        Fill(x0, y0, x0 + t, y1, c);
        Fill(x1 - t, y0, x1, y1, c);
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, BladeColours(), cells); }
};

// An arrow in a 50 x 50 cell pointing up, down, left or right: a shaft and a triangular head.
void BladeArrow(BladeCanvas& c, int32_t left, int32_t dir, uint8_t colour) {
    for (int32_t a = 0; a < 50; ++a)
        for (int32_t b = 0; b < 50; ++b) {
            // (u, v): u along the arrow from its tail (0) to its tip (49), v across it from the centre.
            int32_t u = 0, v = 0;
            switch (dir) {
            case 0: u = 49 - b, v = a - 25; break;
            case 1: u = b, v = a - 25; break;
            case 2: u = 49 - a, v = b - 25; break;
            default: u = a, v = b - 25; break;
            }
            const bool shaft = u >= 6 && u < 28 && std::abs(v) <= 5;
            const bool head = u >= 28 && u <= 46 && std::abs(v) <= (46 - u) + 1;
            if (shaft || head) c.cells[size_t(b) * size_t(c.w) + size_t(left + a)] = colour;
        }
}

// A fighter of 150 x 200: head, body, legs, and a blade held up, forward or across by the pose.
std::string BladeFighter(uint8_t robe, int32_t pose, bool facesLeft) {
    BladeCanvas c(150, 200);
    const int32_t cx = 75;
    c.Fill(cx - 12, 20, cx + 12, 46, Skin);
    c.Fill(cx - 22, 46, cx + 22, 120, robe);
    c.Fill(cx - 20, 120, cx - 6, 190, Dark);
    c.Fill(cx + 6, 120, cx + 20, 190, Dark);
    const int32_t dir = facesLeft ? -1 : 1;
    switch (pose) {
    case 0:  // stand: blade down by the side
        c.Fill(cx + dir * 26 - 2, 60, cx + dir * 26 + 2, 140, Steel);
        break;
    case 1:  // wind-up: blade raised
        c.Fill(cx + dir * 20 - 2, 0, cx + dir * 20 + 2, 60, Steel);
        break;
    case 2:  // blow: blade thrust forward
        if (facesLeft) c.Fill(0, 70, cx - 22, 74, Steel);
        else c.Fill(cx + 22, 70, 150, 74, Steel);
        break;
    default:  // guard: blade across the body, struck
        c.Fill(cx - 30, 80, cx + 30, 84, Steel);
        c.Frame(cx - 24, 44, cx + 24, 122, Red);
        break;
    }
    return c.Entry();
}

std::string BladeBar(int32_t width, uint8_t colour) {
    BladeCanvas c(width, 18);
    c.Fill(0, 0, width, 18, colour);
    for (int32_t x = 54; x < width; x += 54) c.Fill(x - 1, 0, x + 1, 18, Dark);
    c.Frame(0, 0, width, 18, White, 1);
    return c.Entry();
}

std::string BladeArrows(uint8_t colour) {
    BladeCanvas c(200, 50);
    for (int32_t d = 0; d < 4; ++d) BladeArrow(c, d * 50, d, colour);
    return c.Entry();
}

std::string BladeBlood() {
    BladeCanvas c(564, 204);
    for (int32_t k = 0; k < 3; ++k) {
        // Three splashes a little apart, so the pictures drawn over one another spread.
        for (int32_t i = 0; i < 12; ++i) {
            const int32_t x = k * 188 + 30 + (i * 37 + k * 53) % 128, y = 30 + (i * 53 + k * 29) % 144;
            c.Fill(x, y, x + 10 + i % 4 * 3, y + 8 + i % 3 * 4, Red);
        }
    }
    return c.Entry();
}

}  // namespace

std::vector<MrgEntry> FastBladeSpriteEntries() {
    BladeCanvas strip(545, 50);
    strip.Fill(0, 0, 545, 50, Grey);
    strip.Frame(0, 0, 545, 50, White);
    BladeCanvas boxes(100, 50);
    boxes.Frame(0, 0, 50, 50, White, 3);
    boxes.Frame(50, 0, 100, 50, Yellow, 4);
    std::vector<MrgEntry> out{{"QKLeft", BladeBar(269, Red)}, {"QKRight", BladeBar(270, Green)}};
    const std::array<const char*, 4> poses{"Stop", "Atck1", "Atck2", "Defe"};
    for (int32_t p = 0; p < 4; ++p) out.push_back({std::string("QKP") + poses[size_t(p)], BladeFighter(Brown, p, false)});
    for (int32_t p = 0; p < 4; ++p) out.push_back({std::string("QKN") + poses[size_t(p)], BladeFighter(Blue, p, true)});
    out.push_back({"QKBarr", BladeArrows(Yellow)});
    out.push_back({"QKOarr", BladeArrows(Green)});
    out.push_back({"QKInBG", strip.Entry()});
    out.push_back({"QKIN", boxes.Entry()});
    out.push_back({"QKBlood", BladeBlood()});
    return out;
}

std::vector<MrgEntry> FastBladeBackgroundEntries() {
    return {{"QKBG", EncodeJpeg(GradientPicture(640, 480, 28), 640, 480, 3, {.quality = 85})}};
}

}  // namespace fixtures
