// The ship control window's pictures ("seaf37".."seaf77", "btn001" in pic\menu8.mrg) and its aiming and
// landing pointers (cursor\cur52_02.ani, cursor\cur54_02.ani), all drawn here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/cursor_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

// Paints the window's pictures in memory, stores them as named entries of one archive and then
// writes two cursor files. A ShipKitCanvas starts filled with 0, the key colour, so pixels that no
// call paints stay clear. The builders for grids, button strips and labels paint on such a canvas
// and end in Entry(), which turns its pixels into entry bytes. WriteShipControlKit gathers the
// entries in one list, hands the list over whole, and is itself run as a registered datakit step.
uint16_t ShipKitRgb(int32_t r, int32_t g, int32_t b) {
    // Packs 5 bits of red, 6 of green and 5 of blue. The clamp matters because callers pass values
    // out of range, such as 40 - 60 = -20, which becomes 0. With the lowest bit set, black comes
    // out as 1 and (16, 16, 20) as 4227.
    return static_cast<uint16_t>(((std::clamp(r, 0, 255) >> 3) << 11) | ((std::clamp(g, 0, 255) >> 2) << 5) |
                                 (std::clamp(b, 0, 255) >> 3) | 1);  // never 0: 0 is the key colour
}

struct ShipKitCanvas {
    int32_t w, h;
    std::vector<uint16_t> px;
    ShipKitCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width * height), 0) {}
    // Points outside the canvas are dropped, so shapes may run over its edge. Nothing stops a
    // drawing from reaching into a neighbouring cell or button face.
    void Set(int32_t x, int32_t y, uint16_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
    }
    // The right and bottom bounds are exclusive: Fill(0, 0, 19, 19) covers 0 to 18 both ways. An
    // empty range paints nothing.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) Set(x, y, c);
    }
    void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
        for (int32_t x = x0; x < x1; ++x) Set(x, y0, c), Set(x, y1 - 1, c);
        for (int32_t y = y0; y < y1; ++y) Set(x0, y, c), Set(x1 - 1, y, c);
    }
    void Line(double x0, double y0, double x1, double y1, uint16_t c) {
        // One step more than the longer side, so neighbouring points lie less than a pixel apart
        // and leave no gap. It is at least 1, which keeps the division by n valid when both ends
        // are equal, as in the arrow's first column.
        const int32_t n = static_cast<int32_t>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int32_t i = 0; i <= n; ++i)
            Set(static_cast<int32_t>(std::lround(x0 + (x1 - x0) * i / n)), static_cast<int32_t>(std::lround(y0 + (y1 - y0) * i / n)), c);
    }
    std::string Entry() const { return fixtures::UiPictureEntry(w, h, px); }
};

// The strip: wood with planks, the top 30 rows left clear but for two brass rails.
std::string ShipKitBackground() {
    ShipKitCanvas c(800, 158);
    for (int32_t y = 30; y < 158; ++y)
        for (int32_t x = 0; x < 800; ++x) {
            // The planks number 0 to 7, each 16 rows high and 3 redder than the one above. The
            // grain runs from -11 to 11 and is shifted per plank, so the pattern does not line up
            // across a seam.
            const int32_t plank = (y - 30) / 16, grain = ((x * 7 + plank * 31) % 23) - 11;
            c.Set(x, y, ShipKitRgb(96 + grain + plank * 3, 60 + grain / 2, 32));
        }
    for (int32_t x = 0; x < 800; ++x) c.Set(x, 30, ShipKitRgb(200, 170, 80)), c.Set(x, 31, ShipKitRgb(150, 120, 50));
    // The sail view's well, the chat bed and the bars' beds.
    c.Fill(356, 31, 436, 111, ShipKitRgb(20, 40, 70));
    c.Fill(230, 135, 570, 158, ShipKitRgb(16, 16, 20));
    c.Fill(590, 140, 663, 150, ShipKitRgb(30, 20, 10));
    c.Fill(710, 140, 783, 150, ShipKitRgb(30, 20, 10));
    return c.Entry();
}

