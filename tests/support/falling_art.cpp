/*
 * Draws the artwork of three games and returns it as lists of named archive entries. Fields and
 * backgrounds are painted on FallRgb and end as JPEGs; sprites are painted with palette inks on
 * FallCanvas and end as picture entries. Later shapes cover earlier ones, so the order of calls
 * within a picture matters. FallFigures serves the four sets of falling figures, which differ in
 * names and colour.
 */
#include "support/falling_art.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "support/jpeg_writer.h"
#include "support/sheet_canvas.h"

namespace fixtures {

namespace {

using FallCanvas = sheet::Canvas;

// Red-green-blue pixels with rectangles drawn on them, for the JPEG fields.
struct FallRgb {
    int32_t w, h;
    std::vector<uint8_t> px;
    FallRgb(int32_t width, int32_t height, uint32_t seed) : w(width), h(height), px(GradientPicture(width, height, seed)) {}
    // Paints from (x0, y0) up to but not including (x1, y1). Clamping to the picture lets callers
    // pass edges outside it, as the needle game's groove does.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t r, uint8_t g, uint8_t b) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) {
                uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 3];
                p[0] = r, p[1] = g, p[2] = b;
            }
    }
    std::string Jpeg() const { return EncodeJpeg(px, w, h, 3, {.quality = 85}); }
};

// A figure of 40 x 40: a falling body (frames 0-3 sway), caught (in a bubble) or broken (flat).
std::string FallFigure(uint8_t body, int32_t frame, int32_t kind) {
    FallCanvas c(40, 40);
    // The frame matters for kind 0 alone: the head's centre is at x = 17 on even frames and 23 on
    // odd ones, above a body that stays still.
    if (kind == 0) {
        c.Ellipse(20 + (frame % 2 ? 3 : -3), 14, 8, 8, sheet::Skin);
        c.Fill(14, 20, 26, 36, body);
    } else if (kind == 1) {
        c.Ellipse(20, 20, 19, 19, sheet::Cyan);
        c.Ellipse(20, 20, 12, 12, body);
    } else {
        c.Fill(2, 30, 38, 38, body);
        c.Fill(8, 26, 14, 30, sheet::Grey);
    }
    return c.Entry();
}

// Names 0 to 3 are the falling frames, 4 the caught figure and 5 the broken one. A later frame
// named like the first is left out, so one name repeated four times yields three entries in all,
// while four different names yield six.
std::vector<MrgEntry> FallFigures(const std::array<const char*, 6>& names, uint8_t body) {
    std::vector<MrgEntry> out;
    for (int32_t i = 0; i < 4; ++i)
        if (i == 0 || std::string(names[size_t(i)]) != names[0]) out.push_back({names[size_t(i)], FallFigure(body, i, 0)});
    out.push_back({names[4], FallFigure(body, 0, 1)});
    out.push_back({names[5], FallFigure(body, 0, 2)});
    return out;
}

}  // namespace

std::vector<MrgEntry> CatchManFieldEntries() {
    FallRgb field(640, 480, 47);
    field.Fill(0, 420, 640, 480, 90, 70, 40);  // the ground
    // The marks centre on x = 100 * lane - 60, from 40 for lane 1 to 440 for lane 5: the middle of
    // a 40-pixel figure placed at 100 * lane - 80.
    for (int32_t lane = 1; lane <= 5; ++lane) field.Fill(100 * lane - 80 + 18, 0, 100 * lane - 80 + 22, 20, 240, 240, 240);
    return {{"CatchMan", field.Jpeg()}};
}

std::vector<MrgEntry> CatchManCatcherEntries() {
    std::vector<MrgEntry> out;
    for (int32_t i = 0; i < 11; ++i) {
        FallCanvas c(60, 90);
        // Poses 2 to 9 walk. The legs move by opposite amounts, so even poses spread them (16-24
        // and 36-44) and odd poses bring them together (24-32 and 28-36).
        const int32_t step = i >= 2 && i <= 9 ? (i % 2 ? 4 : -4) : 0;
        c.Ellipse(30, 14, 11, 11, sheet::Skin);
        c.Fill(18, 26, 42, 60, i == 10 ? sheet::Yellow : sheet::Blue);
        c.Fill(20 + step, 60, 28 + step, 90, sheet::Dark);
        c.Fill(32 - step, 60, 40 - step, 90, sheet::Dark);
        // Arms up while catching, held out toward the walk otherwise.
        if (i == 10) c.Fill(6, 0, 54, 8, sheet::Skin);
        else c.Fill(i >= 6 && i <= 9 ? 4 : 42, 30, i >= 6 && i <= 9 ? 18 : 56, 36, sheet::Skin);
        // Names count from 1 in three digits: pose 0 is "001", pose 9 is "010" and pose 10 is
        // "011".
        char name[4] = {'0', char('0' + (i + 1) / 10), char('0' + (i + 1) % 10), 0};
        out.push_back({name, c.Entry()});
    }
    for (auto& e : FallFigures({"00", "01", "02", "03", "Safe", "Dead"}, sheet::Red)) out.push_back(std::move(e));
    return out;
}

