/*
 * Paints the mahjong pictures as palette indices on small byte canvases and encodes them with one
 * shared palette. MahjongTableEntries builds the table's set from a few helpers for faces, sheets
 * and framed boxes, while MahjongTurnArrowEntries builds the arrow, which belongs to another
 * archive. A picture with several frames or states is a single canvas, so the offsets within it
 * must match the frame size its reader cuts by.
 */
#include "support/mahjong_art.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/picture_writer.h"

namespace fixtures {

namespace {

// The values index MjColours, so both lists must keep the same order and length; a new ink needs
// its colour at the same place.
enum MjInk : uint8_t { MjClear, MjIvory, MjEdge, MjRed, MjGreen, MjBlue, MjBlack, MjGold, MjFelt, MjWood, MjBack, MjWhite };

const std::vector<uint16_t>& MjColours() {
    static const std::vector<uint16_t> p{0, 0xFFDB, 0x8C71, 0xD0A3, 0x2D05, 0x229A, 0x2104, 0xFE60, 0x1B06, 0x7A63, 0x3D2C, 0xFFFF};
    return p;
}

// Cells lie row by row, one palette index each, and start as MjClear; what a drawing leaves
// untouched keeps index 0.
struct MjCanvas {
    int32_t w, h;
    std::vector<uint8_t> cells;
    MjCanvas(int32_t width, int32_t height) : w(width), h(height), cells(size_t(width) * size_t(height), MjClear) {}
    // The box is clipped to the canvas, with x1 and y1 excluded, so a shape reaching past the edge
    // loses that part instead of writing outside cells.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) cells[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    // The one-pixel border lies inside the box, its right column at x1 - 1; thicker borders come
    // from nesting a second frame one pixel further in.
    void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        Fill(x0, y0, x1, y0 + 1, c);
        Fill(x0, y1 - 1, x1, y1, c);
        Fill(x0, y0, x0 + 1, y1, c);
        Fill(x1 - 1, y0, x1, y1, c);
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, MjColours(), cells); }
};

// One tile face: ivory with an edge, the kind's colour as pips, one pip per number.
void MjFace(MjCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind, int32_t number) {
    c.Fill(x, y, x + w, y + h, MjIvory);
    c.Frame(x, y, x + w, y + h, MjEdge);
    static const uint8_t inks[5] = {MjRed, MjGreen, MjBlue, MjBlack, MjGold};
    const uint8_t ink = inks[kind];
    // Kind 3 has pips for 1..4 only. Numbers 5, 6 and 7 get the marks below, and 8 and 9 return
    // with a blank ivory face, which keeps the sheet at nine frames.
    if (kind == 3 && number >= 5) {
        // The dragons: a red box, a green bar, a blue frame.
        if (number == 5) c.Fill(x + 5, y + 6, x + w - 5, y + h - 6, MjRed);
        if (number == 6) c.Fill(x + w / 2 - 3, y + 4, x + w / 2 + 3, y + h - 4, MjGreen);
        if (number == 7) c.Frame(x + 4, y + 4, x + w - 4, y + h - 4, MjBlue);
        return;
    }
    for (int32_t i = 0; i < number; ++i) {
        // Pips fill a 3 x 3 grid, left to right and then down. On a 21 x 32 face the fifth (i = 4)
        // sits in the middle at x + 8, y + 11, 4 wide and 7 high. Multiplying before dividing
        // spreads the remainder: the rows start at 0, 8 and 17.
        const int32_t px = x + 3 + (i % 3) * (w - 6) / 3, py = y + 3 + (i / 3) * (h - 6) / 3;
        c.Fill(px, py, px + std::max(3, (w - 6) / 3 - 1), py + std::max(3, (h - 6) / 3 - 1), ink);
    }
}

// Number n is the frame at (n - 1) * w, giving a sheet of 189 x 32 upright or 252 x 24 lying.
MjCanvas MjSheet(int32_t kind, bool upright) {
    const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
    MjCanvas c(9 * w, h);
    for (int32_t n = 1; n <= 9; ++n) MjFace(c, (n - 1) * w, 0, w, h, kind, n);
    return c;
}