// A 76 px cell's drawing for frames laid out in a grid of `cols` columns.
std::string ShipKitCells(int32_t cols, int32_t rows, int32_t cell, const std::function<void(ShipKitCanvas&, int32_t ox, int32_t oy, int32_t i)>& draw) {
    ShipKitCanvas c(cols * cell, rows * cell);
    // Frames are numbered row by row from 0: in an 8 x 2 grid, index 11 is row 1, column 3. The
    // callback gets its cell's top left corner and must add it to its coordinates itself.
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t k = 0; k < cols; ++k) draw(c, k * cell, r * cell, r * cols + k);
    return c.Entry();
}

// A sail at the angle of setting s (1..16: 90 degrees, then a sixteenth turn each), in colour.
void ShipKitSail(ShipKitCanvas& c, int32_t ox, int32_t oy, int32_t s, uint16_t colour) {
    // Setting 1 stands upright and 5 lies flat at 180 degrees. The shape is symmetric about its
    // centre, so settings 8 apart look the same.
    const double a = (90.0 + 22.5 * (s - 1)) * M_PI / 180.0;
    // t runs along the sail and k across it, about 53 x 5 pixels around the cell's centre (38,
    // 38). Rows count downwards, so the sine part is subtracted from y.
    for (double t = -26; t <= 26; t += 0.5)
        for (int32_t k = -2; k <= 2; ++k)
            c.Set(ox + 38 + static_cast<int32_t>(std::lround(t * std::cos(a) - k * std::sin(a))),
                  oy + 38 - static_cast<int32_t>(std::lround(t * std::sin(a) + k * std::cos(a))), colour);
}

// A button strip: normal, pressed, disabled, each w x h with a glyph.
std::string ShipKitButton(int32_t w, int32_t h, int32_t r, int32_t g, int32_t b, const std::function<void(ShipKitCanvas&, int32_t ox, uint16_t ink)>& glyph) {
    ShipKitCanvas c(3 * w, h);
    for (int32_t f = 0; f < 3; ++f) {
        // The pressed and disabled faces are 30 and 60 darker per channel, while border and glyph
        // keep their colours.
        const int32_t d = f == 1 ? -30 : f == 2 ? -60 : 0;
        c.Fill(f * w, 0, f * w + w, h, ShipKitRgb(r + d, g + d, b + d));
        c.Frame(f * w, 0, f * w + w, h, ShipKitRgb(230, 200, 120));
        glyph(c, f * w, ShipKitRgb(250, 245, 220));
    }
    return c.Entry();
}

std::string ShipKitSheet() {
    ShipKitCanvas c(170, 240);
    // Power, durability and loading bars (rows 126, 132, 138).
    for (int32_t x = 74; x < 170; ++x) {
        for (int32_t y = 126; y < 132; ++y) c.Set(x, y, ShipKitRgb(60, 160 + (x % 8) * 8, 230));
        for (int32_t y = 132; y < 138; ++y) c.Set(x, y, ShipKitRgb(220, 80 + (x % 8) * 6, 40));
        for (int32_t y = 138; y < 146; ++y) c.Set(x, y, ShipKitRgb(240, 210, 60));
    }
    // Ammunition icons: six coloured balls in their 26 px cells.
    const int32_t icons[6][5] = {{70, 0, 200, 60, 40}, {96, 26, 80, 120, 220}, {70, 26, 230, 120, 30},
                                 {122, 26, 200, 200, 220}, {122, 0, 240, 60, 20}, {143, 0, 250, 240, 90}};
    // Each row holds the cell's left and top, then red, green and blue. Only pixels inside the
    // disc are set, which matters for the last two: their cells share columns 143 to 147, but the
    // discs end at 144 and start at 146.
    for (const auto& i : icons)
        for (int32_t y = 0; y < 26; ++y)
            for (int32_t x = 0; x < 26; ++x) {
                // Brightness falls from about 1.14 at the centre to about 0.4 at the rim: a red of
                // 200 gives 228 in the middle, and 240 gives 273, which the clamp holds at 255.
                const double d = std::hypot(x - 12.5, y - 12.5);
                if (d < 10) c.Set(i[0] + x, i[1] + y, ShipKitRgb(static_cast<int32_t>(i[2] * (1.2 - d / 12)), static_cast<int32_t>(i[3] * (1.2 - d / 12)), static_cast<int32_t>(i[4] * (1.2 - d / 12))));
            }
    // The sail view's cover for a player at no mast, and the gun cover.
    c.Fill(0, 92, 76, 168, ShipKitRgb(40, 50, 70));
    c.Line(8, 100, 68, 160, ShipKitRgb(120, 120, 140));
    c.Line(68, 100, 8, 160, ShipKitRgb(120, 120, 140));
    c.Fill(0, 168, 104, 235, ShipKitRgb(70, 44, 24));
    c.Frame(0, 168, 104, 235, ShipKitRgb(150, 110, 60));
    return c.Entry();
}

