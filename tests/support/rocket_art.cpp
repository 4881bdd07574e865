/*
 * Draws the firework and gift strips pixel by pixel on 16-bit canvases and writes the riddle file.
 * Each strip function lays its frames out in a grid of equal cells and hands the finished canvas
 * to UiPictureEntry. Nearly all shapes come from RaDisc, which clips to the canvas but not to the
 * cell, so radii must be small enough to stay out of the neighbouring frames.
 */
#include "support/rocket_art.h"

#include <algorithm>
#include <cmath>

#include "base/bytes.h"
#include "base/gbk.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

uint16_t RaRgb(int r, int g, int b) {
    // Channels are clamped first, so callers may pass sums above 255 or below 0. The final OR sets
    // one low bit in each channel, so the result is never 0: black gives 0x0841, and (255, 80, 80)
    // gives 0xFACB.
    return static_cast<uint16_t>(((std::clamp(r, 0, 255) >> 3) << 11) | ((std::clamp(g, 0, 255) >> 2) << 5) |
                                 (std::clamp(b, 0, 255) >> 3)) |
           0x0841;
}

struct RaColour {
    int r, g, b;
};
constexpr RaColour RaColours[6] = {{255, 80, 80}, {255, 200, 60}, {90, 220, 255}, {140, 255, 120}, {255, 120, 230}, {255, 255, 255}};

void RaDisc(Canvas& c, int32_t cx, int32_t cy, double radius, uint16_t colour) {
    // The loop covers the bounding square and the distance test picks the pixels, so fractional
    // radii matter: 1.2 gives the centre and its four neighbours, a plus of five pixels.
    for (int32_t y = static_cast<int32_t>(cy - radius); y <= cy + radius; ++y)
        for (int32_t x = static_cast<int32_t>(cx - radius); x <= cx + radius; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= 0 && y >= 0 && x < c.width &&
                y < c.height)
                c.Set(x, y, colour);
}

// 20 columns of age (bright to ember), 13 rows of slightly different hues.
MrgEntry SparkStrip(const char* name, int32_t h, RaColour base) {
    Canvas c(12 * 20, h * 13);
    for (int32_t row = 0; row < 13; ++row)
        for (int32_t age = 0; age < 20; ++age) {
            // Fade runs from 20 down to 1, and the added constants keep old sparks glowing. For
            // the base (255, 90, 70), row 0 starts at (255, 110, 90) after clamping and ends at
            // (42, 24, 23).
            const int fade = 20 - age;
            const uint16_t colour = RaRgb((base.r - row * 4) * fade / 20 + 30, (base.g + row * 3) * fade / 20 + 20,
                                          base.b * fade / 20 + 20);
            RaDisc(c, 12 * age + 6, h * row + h / 2, age < 10 ? 3.5 : age < 16 ? 2.5 : 1.2, colour);
            c.Set(12 * age + 6, h * row + h / 2, age < 12 ? 0xFFFF : colour);
        }
    return {name, UiPictureEntry(c.width, c.height, c.pixels)};
}

MrgEntry ShellStrip() {
    Canvas c(36 * 8, 36);
    for (int32_t f = 0; f < 8; ++f) {
        // The ring grows through 6, 9, 12 and 15, then shrinks back the same way. At 15, plus the
        // dot radius of 2, it reaches 17 pixels from the centre at 18 and just fits the 36-pixel
        // cell.
        const double r = 6 + (f < 4 ? f : 7 - f) * 3;
        for (int k = 0; k < 12; ++k) {
            const double a = k * 3.14159265 / 6 + f * 0.2;
            RaDisc(c, 36 * f + 18 + static_cast<int32_t>(std::cos(a) * r), 18 + static_cast<int32_t>(std::sin(a) * r), 2,
                   RaRgb(255, 240 - f * 10, 150));
        }
        RaDisc(c, 36 * f + 18, 18, 3, 0xFFFF);
    }
    return {"cfb002", UiPictureEntry(c.width, c.height, c.pixels)};
}

// 12 rows (colours 1..6, then the same brighter) of 4 twinkling frames.
MrgEntry DotStrip(const char* name, int32_t w) {
    Canvas c(w * 4, w * 12);
    for (int32_t row = 0; row < 12; ++row)
        for (int32_t f = 0; f < 4; ++f) {
            const RaColour k = RaColours[row % 6];
            const int lift = row >= 6 ? 60 : 0;
            // The twinkle is a smaller disc in frame 2 and a missing white centre in frame 3. The
            // lift of 60 relies on the clamp in RaRgb, so channels already at 255 stay there.
            RaDisc(c, w * f + w / 2, w * row + w / 2, w / 2.0 - (f == 2 ? 1.0 : 0.3), RaRgb(k.r + lift, k.g + lift, k.b + lift));
            if (f != 3) c.Set(w * f + w / 2, w * row + w / 2, 0xFFFF);
        }
    return {name, UiPictureEntry(c.width, c.height, c.pixels)};
}

