/*
 * Draws the pictures from flat-coloured boxes, discs, lines and block digits, then packs them
 * under their archive names. Each Draw function returns a finished Canvas, Entry turns it into
 * picture bytes, and LotteryDrawPictures gathers the results for WriteLotteryDrawArchive. Animated
 * sheets lay their frames side by side, so frame f starts at f times the frame width.
 */
#include "support/lottery_draw_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

constexpr uint16_t Dark = 0x0841, Light = 0xFFFF, Gold = 0xFE60, Red = 0xE8E4, Wood = 0x9A66, Felt = 0x1B2A;

// x1 and y1 are excluded: 4, 4 to 195, 168 on the 199 x 172 window leaves a border of 4 pixels on
// all sides.
void Fill(Canvas& cv, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) cv.Set(x, y, c);
}

// Both ends are included, so the disc is 2r + 1 wide: radius 15 about 17 covers 2..32 of a
// 35-pixel frame.
void Disc(Canvas& cv, int32_t cx, int32_t cy, int32_t r, uint16_t c) {
    for (int32_t y = -r; y <= r; ++y)
        for (int32_t x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r) cv.Set(cx + x, cy + y, c);
}

void Line(Canvas& cv, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thick, uint16_t c) {
    // Steps follow the longer axis, so neighbouring stamps lie at most a pixel apart and leave no
    // gaps. The added 1 keeps a line of no length from dividing by zero.
    const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    for (int32_t i = 0; i <= steps; ++i) {
        const int32_t x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
        Fill(cv, x - thick / 2, y - thick / 2, x - thick / 2 + thick, y - thick / 2 + thick, c);
    }
}

// 3 x 5 block digits, one row of three bits per line.
constexpr uint8_t DigitRows[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                      {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                      {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// The highest of the three bits is the left column: row value 6 (110) fills left and middle. d
// must be 0..9, as it indexes the table unchecked.
void Digit(Canvas& cv, int32_t x0, int32_t y0, int32_t d, int32_t scale, uint16_t c) {
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t bit = 0; bit < 3; ++bit)
            if (DigitRows[d][row] & (4 >> bit))
                Fill(cv, x0 + bit * scale, y0 + row * scale, x0 + (bit + 1) * scale, y0 + (row + 1) * scale, c);
}

// The window: a wooden frame, a felt ground with the ball's track and the result row at the bottom.
Canvas DrawWindow() {
    Canvas cv(199, 172, Wood);
    Fill(cv, 4, 4, 195, 168, Felt);
    // The points are corners of the 35-pixel ball frame; adding 17 gives the ball's centre, so
    // {49, 1} becomes (66, 18). The loop joins the first seven, and the eighth merely repeats the
    // seventh.
    const int32_t track[8][2] = {{49, 1}, {22, 3}, {20, 31}, {143, 54}, {142, 83}, {80, 95}, {8, 97}, {8, 97}};
    for (int32_t i = 0; i + 1 < 7; ++i)
        Line(cv, track[i][0] + 17, track[i][1] + 17, track[i + 1][0] + 17, track[i + 1][1] + 17, 6, 0x4208);
    Fill(cv, 6, 130, 193, 163, Dark);
    for (int32_t i = 0; i < 6; ++i) Fill(cv, 10 + i * 25, 135, 33 + i * 25, 159, 0x2104);
    Fill(cv, 160, 131, 162, 162, Gold);
    Fill(cv, 165, 135, 188, 159, 0x2104);
    return cv;
}

// The drum: a wheel whose spokes turn a tenth of a turn per frame.
Canvas DrawDrum() {
    Canvas cv(84 * 10, 63);
    for (int32_t f = 0; f < 10; ++f) {
        const int32_t cx = 84 * f + 42, cy = 31;
        Disc(cv, cx, cy, 29, Gold);
        Disc(cv, cx, cy, 25, 0x6A00);
        for (int32_t s = 0; s < 4; ++s) {
            // Ten steps of 36 degrees make a full turn, so frame 9 at 324 degrees runs on into
            // frame 0.
            const double a = (f * 36 + s * 90) * 3.14159265 / 180;
            Line(cv, cx, cy, cx + static_cast<int32_t>(24 * std::cos(a)), cy + static_cast<int32_t>(24 * std::sin(a)), 3, Gold);
        }
        Disc(cv, cx, cy, 4, Red);
    }
    return cv;
}

// The rolling ball: a white ball whose red mark goes round.
Canvas DrawRollingBall() {
    Canvas cv(35 * 8, 35);
    for (int32_t f = 0; f < 8; ++f) {
        const int32_t cx = 35 * f + 17;
        Disc(cv, cx, 17, 15, Light);
        // The mark's centre circles at 9 with radius 4, so it stays inside the ball's 15. In frame
        // 1, 9 x cos 45 = 6.36 is cut to 6, which puts it at (58, 23).
        const double a = f * 45 * 3.14159265 / 180;
        Disc(cv, cx + static_cast<int32_t>(9 * std::cos(a)), 17 + static_cast<int32_t>(9 * std::sin(a)), 4, Red);
    }
    return cv;
}

Canvas DrawStoppedBall() {
    Canvas cv(37, 24);
    Disc(cv, 18, 12, 11, Light);
    Disc(cv, 18, 12, 5, Red);
    return cv;
}

// Number n (0..49) at n x 25: a light cell with the number in two red digits.
Canvas DrawNumberStrip() {
    Canvas cv(25 * 50, 24);
    for (int32_t n = 0; n < 50; ++n) {
        Fill(cv, 25 * n + 1, 1, 25 * n + 24, 23, Light);
        // Numbers below 10 keep a leading zero: 7 is drawn as 07. At scale 3 a digit is 9 wide, so
        // the two cover 4..12 and 14..22 of the cell.
        Digit(cv, 25 * n + 4, 5, n / 10, 3, Red);
        Digit(cv, 25 * n + 14, 5, n % 10, 3, Red);
    }
    return cv;
}

std::string Entry(const Canvas& cv) { return UiPictureEntry(cv.width, cv.height, cv.pixels); }

}  // namespace

std::vector<MrgEntry> LotteryDrawPictures() {
    return {{"lote10", Entry(DrawWindow())},        {"lote07", Entry(DrawDrum())},
            {"lote09", Entry(DrawRollingBall())},   {"lote08", Entry(DrawStoppedBall())},
            {"lote_k1", Entry(DrawNumberStrip())}};
}

void WriteLotteryDrawArchive(const std::filesystem::path& dataRoot) {
    WriteMrg(dataRoot / "pic" / "menu10.mrg", LotteryDrawPictures());
}

}  // namespace fixtures