// Paints five 40 x 14 plates, one every 16 rows, and leaves the rest clear. A higher tone takes
// red away and adds blue: 0 gives (200, 170, 90), 40 gives (160, 170, 130).
std::string ShipKitLabels(int32_t tone) {
    ShipKitCanvas c(103, 80);
    for (int32_t i = 0; i < 5; ++i) {
        c.Fill(0, 16 * i, 40, 16 * i + 14, ShipKitRgb(200 - tone, 170, 90 + tone));
        c.Frame(0, 16 * i, 40, 16 * i + 14, ShipKitRgb(90, 60, 20));
    }
    return c.Entry();
}

void WriteShipControlKit(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> e;
    e.push_back({"seaf37", ShipKitBackground()});
    e.push_back({"seaf38", ShipKitCells(3, 1, 76, [](ShipKitCanvas& c, int32_t ox, int32_t oy, int32_t i) {
                     for (int32_t y = 8; y < 70; ++y) c.Set(ox + 37 + (i == 1), oy + y, ShipKitRgb(120, 80, 40));
                 })});
    e.push_back({"seaf39", ShipKitCells(8, 1, 76, [](ShipKitCanvas& c, int32_t ox, int32_t oy, int32_t i) {
                     // Cell 0 points straight up and each further cell turns 45 degrees
                     // anticlockwise. The line reaches 26 pixels ahead of the centre but 20
                     // behind, so opposite directions differ.
                     const double a = (90.0 + 45.0 * i) * M_PI / 180.0;
                     c.Line(ox + 38 - 20 * std::cos(a), oy + 38 + 20 * std::sin(a), ox + 38 + 26 * std::cos(a), oy + 38 - 26 * std::sin(a),
                            ShipKitRgb(200, 160, 110));
                 })});
    e.push_back({"seaf40", ShipKitCells(8, 2, 76, [](ShipKitCanvas& c, int32_t ox, int32_t oy, int32_t i) {
                     ShipKitSail(c, ox, oy, i + 1, ShipKitRgb(240, 240, 230));
                 })});
    e.push_back({"seaf41", ShipKitCells(8, 2, 76, [](ShipKitCanvas& c, int32_t ox, int32_t oy, int32_t i) {
                     ShipKitSail(c, ox, oy, i + 1, ShipKitRgb(250, 220, 60));
                 })});
    e.push_back({"seaf42", ShipKitCells(4, 8, 76, [](ShipKitCanvas& c, int32_t ox, int32_t oy, int32_t i) {
                     // Row = wind sector (from 0 up, turning), column = the gust's phase.
                     const int32_t sector = i / 4, phase = i % 4;
                     const double a = (90.0 + 45.0 * sector) * M_PI / 180.0;
                     for (int32_t k = 0; k < 3; ++k) {
                         // The dots sit at three of the radii 30, 24, 18 and 12. Each phase moves
                         // them 6 pixels inwards and sends the one at 12 back to 30: phase 0 has
                         // 30, 24, 18 and phase 2 has 18, 12, 30. The modulus equals the column
                         // count, so the frames loop evenly.
                         const double r = 30 - 6 * ((phase + k) % 4);
                         c.Set(ox + 38 + static_cast<int32_t>(r * std::cos(a)), oy + 38 - static_cast<int32_t>(r * std::sin(a)), ShipKitRgb(180, 230, 255));
                     }
                 })});
    e.push_back({"seaf43", ShipKitCells(6, 1, 86, [](ShipKitCanvas& c, int32_t ox, int32_t oy, int32_t i) {
                     for (int32_t y = 0; y < 83; ++y)
                         for (int32_t x = 0; x < 86; ++x)
                             if (std::hypot(x - 43, y - 41) < 8 + 6 * i) c.Set(ox + x, oy + y, ShipKitRgb(255, 200 - 20 * i, 60));
                 })});
    e.push_back({"seaf44", ShipKitLabels(0)});
    e.push_back({"seaf65", ShipKitLabels(40)});
    e.push_back({"seaf45", ShipKitSheet()});
    e.push_back({"seaf56", ShipKitCells(8, 2, 23, [](ShipKitCanvas& c, int32_t ox, int32_t oy, int32_t i) {
                     c.Fill(ox, oy, ox + 22, oy + 23, ShipKitRgb(30, 50, 90));
                     const double a = (90.0 + 22.5 * i) * M_PI / 180.0;
                     c.Line(ox + 11 - 9 * std::cos(a), oy + 11 + 9 * std::sin(a), ox + 11 + 9 * std::cos(a), oy + 11 - 9 * std::sin(a),
                            ShipKitRgb(240, 240, 230));
                 })});
    {
        ShipKitCanvas groups(18, 72);
        const int32_t tint[4][3] = {{200, 200, 230}, {230, 90, 60}, {90, 200, 90}, {220, 200, 90}};
        for (int32_t i = 0; i < 4; ++i) groups.Fill(2, 18 * i + 2, 16, 18 * i + 16, ShipKitRgb(tint[i][0], tint[i][1], tint[i][2]));
        e.push_back({"seaf63", groups.Entry()});
        ShipKitCanvas place(18, 18);
        place.Fill(2, 2, 16, 16, ShipKitRgb(180, 140, 220));
        e.push_back({"seaf69", place.Entry()});
        ShipKitCanvas slot(25, 25);
        slot.Frame(0, 0, 25, 25, ShipKitRgb(200, 170, 80));
        e.push_back({"seaf77", slot.Entry()});
        ShipKitCanvas cover(19, 19), smallCover(19, 19);
        cover.Fill(0, 0, 19, 19, ShipKitRgb(80, 52, 28));
        smallCover.Fill(0, 0, 19, 19, ShipKitRgb(70, 46, 24));
        e.push_back({"seaf75", cover.Entry()});
        e.push_back({"seaf71", smallCover.Entry()});
    }
    const auto arrow = [](int32_t dir) {
        return [dir](ShipKitCanvas& c, int32_t ox, uint16_t ink) {
            // Builds a solid triangle from columns 1, 3, 5 and so on up to 11 pixels high. With
            // dir 1 the single pixel is at x 6 and the tallest column at 11, so it points left; -1
            // mirrors it.
            for (int32_t k = 0; k < 6; ++k) c.Line(ox + 9 + dir * (k - 3), 9 - k, ox + 9 + dir * (k - 3), 9 + k, ink);
        };
    };
    const auto dot = [](ShipKitCanvas& c, int32_t ox, uint16_t ink) { c.Fill(ox + 7, 7, ox + 12, 12, ink); };
    const auto cross = [](ShipKitCanvas& c, int32_t ox, uint16_t ink) {
        c.Line(ox + 4, 4, ox + 14, 14, ink);
        c.Line(ox + 14, 4, ox + 4, 14, ink);
    };
    e.push_back({"seaf50", ShipKitButton(19, 19, 60, 90, 140, arrow(1))});
    e.push_back({"seaf51", ShipKitButton(19, 19, 60, 90, 140, arrow(-1))});
    e.push_back({"seaf52", ShipKitButton(19, 19, 40, 130, 60, dot)});
    e.push_back({"seaf53", ShipKitButton(19, 19, 230, 200, 40, dot)});
    e.push_back({"seaf54", ShipKitButton(19, 19, 160, 50, 40, cross)});
    const int32_t commandTint[][3] = {{170, 50, 40}, {60, 70, 120}, {200, 200, 210}, {60, 150, 80}, {150, 120, 60}, {50, 120, 160}};
    const char* const commandNames[] = {"seaf61", "seaf62", "seaf60", "seaf59", "seaf58", "seaf57"};
    // Names and tints are matched by index, so both lists must keep the same order and length.
    for (int32_t i = 0; i < 6; ++i)
        e.push_back({commandNames[i], ShipKitButton(36, 36, commandTint[i][0], commandTint[i][1], commandTint[i][2],
                                                    [i](ShipKitCanvas& c, int32_t ox, uint16_t ink) {
                                                        // Button i carries i + 1 pips, 3 wide and 5 apart.
                                                        // The sixth covers x 31 to 33, inside the 36 pixel
                                                        // face; a seventh would start on the next face.
                                                        for (int32_t k = 0; k <= i; ++k) c.Fill(ox + 6 + 5 * k, 26, ox + 9 + 5 * k, 30, ink);
                                                    })});
    e.push_back({"seaf73", ShipKitButton(25, 25, 90, 160, 90, cross)});
    e.push_back({"seaf70", ShipKitButton(25, 25, 150, 120, 70, dot)});
    e.push_back({"seaf47", ShipKitButton(35, 17, 170, 60, 40, dot)});
    e.push_back({"seaf47s", ShipKitButton(35, 17, 170, 60, 40, dot)});
    e.push_back({"seaf76", ShipKitButton(35, 17, 60, 110, 60, dot)});
    e.push_back({"seaf48", ShipKitButton(20, 17, 90, 90, 110, arrow(1))});
    e.push_back({"seaf49", ShipKitButton(20, 17, 90, 90, 110, arrow(-1))});
    e.push_back({"btn001", ShipKitButton(20, 20, 80, 80, 100, arrow(1))});
    datakit::WriteUiArchive(f, "menu8.mrg", std::move(e));
    // The aiming cross-hair and the landing anchor, hot spots at their centres.
    datakit::WriteDataFile(f.data / "cursor" / "cur52_02.ani",
                           fixtures::OneFrameCursor([](int32_t x, int32_t y) {
                               // Squared distances from 100 to 121 make a ring 10 to 11 pixels
                               // from the centre. The cross lines skip 12 to 20, which leaves the
                               // middle open around the hot spot.
                               const int32_t d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                               return (d >= 100 && d <= 121) || (x == 16 && (y < 12 || y > 20)) || (y == 16 && (x < 12 || x > 20));
                           }, 16, 16));
    datakit::WriteDataFile(f.data / "cursor" / "cur54_02.ani",
                           fixtures::OneFrameCursor([](int32_t x, int32_t y) {
                               // The arc is the lower half of a ring 8 to 9 pixels from (16, 24).
                               const int32_t d = (x - 16) * (x - 16) + (y - 24) * (y - 24);
                               return (x == 16 && y >= 4 && y <= 28) || (y == 8 && x >= 11 && x <= 21) || (d >= 64 && d <= 81 && y >= 24);
                           }, 16, 16));
}

// Initialising this constant makes the AddStep call, so no other code here has to call
// WriteShipControlKit.
const bool shipControlKitRegistered = datakit::AddStep("ship control window", WriteShipControlKit);

}  // namespace