MjCanvas MjBox(int32_t w, int32_t h, uint8_t fill, uint8_t edge) {
    MjCanvas c(w, h);
    c.Fill(0, 0, w, h, fill);
    c.Frame(0, 0, w, h, edge);
    return c;
}

}  // namespace

std::vector<MrgEntry> MahjongTableEntries() {
    std::vector<MrgEntry> out;
    static const char* const kinds[5] = {"won", "sol", "ton", "zei", "wha"};
    // The digit before the kind picks the layout: odd ones such as "1won" and "3won" are upright,
    // even ones lying.
    for (int32_t k = 0; k < 5; ++k)
        for (int32_t d = 1; d <= 4; ++d) out.push_back({std::to_string(d) + kinds[k], MjSheet(k, d % 2 == 1).Entry()});
    // Backs and highlights 1mj..9mj.
    const int32_t backW[9] = {21, 12, 21, 12, 21, 21, 28, 26, 21}, backH[9] = {32, 24, 32, 24, 32, 32, 24, 26, 32};
    for (int32_t i = 0; i < 9; ++i) {
        MjCanvas c(backW[i], backH[i]);
        // Indices 7 and 8 are "8mj" and "9mj", the highlights: a gold frame two pixels thick with
        // its middle left at MjClear. The others are solid backs.
        if (i == 7 || i == 8) {
            c.Frame(0, 0, backW[i], backH[i], MjGold);
            c.Frame(1, 1, backW[i] - 1, backH[i] - 1, MjGold);
        } else {
            c = MjBox(backW[i], backH[i], MjBack, MjEdge);
        }
        out.push_back({std::to_string(i + 1) + "mj", c.Entry()});
    }
    MjCanvas table(538, 600);
    table.Fill(0, 0, 538, 600, MjWood);
    table.Fill(12, 12, 526, 588, MjFelt);
    out.push_back({"mjtable", table.Entry()});
    for (const char* name : {"mjstart", "mjstartBG"}) {
        MjCanvas c = MjBox(50, 30, MjRed, MjGold);
        c.Fill(14, 9, 36, 21, MjGold);
        out.push_back({name, c.Entry()});
    }
    MjCanvas kuang(50, 30);
    kuang.Frame(0, 0, 50, 30, MjGold);
    kuang.Frame(1, 1, 49, 29, MjGold);
    out.push_back({"mjkuang", kuang.Entry()});
    out.push_back({"kuangdice", MjBox(150, 200, MjWood, MjGold).Entry()});
    for (const char* name : {"mjdice", "mjdiceGB"}) {
        // The two states lie side by side here, 58 x 28 each, unlike the buttons further down,
        // which stack theirs.
        MjCanvas c(116, 28);
        c.Fill(0, 0, 58, 28, MjRed);
        c.Fill(58, 0, 116, 28, MjEdge);
        c.Frame(0, 0, 58, 28, MjGold);
        c.Frame(58, 0, 116, 28, MjGold);
        out.push_back({name, c.Entry()});
    }
    MjCanvas dice(6 * 27, 29);
    for (int32_t f = 0; f < 6; ++f) {
        dice.Fill(f * 27, 0, f * 27 + 27, 29, MjWhite);
        dice.Frame(f * 27, 0, f * 27 + 27, 29, MjEdge);
        // Frame f shows f + 1 pips, three to a row. The last pip of the six (f = 5, p = 5) lands
        // at x 153, y 15; the single pip of frame 0 is the red one.
        for (int32_t p = 0; p <= f; ++p) {
            const int32_t px = f * 27 + 4 + (p % 3) * 7, py = 5 + (p / 3) * 10;
            dice.Fill(px, py, px + 4, py + 4, f == 0 ? MjRed : MjBlack);
        }
    }
    out.push_back({"dice", dice.Entry()});
    out.push_back({"mjform2", MjBox(140, 200, MjBack, MjGold).Entry()});
    // Buttons: enabled over disabled.
    const std::pair<const char*, uint8_t> buttons[] = {{"tin", MjBlue},   {"tinBG", MjBlue}, {"hu", MjRed},
                                                       {"gang", MjGreen}, {"gangBG", MjGreen}, {"pen", MjGold},
                                                       {"eat", MjBlue},   {"fang", MjEdge},  {"fangGB", MjEdge},
                                                       {"mjleave", MjWood}, {"mjleaveBG", MjWood}};
    for (const auto& [name, ink] : buttons) {
        MjCanvas c(50, 60);
        c.Fill(0, 0, 50, 30, ink);
        c.Frame(0, 0, 50, 30, MjWhite);
        // The lower half is the same grey whatever the ink. For "fang" and "fangGB", whose ink is
        // that grey too, just the frame colour tells the states apart.
        c.Fill(0, 30, 50, 60, MjEdge);
        c.Frame(0, 30, 50, 60, MjBlack);
        out.push_back({name, c.Entry()});
    }
    for (const char* name : {"eat2", "pen2", "gang2", "gang2BG", "tin2", "tin2BG", "hu2"})
        out.push_back({name, MjBox(60, 40, MjGold, MjRed).Entry()});
    for (const char* name : {"QKOarr", "QKBarr"}) {
        MjCanvas c(200, 50);
        // The third letter of the name picks the colour: O is gold, B is red. Each of the four
        // 50-pixel cells keeps a margin of 2 around its frame.
        for (int32_t col = 0; col < 4; ++col) c.Frame(col * 50 + 2, 2, col * 50 + 48, 48, name[2] == 'O' ? MjGold : MjRed);
        out.push_back({name, c.Entry()});
    }
    out.push_back({"LiPai01", MjBox(24, 24, MjRed, MjGold).Entry()});
    out.push_back({"LiPai02", MjBox(24, 24, MjRed, MjGold).Entry()});
    for (int32_t i = 1; i <= 9; ++i) {
        MjCanvas c(52, 26);
        // The second frame closes the eyes: they are 3 pixels high in frame 0 and 1 in frame 1.
        for (int32_t f = 0; f < 2; ++f) {
            c.Fill(f * 26 + 3, 3, f * 26 + 23, 23, MjIvory);
            c.Fill(f * 26 + 7, 9, f * 26 + 10, f ? 10 : 12, MjBlack);
            c.Fill(f * 26 + 16, 9, f * 26 + 19, f ? 10 : 12, MjBlack);
            c.Fill(f * 26 + 9, 17, f * 26 + 17, 19, i <= 4 ? MjBlue : MjRed);
        }
        // Four male faces come first, then five female ones counted from 1 again, so i = 5 is
        // "female1".
        out.push_back({(i <= 4 ? "male" + std::to_string(i) : "female" + std::to_string(i - 4)), c.Entry()});
    }
    return out;
}

std::vector<MrgEntry> MahjongTurnArrowEntries() {
    constexpr int32_t W = 28, H = 27;
    MjCanvas c(6 * W, H);
    for (int32_t f = 0; f < 6; ++f) {
        // The offsets run 0, 1, 2, 3, 2, 1, so the loop back to frame 0 is again a one-pixel step.
        const int32_t x = f * W, dy = f < 3 ? f : 6 - f;  // down and back up
        c.Fill(x + 10, 2 + dy, x + 18, 12 + dy, MjGold);
        // The head narrows by a pixel on both sides per row, from 20 wide to 2. At the largest
        // offset its tip is on row 24, inside the 27-pixel frame.
        for (int32_t row = 0; row < 10; ++row) c.Fill(x + 4 + row, 12 + dy + row, x + W - 4 - row, 13 + dy + row, MjGold);
        c.Frame(x + 10, 2 + dy, x + 18, 13 + dy, MjEdge);
    }
    return {{"arrow1", c.Entry()}};
}

}  // namespace fixtures
