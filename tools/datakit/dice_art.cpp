// The dice tables' pictures of our own: the NPC table's cup, cup frames, dice, chip and buttons in
// "pic\Gamble1.mrg", its 800 x 600 boards in "pic\GambleBG.mrg", and the team table's buttons, labels
// and boxes in "pic\Gamble2.mrg" (the throw frames, faces and board "BG2" are the odd-or-even game's).
// Simplified-display forms are bluer, so the two can be told apart.
#include <algorithm>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/font_writer.h"
#include "support/jpeg_writer.h"
#include "support/mirv_art_kit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

// A white die face of w x w with its pips in red.
std::string DkDieFace(int32_t n, int32_t w) {
    static constexpr int32_t Pips[6][6][2] = {{{2, 2}},
                                              {{1, 1}, {3, 3}},
                                              {{1, 1}, {2, 2}, {3, 3}},
                                              {{1, 1}, {3, 1}, {1, 3}, {3, 3}},
                                              {{1, 1}, {3, 1}, {2, 2}, {1, 3}, {3, 3}},
                                              {{1, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}}};
    const std::vector<uint16_t> palette{0, 0xFFFF, 0xF800, 0x4208};
    std::vector<uint8_t> px(size_t(w * w), 1);
    const int32_t step = w / 4, r2 = (w / 10) * (w / 10) + 1;
    for (int32_t y = 0; y < w; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if (x < 1 || x >= w - 1 || y < 1 || y >= w - 1) px[size_t(y * w + x)] = 3;
            for (int32_t p = 0; p < n; ++p) {
                const int32_t dx = x - Pips[n - 1][p][0] * step, dy = y - Pips[n - 1][p][1] * step;
                if (dx * dx + dy * dy <= r2) px[size_t(y * w + x)] = 2;
            }
        }
    return fixtures::RlePictureEntry(w, w, 0, 0, palette, px);
}

// A button of w x h in its fill colour with a dark edge and its label in white, centred, so a player
// reads what it does.
std::string DkLabelledButton(int32_t w, int32_t h, uint16_t fill, const char* label) {
    const std::vector<uint16_t> palette{0, fill, 0xFFFF, 0x2104};
    std::vector<uint8_t> px(size_t(w * h), 1);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (x < 2 || x >= w - 2 || y < 2 || y >= h - 2) px[size_t(y * w + x)] = 3;
    const fixtures::GlyphBits g = fixtures::RenderTextLine(label, 16);
    const int32_t left = (w - g.width) / 2, top = (h - g.height) / 2;
    for (int32_t y = 0; y < g.height; ++y)
        for (int32_t x = 0; x < g.width; ++x)
            if (g.At(x, y) && left + x >= 0 && left + x < w && top + y >= 0 && top + y < h)
                px[size_t((top + y) * w + left + x)] = 2;
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, px);
}

// The NPC table's board: a felt with the 26 betting areas where the table reads them (the totals 3..18,
// the six triples, small and odd on the left, big and even on the right), each with its label, and the
// labels of the money and stake figures the table writes at (660, 255) and (660, 344). The
// simplified-display board is bluer.
std::string DkDiceBoard(bool simplified) {
    constexpr int32_t W = 800, H = 600;
    struct Area {
        int32_t l, t, r, b;
        const char* label;
    };
    static constexpr Area Areas[] = {
        {253, 162, 317, 198, "3"},    {322, 162, 386, 198, "4"},    {393, 162, 457, 198, "5"},
        {460, 162, 524, 198, "6"},    {248, 202, 313, 241, "7"},    {320, 202, 385, 241, "8"},
        {395, 202, 460, 241, "9"},    {464, 202, 529, 241, "10"},   {242, 245, 313, 287, "11"},
        {316, 245, 387, 287, "12"},   {392, 245, 463, 287, "13"},   {466, 245, 537, 287, "14"},
        {237, 292, 308, 338, "15"},   {314, 292, 385, 338, "16"},   {392, 292, 463, 338, "17"},
        {469, 292, 540, 338, "18"},   {150, 342, 221, 390, "豹1"},  {231, 342, 302, 390, "豹2"},
        {310, 342, 381, 390, "豹3"},  {393, 342, 464, 390, "豹4"},  {472, 342, 543, 390, "豹5"},
        {553, 342, 624, 390, "豹6"},  {191, 155, 247, 235, "小"},   {170, 245, 230, 338, "单"},
        {539, 182, 607, 242, "大"},   {548, 244, 611, 336, "双"},
    };
    std::vector<uint8_t> rgb(size_t(W * H * 3));
    const auto set = [&](int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        uint8_t* p = &rgb[size_t((y * W + x) * 3)];
        p[0] = r;
        p[1] = g;
        p[2] = simplified ? uint8_t(std::min(255, b + 60)) : b;
    };
    const auto text = [&](int32_t x, int32_t y, const char* utf8, int32_t size) {
        const fixtures::GlyphBits g = fixtures::RenderTextLine(utf8, size);
        for (int32_t yy = 0; yy < g.height; ++yy)
            for (int32_t xx = 0; xx < g.width; ++xx)
                if (g.At(xx, yy)) set(x + xx, y + yy, 250, 230, 120);
        return g.width;
    };
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const bool rim = x < 12 || y < 12 || x >= W - 12 || y >= H - 12;
            if (rim) set(x, y, 110, 70, 30);
            else set(x, y, 20, uint8_t(90 + (x * 7 + y * 3) % 9), 40);
        }
    for (const Area& a : Areas) {
        for (int32_t y = a.t; y <= a.b; ++y)
            for (int32_t x = a.l; x <= a.r; ++x) {
                const bool edge = x == a.l || x == a.r || y == a.t || y == a.b;
                if (edge) set(x, y, 230, 200, 90);
                else set(x, y, 30, 120, 60);
            }
        const fixtures::GlyphBits g = fixtures::RenderTextLine(a.label, 16);
        text((a.l + a.r - g.width) / 2, (a.t + a.b - g.height) / 2, a.label, 16);
    }
    text(40, 40, "掷骰子", 24);
    text(612, 255, "银两", 16);
    text(612, 344, "下注", 16);
    return fixtures::EncodeJpeg(rgb, W, H, 3, {.quality = 85, .fullColour = false});
}

}  // namespace