// A red envelope or a money bag that sways over five frames.
MrgEntry GiftStrip(const char* name, int32_t w, int32_t h, bool bag) {
    Canvas c(w * 5, h);
    for (int32_t f = 0; f < 5; ++f) {
        // Sway is -1, 0, 1, 0, -1 over the five frames. A bag moves sideways by it; an envelope
        // only loses its top row in frame 2, where sway is positive.
        const int32_t sway = (f < 3 ? f : 4 - f) - 1;
        if (bag) {
            RaDisc(c, w * f + w / 2 + sway, h * 3 / 5, std::min(w, h) * 0.42, RaRgb(200, 160, 40));
            for (int32_t x = w / 2 - 2; x <= w / 2 + 2; ++x)
                for (int32_t y = 1; y < h / 4; ++y) c.Set(w * f + x + sway, y, RaRgb(150, 90, 30));
        } else {
            for (int32_t y = 1 + (sway > 0); y < h - 1; ++y)
                for (int32_t x = 2; x < w - 2; ++x) c.Set(w * f + x, y, RaRgb(220, 30, 30));
            RaDisc(c, w * f + w / 2, h / 3, std::min(w, h) / 6.0, RaRgb(250, 210, 60));
        }
    }
    return {name, UiPictureEntry(c.width, c.height, c.pixels)};
}

// Overwrites bytes in place, so r must already hold the whole field; bytes past the text keep what
// they had.
void RaText(std::string& r, size_t at, const std::string& s, size_t width, uint8_t key) {
    const size_t n = std::min(s.size(), width);
    r[at] = static_cast<char>(n);
    for (size_t i = 0; i < n; ++i) r[at + 1 + i] = static_cast<char>(static_cast<uint8_t>(s[i]) ^ key);
}

}  // namespace

std::vector<MrgEntry> RocketShowPictures() {
    std::vector<MrgEntry> out;
    out.push_back(SparkStrip("cfb001", 12, {255, 90, 70}));
    out.push_back(ShellStrip());
    out.push_back(SparkStrip("cfb003", 12, {255, 220, 80}));
    out.push_back(SparkStrip("cfb004", 14, {100, 200, 255}));
    out.push_back(SparkStrip("cfb005", 12, {130, 255, 120}));
    out.push_back(SparkStrip("cfb006", 14, {255, 130, 240}));
    out.push_back(DotStrip("cfr001", 7));
    out.push_back(DotStrip("cfr002", 9));
    out.push_back(GiftStrip("rmo001", 35, 25, false));
    out.push_back(GiftStrip("rmo002", 100, 65, false));
    out.push_back(GiftStrip("rmo003", 75, 30, false));
    out.push_back(GiftStrip("wpa001", 20, 24, true));
    out.push_back(GiftStrip("wpa002", 23, 20, true));
    out.push_back(GiftStrip("wpa003", 23, 20, true));
    Canvas prize(40, 40);
    RaDisc(prize, 20, 20, 16, RaRgb(240, 200, 40));
    // Drawn second so that it covers the middle of the larger disc.
    RaDisc(prize, 20, 20, 9, RaRgb(200, 40, 40));
    out.push_back({"ThreeF", UiPictureEntry(prize.width, prize.height, prize.pixels)});
    return out;
}

std::string RiddleFileBytes(const std::vector<RiddleText>& riddles, uint8_t key) {
    std::string out;
    bytes::PutI32(out, static_cast<int32_t>(riddles.size()));
    for (const RiddleText& t : riddles) {
        // Starting from zeros supplies the padding RaText leaves alone. The answers go to offsets
        // 101, 132, 163 and 194, and the last field ends exactly at 225.
        std::string r(225, '\0');
        RaText(r, 0, t.question, 100, key);
        for (size_t a = 0; a < 4; ++a) RaText(r, 101 + 31 * a, t.answers[a], 30, key);
        out += r;
    }
    return out;
}

std::vector<RiddleText> PracticeRiddles() {
    return {
        {"千条线，万条线，落到水里看不见。"_gbk, {"雨"_gbk, "雪"_gbk, "风"_gbk, "以上皆非"_gbk}},
        {"有面没有口，有脚没有手，虽有四只脚，自己不会走。"_gbk, {"桌子"_gbk, "椅子"_gbk, "板凳"_gbk, "床"_gbk}},
        {"小小一条龙，胡须硬似鬃，生前没有血，死后满身红。"_gbk, {"虾"_gbk, "蟹"_gbk, "鱼"_gbk, "龙"_gbk}},
        {"一口咬掉牛尾巴。"_gbk, {"告"_gbk, "午"_gbk, "牛"_gbk, "口"_gbk}},
    };
}

}  // namespace fixtures
