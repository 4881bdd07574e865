#include "support/bolk_art.h"

#include <cstdio>
#include <string>

#include "support/mirv_art_kit.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

// cols x rows framed cells of w x h; each row in its own colour, each column marked by a bar whose place
// moves with the column, so that cells can be told apart on a screenshot.
std::string BolkGrid(int32_t w, int32_t h, int32_t cols, int32_t rows, const std::vector<uint16_t>& rowColours) {
    const int32_t width = w * cols, height = h * rows;
    std::vector<uint16_t> palette{0, 0xFFFF, 0x0841};
    for (uint16_t c : rowColours) palette.push_back(c);
    std::vector<uint8_t> px(size_t(width) * size_t(height), 1);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t cx = x % w, cy = y % h, col = x / w, row = y / h;
            const bool frame = cx < 2 || cx >= w - 2 || cy < 2 || cy >= h - 2;
            const int32_t bar = 4 + (col * 3) % std::max(w - 10, 1);
            uint8_t index = static_cast<uint8_t>(3 + row % static_cast<int32_t>(rowColours.size()));
            if (frame) index = 1;
            else if (cx >= bar && cx < bar + 3 && cy > 4 && cy < h / 2) index = 2;
            px[size_t(y) * size_t(width) + size_t(x)] = index;
        }
    return RlePictureEntry(width, height, 0, 0, palette, px);
}

std::string BolkNumbered(const char* base, int32_t n, const char* tail = "") {
    char text[32];
    std::snprintf(text, sizeof text, "%s%d%s", base, n, tail);
    return text;
}

}  // namespace

std::vector<MrgEntry> BolkGameEntries() {
    std::vector<MrgEntry> e;
    const auto add = [&](std::string name, std::string bytes) { e.push_back({std::move(name), std::move(bytes)}); };
    // Tables, sheets and boxes.
    add("F_back", MirvBlocks(535, 482, 0x2C64));
    add("F_Desk", MirvBlocks(370, 270, 0x0A4A));
    add("F_back2", MirvBlocks(370, 270, 0x3186));
    add("F_Confirm", MirvBlocks(186, 90, 0x4208));
    add("F_Head", MirvBlocks(70, 90, 0x630C));
    // Cards: one row per suit (diamonds, hearts, clubs, spades from the top), one column per rank.
    const std::vector<uint16_t> suits{0xFD20, 0xF800, 0x07E0, 0x001F};
    add("F_poker", BolkGrid(68, 90, 13, 4, suits));
    add("F_Bpoker", BolkGrid(136, 180, 13, 4, suits));
    add("F_porkU", MirvBlocks(60, 90, 0x8010));
    add("F_porkL", MirvBlocks(90, 60, 0x8010));
    add("F_porkR", MirvBlocks(90, 60, 0x8010));
    // Chess pieces: codes 1..7 in the top row, 8..14 in the bottom row.
    add("F_Chess", BolkGrid(43, 47, 7, 2, {0xF800, 0x001F}));
    add("F_ChessB", BolkGrid(86, 94, 7, 2, {0xF800, 0x001F}));
    add("F_ChessC", MirvBlocks(43, 47, 0x8410));
    add("F_ChessU", MirvBlocks(43, 47, 0x8410));
    add("F_ChessL", MirvBlocks(47, 43, 0x8410));
    add("F_ChessR", MirvBlocks(47, 43, 0x8410));
    add("F_master", MirvBlocks(30, 20, 0xFFE0));
    add("F_masters", MirvBlocks(30, 20, 0xFFE0));
    for (int32_t i = 1; i <= 5; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "woman%.2d", i);
        add(name, MirvBlocks(60, 60, 0xF81F));
        std::snprintf(name, sizeof name, "bwoman%.2d", i);
        add(name, MirvBlocks(60, 60, 0xA81F));
        if (i <= 4) {
            std::snprintf(name, sizeof name, "man%.2d", i);
            add(name, MirvBlocks(60, 60, 0x07FF));
            std::snprintf(name, sizeof name, "bman%.2d", i);
            add(name, MirvBlocks(60, 60, 0x05FF));
        }
    }
    // Buttons: the lit, resting and pressed looks side by side.
    for (const char* b : {"Btn_pork", "Btn_porks", "Btn_pass", "Btn_Rec", "Btn_Recs", "Btn_bleave", "Btn_bleaves"})
        add(b, MirvBlocks(55, 34, 0x4A69, 3));
    for (const char* b : {"Btn_Eat", "Btn_Eats", "Btn_Get", "Btn_Gets", "Btn_Leave", "Btn_Leaves", "Btn_Again",
                          "Btn_Over", "Btn_LYes", "Btn_LNO"})
        add(b, MirvBlocks(70, 34, 0x4A69, 3));
    // Animations.
    add("A_PWash", MirvBlocks(120, 80, 0x7BEF, 12));
    add("A_wash", MirvBlocks(120, 80, 0x7BEF, 6));
    for (int32_t s = 1; s <= 4; ++s) add(BolkNumbered("A_Arr", s), MirvBlocks(40, 40, 0xFFE0, 8));
    add("A_win", MirvBlocks(100, 60, 0xFEA0, 4));
    add("A_wins", MirvBlocks(100, 60, 0xFEA0, 4));
    add("A_fu", MirvBlocks(60, 40, 0xFEA0, 4));
    add("A_Gun", MirvBlocks(60, 40, 0xB800, 4));
    for (const char* a : {"A_four", "A_fours", "A_same", "A_sames"}) add(a, MirvBlocks(200, 80, 0xFB00, 8));
    for (const char* a : {"A_four2", "A_four2s", "A_same2", "A_same2s"}) add(a, MirvBlocks(100, 60, 0xFB00, 53));
    // The emote panel, its buttons (two looks side by side, one row per emote) and the bubbles.
    add("F_feeling", MirvBlocks(103, 54, 0x39E7));
    add("Btn_feeling", BolkGrid(20, 20, 2, 8, {0xFFE0, 0x07FF}));
    for (int32_t s = 1; s <= 4; ++s) add(BolkNumbered("F_Tk", s), MirvBlocks(90, 50, 0xFFFF));
    static constexpr int32_t EmoteFrames[4] = {20, 30, 20, 20};
    for (int32_t i = 1; i <= 4; ++i) {
        add(BolkNumbered("A_feeling", i), MirvBlocks(36, 30, 0xF81F, EmoteFrames[i - 1]));
        add(BolkNumbered("Str_felling", i), MirvBlocks(70, 24, 0x07E0));
        add(BolkNumbered("Str_felling", i, "s"), MirvBlocks(70, 24, 0x07E0));
    }
    add("A_pass", MirvBlocks(44, 24, 0xC618));
    // Digits, marks.
    add("Str_Num", BolkGrid(55, 55, 10, 1, {0xFFE0}));
    add("Btn_fu", MirvBlocks(60, 24, 0xFEA0));
    add("Btn_gun", MirvBlocks(60, 24, 0xB800));
    add("Str_draw", MirvBlocks(100, 30, 0x7BEF));
    add("F_X2", MirvBlocks(24, 24, 0xF800));
    return e;
}

}  // namespace fixtures
