/*
 * Draws seven-segment digits side by side into strips, plus a plain board tile, and packs them as
 * run-length entries. Glyphs lays out a strip and DrawDigit fills one cell of it. The drawing code
 * and Palette must agree on the indices: 0 is background, 1..10 are the digits, 11 is the board.
 */
#include "support/dask_number_art.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "support/picture_writer.h"

namespace fixtures {

namespace {

// Seven segments: top, upper left, upper right, middle, lower left, lower right, bottom.
constexpr std::array<uint8_t, 10> Segments{0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};

// Needs digit in 0..9 and left + w within stride, because bar writes unchecked. The two-pixel
// margin keeps neighbouring glyphs apart.
void DrawDigit(std::vector<uint8_t>& cells, int32_t stride, int32_t left, int32_t w, int32_t h, int32_t digit) {
    const uint8_t index = static_cast<uint8_t>(digit + 1);
    // Strokes are 3 pixels thick in a 24-pixel cell and 6 in a 48-pixel one.
    const int32_t t = std::max(3, w / 8);
    auto bar = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) cells[size_t(y) * stride + left + x] = index;
    };
    const uint8_t s = Segments[size_t(digit)];
    const int32_t m = h / 2;
    if (s & 0x01) bar(2, 2, w - 2, 2 + t);
    if (s & 0x02) bar(2, 2, 2 + t, m);
    if (s & 0x04) bar(w - 2 - t, 2, w - 2, m);
    if (s & 0x08) bar(2, m - t / 2, w - 2, m - t / 2 + t);
    if (s & 0x10) bar(2, m, 2 + t, h - 2);
    if (s & 0x20) bar(w - 2 - t, m, w - 2, h - 2);
    if (s & 0x40) bar(2, h - 2 - t, w - 2, h - 2);
}

std::vector<uint16_t> Palette() {
    std::vector<uint16_t> p{0};
    for (int32_t d = 0; d < 10; ++d) p.push_back(DaskDigitColour(d));
    p.push_back(DaskBoardColour);
    return p;
}

std::string Glyphs(int32_t cell, int32_t first, int32_t last) {
    const int32_t count = last - first + 1, width = cell * count;
    std::vector<uint8_t> cells(size_t(width) * 48, 0);
    for (int32_t d = first; d <= last; ++d) DrawDigit(cells, width, (d - first) * cell, cell, 48, d);
    const auto palette = Palette();
    return RlePictureEntry(width, 48, 0, 0, palette, cells);
}

}  // namespace

uint16_t DaskDigitColour(int32_t digit) {
    // Green runs 3..57 and blue 31..4, so both fit their fields and no two digits share a colour:
    // 0 gives 0xF87F, 9 gives 0xFF24. Full red sets them all apart from the board.
    return static_cast<uint16_t>(0xF800 | ((digit * 6 + 3) << 5) | (31 - digit * 3));
}

std::vector<MrgEntry> DaskNumberEntries() {
    std::vector<uint8_t> board(60 * 60, 11);
    const auto palette = Palette();
    return {{"Number", Glyphs(24, 0, 9)},
            {"Number01", Glyphs(48, 1, 9)},
            {"NumBoard", RlePictureEntry(60, 60, 0, 0, palette, board)}};
}

}  // namespace fixtures
