// The dice tables' pictures of our own: the NPC table's cup, cup frames, dice, chip and buttons in
// "pic\Gamble1.mrg", its 800 x 600 boards in "pic\GambleBG.mrg", and the team table's buttons, labels
// and boxes in "pic\Gamble2.mrg" (the throw frames, faces and board "BG2" are the odd-or-even game's).
// Simplified-display forms are bluer, so the two can be told apart.
#include <string>
#include <vector>

#include "datakit.h"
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
    for (const char* s : {"", "s"}) {
        const uint16_t blue = *s ? 0x001F : 0;
        for (int32_t b = 1; b <= 2; ++b) {
            const std::string name = "BtnDice" + std::to_string(b);
            const uint16_t up = b == 1 ? 0x07E0 : 0x07FF, down = b == 1 ? 0x03E0 : 0x03EF;
            e.push_back({name + "a" + s, MirvBlocks(138, 43, uint16_t(up | blue))});
            e.push_back({name + "b" + s, MirvBlocks(138, 43, uint16_t(down | blue))});
        }
    }
    return e;
}

std::vector<fixtures::MrgEntry> DiceBoardEntries() {
    return {{"DiceBG", fixtures::MirvJpeg(800, 600, 31)}, {"DiceBG1s", fixtures::MirvJpeg(800, 600, 32)}};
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
