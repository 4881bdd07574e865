/*
 * Draws three background pictures of a burning field and the sprites that move over it. The
 * backgrounds are computed pixel by pixel from the ToadFireRows map and encoded as JPEGs, with the
 * flames changing from one picture to the next. The sprites are painted on a ToadCanvas as ink
 * numbers, which Entry encodes together with the ToadColours palette. Figure draws one person into
 * a cell and serves both the walking and the squatting sheet.
 */
#include "support/firetoad_art.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

// The values index ToadColours, so both lists must keep the same order and length. An ink inserted
// in the middle of just one of them would recolour those after it.
enum ToadInk : uint8_t { TdClear, TdGreen, TdOrange, TdSkin, TdBlue, TdDark, TdBlack, TdYellow, TdWhite, TdPurple, TdRed };

// Where the field burns, row 1 first (X fire): the same cells as the game's own map, which the data
// kit may not reach.
constexpr const char* ToadFireRows[48] = {
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXXXXXX",
    "XXX...........XXXXXXXXXXXXXXXXXXXXXXXXXX..................XXXXXX",
    "................XXXXXXXXX.XXXXXXXXXX..........................XX",
    ".................XXXXXXX......XX..........XXXXXXXXXXXXXXXX......",
    "......X.XX...X.......X...............XXXXXX......XXXXXXXXXXX....",
    ".......XXXXXXXXX....................X..............XXXXXXXXXX...",
    "..........XXXXXXX........XXXXXXXXXXX......X..........XXXXXXXX...",
    "X...........XXXXXXXXX.XXXXXXXXXXXXX....XXXXXXXXXX.......XXXX....",
    "XXX....X......XXXXXXXXXXXXXXXXXXXXX....XXXXXXXXXX...............",
    "XXXXXXXXX........XXXXXXXXXXXXXXXXXX....XXXXXXXXXXXXXX........XXX",
    "XXX.....XX..................XXXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXX",
    "XX...........................XXXXXXXX..................XXXXXXXXX",
    "XX..........XXXX..X.............XXXXXX....................XXXXXX",
    "XX......XXXXXXXXXXXXXXXXXXXX......XX.XX...................XXXXXX",
    "XX.......XXXXXXXXXXXXXXXXXXXXX.......XXXXXXXXXXXXXXXXX....XXXXXX",
    "XXX.......XXX..XXXXXXXX...XXXXXX....XX.XXXXXXXXXXXXXX....XXXXXXX",
    "XXXXX..................................XXXXXXXXX......XXXXXXXXXX",
    "XXXXXXX................................XXXXXX.........XXXXXXXXXX",
    "XXXXXXXX......X........XX.X..XXXXX...XXXXXX.......X....XX.XXXXXX",
    "XXXXXXXX.....XXXXXXXXXXXXXXXXXXXX.....XX......XXXXXXXX.....XXXXX",
    "XXXXXXXX.............X......XXXX...XX.XX.....XXXXXXXX.......XXXX",
    "XXXXXXXXX..XX......................XXXXX.....XXXXXXXX.........XX",
    "XXXXXXXXXXXXXX......................XXXXXXX....XXXXXXXXXXXX....X",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXX.....X.XXXX...................X",
    "XXXX.......XXXXXXXXXXXXXXXXXX.X.XXX.......XXXXX................X",
    "X.................XXXX.XXX.........XXX......XXXXXXXXXXXXXXX...XX",
    "X.....................................XXX....XXXXXXXXXXXXXX....X",
    "X...........................XXXXXX.......XX..XXXXXXXXXXXX......X",
    "X....X.XXXXXXXX......XX..XXXXXXXXXXXX..........XXXXXXXX.....XXXX",
    "X.....XXXXXXXXXXXXXXXXX...XXXXXXXXXXXXX.XX.....XXXXXXX....XXXXXX",
    "XX.....XXXXXXXXXXXXXXXX................X.....X.XXXXXXX....XXXXXX",
    "XX......XX.......X.........................XXXXXXXXXXXX.....XXXX",
    "XXXX.....................................XXXXXXXXXXXXX.........X",
    "XXXXX............X.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXX...........X",
    "XXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...........X",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.......XX",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXX......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
};

const std::vector<uint16_t>& ToadColours() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<uint16_t> p{0, 0x07E0, 0xFC00, 0xFD6F, 0x001F, 0x2104, 0x0841, 0xFFE0, 0xFFFF, 0x8010, 0xF800};
    return p;
}

struct ToadCanvas {
    int32_t w, h;
    std::vector<uint8_t> cells;
    ToadCanvas(int32_t width, int32_t height) : w(width), h(height), cells(size_t(width) * size_t(height), TdClear) {}
    // The right and bottom edges are exclusive, and the rectangle is clipped to the canvas. Disc
    // paints through this method pixel by pixel and so gets the same clipping.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) cells[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    void Disc(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t c) {
        for (int32_t y = cy - ry; y <= cy + ry; ++y)
            for (int32_t x = cx - rx; x <= cx + rx; ++x) {
                // A radius of 6 around 19 covers 13 to 25, which is 13 pixels. A radius of 0 would
                // give 0.0 / 0, a NaN that fails the test below, so nothing would be painted.
                const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) Fill(x, y, x + 1, y + 1, c);
            }
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, ToadColours(), cells); }
};