std::vector<MrgEntry> CatchManItemNpc1Entries() { return FallFigures({"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}, sheet::Green); }
std::vector<MrgEntry> CatchManItemNpc2Entries() { return FallFigures({"sdown2", "sdown2", "sdown2", "sdown2", "sbubble", "kbroken1"}, sheet::Orange); }
std::vector<MrgEntry> CatchManKongFuEntries() { return FallFigures({"951", "951", "951", "951", "952", "953"}, sheet::Purple); }

std::vector<MrgEntry> CarveBeeBackgroundEntries() {
    // The groove as the game tests it, so a player sees where the tip may go.
    static constexpr std::array<std::array<int32_t, 4>, 69> Groove = {{
        {-30, 244, 24, 255},  {15, 249, 23, 315},   {19, 305, 73, 314},   {63, 310, 73, 375},   {71, 365, 107, 374},
        {98, 191, 107, 370},  {97, 192, 138, 201},  {129, 146, 138, 200}, {128, 148, 173, 158}, {164, 152, 173, 248},
        {124, 241, 172, 250}, {125, 240, 134, 298}, {129, 289, 203, 297}, {195, 292, 203, 333}, {126, 324, 203, 333},
        {127, 324, 136, 372}, {132, 363, 263, 372}, {253, 322, 262, 368}, {251, 323, 321, 332}, {311, 326, 320, 359},
        {277, 353, 321, 362}, {279, 357, 288, 428}, {284, 418, 452, 427}, {443, 333, 452, 422}, {399, 334, 449, 342},
        {400, 332, 409, 387}, {347, 380, 410, 388}, {347, 274, 356, 388}, {235, 275, 353, 284}, {236, 239, 245, 282},
        {195, 240, 244, 248}, {195, 196, 204, 248}, {192, 198, 277, 207}, {269, 152, 277, 204}, {227, 154, 277, 162},
        {228, 112, 237, 161}, {227, 114, 340, 123}, {331, 116, 339, 220}, {288, 214, 339, 223}, {289, 212, 298, 257},
        {292, 248, 395, 257}, {386, 251, 395, 311}, {390, 304, 455, 313}, {444, 213, 453, 308}, {379, 212, 454, 221},
        {380, 110, 389, 215}, {379, 112, 494, 121}, {485, 115, 494, 154}, {415, 148, 493, 157}, {416, 147, 425, 186},
        {419, 178, 516, 187}, {508, 182, 517, 228}, {480, 223, 516, 232}, {480, 223, 489, 361}, {485, 353, 520, 362},
        {511, 323, 520, 358}, {510, 324, 574, 333}, {566, 295, 575, 328}, {509, 297, 574, 306}, {509, 263, 519, 303},
        {509, 264, 593, 273}, {587, 233, 596, 268}, {533, 232, 594, 241}, {533, 114, 542, 237}, {534, 114, 675, 123},
        {666, 117, 675, 167}, {575, 162, 673, 171}, {574, 162, 583, 209}, {577, 201, 653, 210},
    }};
    FallRgb skin(800, 600, 19);
    skin.Fill(0, 0, 800, 600, 200, 160, 130);
    // Drawn at (10, 0): the groove's screen rectangles move 10 to the left in the picture.
    for (const auto& r : Groove) skin.Fill(r[0] - 10, r[1], r[2] - 10, r[3], 110, 40, 30);
    return {{"BeeBg", skin.Jpeg()}};
}

std::vector<MrgEntry> CarveBeeSpriteEntries() {
    FallCanvas counter(4 * 60, 60), bees(8 * 100, 2 * 100), fail(120, 60), marks(6 * 50, 51), needle(110, 80);
    for (int32_t f = 0; f < 4; ++f) {
        counter.Ellipse(f * 60 + 30, 30, 26, 26, sheet::Yellow);
        // The hand's lower end stays at y = 34 while its top drops 6 per frame, from 6 to 24, so
        // it shrinks from 28 pixels to 10.
        counter.Fill(f * 60 + 29, 30 - 24 + f * 6, f * 60 + 33, 34, sheet::Dark);
    }
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t col = 0; col < 8; ++col) {
            // The wings sit 12 pixels above the body's centre in odd columns and 4 in even ones.
            // The row changes nothing but y, so both rows hold the same eight pictures.
            const int32_t x = col * 100, y = row * 100, flap = col % 2 ? 12 : 4;
            bees.Ellipse(x + 50, y + 55, 16, 10, sheet::Yellow);
            bees.Fill(x + 40, y + 50, x + 44, y + 60, sheet::Dark);
            bees.Fill(x + 54, y + 50, x + 58, y + 60, sheet::Dark);
            bees.Ellipse(x + 42, y + 55 - flap, 8, 6, sheet::White);
            bees.Ellipse(x + 58, y + 55 - flap, 8, 6, sheet::White);
        }
    fail.Frame(0, 0, 120, 60, sheet::Red, 4);
    fail.Fill(10, 26, 110, 34, sheet::Red);
    for (int32_t i = 0; i < 6; ++i) marks.Ellipse(i * 50 + 25, 25, 20, 20, i % 2 ? sheet::Pink : sheet::Purple);
    // The tip at the picture's top-left corner, the grip where the game's grab box lies.
    for (int32_t t = 0; t < 55; ++t) needle.Fill(t, t * 41 / 55, t + 2, t * 41 / 55 + 2, sheet::Yellow);
    needle.Fill(48, 34, 62, 48, sheet::Orange);
    needle.Fill(62, 41, 108, 44, sheet::Yellow);
    return {{"Bee1", counter.Entry()}, {"Bee2", bees.Entry()}, {"Bee3", fail.Entry()},
            {"BeeWord", marks.Entry()}, {"Bee4", needle.Entry()}};
}

std::vector<MrgEntry> CarveBeeHitEntries() {
    FallCanvas hazard(60, 40), edge(60, 40);
    hazard.Ellipse(30, 20, 28, 18, sheet::Red);
    edge.Ellipse(30, 20, 28, 18, sheet::Cyan);
    return {{"Bee5", hazard.Entry()}, {"Bee6", edge.Entry()}};
}

std::vector<MrgEntry> CarveBeeCreatureEntries() {
    std::vector<MrgEntry> out;
    const uint8_t inks[3] = {sheet::Green, sheet::Brown, sheet::Dark};
    for (int32_t kind = 1; kind <= 3; ++kind) {
        FallCanvas c(4 * 100, 8 * 100);
        // Rows differ in position alone: a frame looks the same in all eight.
        for (int32_t d = 0; d < 8; ++d)
            for (int32_t f = 0; f < 4; ++f) {
                const int32_t x = f * 100, y = d * 100;
                if (kind == 3) {
                    c.Ellipse(x + 72, y + 72, 12, 12, inks[kind - 1]);
                    for (int32_t leg = 0; leg < 4; ++leg) c.Fill(x + 56 + leg * 8, y + 60 - f % 2 * 3, x + 58 + leg * 8, y + 88, sheet::Dark);
                } else {
                    // Seven overlapping discs form a diagonal body from (24, 44) to (60, 80) in
                    // the cell; odd frames shift it 2 pixels to the right.
                    for (int32_t k = 4; k <= 10; ++k) c.Ellipse(x + 6 * k + (f % 2) * 2, y + 20 + 6 * k, 5, 5, inks[kind - 1]);
                }
            }
        out.push_back({"CB00" + std::to_string(kind), c.Entry()});
    }
    return out;
}

std::vector<MrgEntry> MagicBallBackgroundEntries() {
    FallRgb field(640, 480, 20);
    // The light rectangle goes first and the dark one over it, which leaves a rim. The inside is
    // 200 x 375 pixels, or 8 by 15 squares of 25, the size of a ball frame.
    for (int32_t x0 : {70, 367}) {
        field.Fill(x0 - 4, 34, x0 + 204, 416, 230, 230, 230);
        field.Fill(x0, 38, x0 + 200, 413, 20, 24, 40);
    }
    field.Fill(275, 440, 376, 470, 20, 24, 40);  // the clock's box
    return {{"MB000", field.Jpeg()}};
}

std::vector<MrgEntry> MagicBallSpriteEntries() {
    std::vector<MrgEntry> out;
    // Slot 0 is a filler, so that k, counted from 1, indexes its colour directly.
    const uint8_t inks[8] = {0, sheet::Red, sheet::Green, sheet::Blue, sheet::Yellow, sheet::Cyan, sheet::Pink, sheet::Orange};
    for (int32_t k = 1; k <= 7; ++k) {
        FallCanvas c(25, 50);
        c.Ellipse(12, 12, 11, 11, inks[k]);
        c.Ellipse(8, 8, 3, 3, sheet::White);
        c.Ellipse(12, 37, 11, 11, inks[k]);
        c.Ellipse(12, 37, 5, 5, sheet::White);
        // The numbering skips 3: k = 2 gives "MB002", k = 3 gives "MB004" and k = 7 gives "MB008".
        out.push_back({"MB00" + std::to_string(k <= 2 ? k : k + 1), c.Entry()});
    }
    for (int32_t v = 1; v <= 4; ++v) {
        FallCanvas c(140, 900);
        // The blast grows to radii 53 and 46 in the last frame and still fits its 150-pixel cell,
        // since 88 + 46 = 134. The colours start at inks[2], green, for v = 1.
        for (int32_t f = 0; f < 6; ++f) c.Ellipse(70, f * 150 + 88, 8 + f * 9, 6 + f * 8, inks[v + 1]);
        out.push_back({"MB01" + std::to_string(v), c.Entry()});
    }
    return out;
}

std::vector<MrgEntry> MagicBallStoneEntries() {
    FallCanvas c(25, 50);
    c.Fill(1, 1, 24, 24, sheet::Grey);
    c.Frame(1, 1, 24, 24, sheet::White, 1);
    c.Fill(1, 26, 24, 49, sheet::Grey);
    return {{"MB010", c.Entry()}};
}

}  // namespace fixtures