namespace datakit {

std::vector<fixtures::MrgEntry> NpcDiceSpriteEntries() {
    using fixtures::MirvBlocks;
    std::vector<fixtures::MrgEntry> e;
    for (int32_t n = 1; n <= 6; ++n) e.push_back({"Dice" + std::to_string(n), DkDieFace(n, 24)});
    // The cup covers the three dice at (565..639, 95..144) when down; its six shaking frames lean in turn.
    e.push_back({"Cup", MirvBlocks(150, 140, 0x8A22)});
    e.push_back({"CupBase", MirvBlocks(120, 70, 0x5140)});
    for (int32_t n = 1; n <= 6; ++n) e.push_back({"Cup" + std::to_string(n), MirvBlocks(150, 140, uint16_t(0x8A22 + 0x0841 * n))});
    e.push_back({"5o", MirvBlocks(52, 40, 0xFEA0)});
    // The confirm, repeat and leave buttons carry their labels (the leave button is the odd-or-even
    // game's too, which these replace).
    for (const char* s : {"", "s"}) {
        const uint16_t blue = *s ? 0x001F : 0;
        for (int32_t b = 1; b <= 2; ++b) {
            const std::string name = "BtnDice" + std::to_string(b);
            const uint16_t up = b == 1 ? 0x07E0 : 0x07FF, down = b == 1 ? 0x03E0 : 0x03EF;
            const char* label = b == 1 ? "确定下注" : "重复下注";
            e.push_back({name + "a" + s, DkLabelledButton(138, 43, uint16_t(up | blue), label)});
            e.push_back({name + "b" + s, DkLabelledButton(138, 43, uint16_t(down | blue), label)});
        }
        e.push_back({std::string("Leavea") + s, DkLabelledButton(138, 43, uint16_t(0xF800 | blue), "离开")});
        e.push_back({std::string("Leaveb") + s, DkLabelledButton(138, 43, uint16_t(0x8000 | blue), "离开")});
    }
    return e;
}

std::vector<fixtures::MrgEntry> DiceBoardEntries() {
    return {{"DiceBG", DkDiceBoard(false)}, {"DiceBG1s", DkDiceBoard(true)}};
}

std::vector<fixtures::MrgEntry> TeamDiceEntries() {
    using fixtures::MirvBlocks;
    std::vector<fixtures::MrgEntry> e;
    for (const char* s : {"", "s"}) {
        const uint16_t blue = *s ? 0x001F : 0;
        e.push_back({std::string("Con1") + s, MirvBlocks(138, 43, uint16_t(0xFFE0 | blue))});
        e.push_back({std::string("Con2") + s, MirvBlocks(138, 43, uint16_t(0x8400 | blue))});
        for (const char* label : {"Bet", "Total", "Money"}) e.push_back({std::string(label) + s, MirvBlocks(120, 26, uint16_t(0x6B4D | blue))});
    }
    e.push_back({"Space", MirvBlocks(140, 34, 0x2104)});
    return e;
}

}  // namespace datakit