// A figure in a 45 x 45 cell at (x, y): head, robe, legs a step apart by the frame; facing shows as the
// side the face mark is on.
void Figure(ToadCanvas& c, int32_t x, int32_t y, int32_t heading, int32_t frame, bool crouch) {
    // Crouching lowers the head by 11 and leaves out the legs; the robe then runs from 26 to 34
    // instead of 15 to 28.
    const int32_t top = crouch ? 14 : 3;
    c.Disc(x + 19, y + top + 6, 6, 6, TdSkin);
    c.Fill(x + 11, y + top + 12, x + 28, y + (crouch ? 34 : 28), TdBlue);
    // Frames 0 and 2 look alike, and so do 1 and 3, where the legs stand at 10-15 and 24-29
    // instead of 13-18 and 21-26.
    const int32_t step = (frame % 2) * 3;
    if (!crouch) {
        c.Fill(x + 13 - step, y + 28, x + 18 - step, y + 38, TdDark);
        c.Fill(x + 21 + step, y + 28, x + 26 + step, y + 38, TdDark);
    }
    // The mark sits at the left for heading 2, at the right for 4 and near the middle for 3.
    // Heading 1 gets no mark.
    const int32_t eyeX = heading == 2 ? 14 : heading == 4 ? 22 : 18;
    if (heading != 1) c.Fill(x + eyeX, y + top + 4, x + eyeX + 3, y + top + 7, TdBlack);
}

}  // namespace

std::vector<MrgEntry> FireToadBackgroundEntries() {
    std::vector<MrgEntry> out;
    for (int32_t i = 0; i < 3; ++i) {
        std::vector<uint8_t> px(size_t(640) * 480 * 3);
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x) {
                // Cells are 10 x 10 pixels and counted from 1, so x = 639 gives c = 64 and reads
                // character 63 of its row. The map therefore needs 64 characters in each of its 48
                // rows.
                const int32_t c = x / 10 + 1, r = y / 10 + 1;
                const bool fire = ToadFireRows[r - 1][c - 1] == 'X';
                uint8_t* p = &px[(size_t(y) * 640 + size_t(x)) * 3];
                if (fire) {
                    // Flames: a flicker that shifts with the frame.
                    const int32_t f = ((x * 7 + y * 3 + i * 5) / 4) % 3;
                    // At pixel (0, 0) f is 0, 1 and 2 in the three pictures, which gives (220, 60,
                    // 10), (235, 130, 10) and (250, 200, 10). The last holds the largest values
                    // possible here, so no byte overflows.
                    p[0] = 220 + uint8_t(f * 15), p[1] = uint8_t(60 + f * 50 + i * 20), p[2] = 10;
                } else {
                    // The ground does not use i, so its diagonal bands stay in place while the
                    // flames change; blue alternates between 40 and 48.
                    p[0] = 70, p[1] = 55, p[2] = uint8_t(40 + ((x + y) / 10 % 2) * 8);
                }
            }
        out.push_back({"BG0" + std::to_string(i + 1), EncodeJpeg(px, 640, 480, 3, {.quality = 85})});
    }
    return out;
}

std::vector<MrgEntry> FireToadSpriteEntries() {
    std::vector<MrgEntry> out;
    for (int32_t f = 0; f < 4; ++f) {
        ToadCanvas t(20, 20);
        // On odd frames the body loses a pixel at top and bottom and the eyes drop by one, so they
        // stay at its upper edge.
        t.Disc(10, 12, 9, 7 - (f % 2), TdOrange);
        t.Fill(5, 5 + (f % 2), 8, 8 + (f % 2), TdYellow);
        t.Fill(12, 5 + (f % 2), 15, 8 + (f % 2), TdYellow);
        out.push_back({"Toad0" + std::to_string(f), t.Entry()});
    }
    ToadCanvas walk(180, 180);
    // A row holds one heading and a column one frame, in 45-pixel cells; heading - 1 turns the
    // heading, counted from 1, into a row.
    for (int32_t heading = 1; heading <= 4; ++heading)
        for (int32_t frame = 0; frame < 4; ++frame) Figure(walk, 45 * frame, 45 * (heading - 1), heading, frame, false);
    out.push_back({"ManWalk", walk.Entry()});
    ToadCanvas squat(45, 180);
    // One column is enough, since the frame changes nothing but the legs and a crouching figure
    // has none.
    for (int32_t heading = 1; heading <= 4; ++heading) Figure(squat, 0, 45 * (heading - 1), heading, 0, true);
    out.push_back({"ManSquat", squat.Entry()});
    ToadCanvas fall(35, 35);
    fall.Fill(2, 18, 33, 28, TdBlue);
    fall.Disc(6, 22, 5, 5, TdSkin);
    fall.Fill(10, 14, 30, 17, TdRed);
    out.push_back({"Fall", fall.Entry()});
    ToadCanvas bat(240, 35);
    for (int32_t f = 0; f < 4; ++f) {
        // lift is added to y, so 6 moves the wings down: their top is at 6 on even frames and at
        // 12 on odd ones.
        const int32_t x = 60 * f, lift = (f % 2 == 0) ? 0 : 6;
        bat.Disc(x + 27, 12, 6, 6, TdPurple);
        bat.Fill(x + 8, 6 + lift, x + 21, 14 + lift, TdPurple);
        bat.Fill(x + 33, 6 + lift, x + 46, 14 + lift, TdPurple);
        bat.Fill(x + 24, 10, x + 26, 12, TdRed);
        bat.Fill(x + 29, 10, x + 31, 12, TdRed);
    }
    out.push_back({"bat", bat.Entry()});
    return out;
}

}  // namespace fixtures
