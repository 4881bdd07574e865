#include "support/battle_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "support/fixture_cache.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

uint32_t BaHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Pic\Twelve.mrg is the file pic\twelve.mrg of the 8-bit sets: its names live beside theirs.
constexpr const char* TwelvePath = "pic/twelve.mrg";

// How a sheet is drawn: framed cells (the default), the floor tiles and bars of "Chip2", the bar frame of
// "Bar1", command buttons (a normal row and a lit row), a framed window, a giant's body per frame, and the
// three giant effects (a flame that grows, a cloud of smoke, planks that fly apart).
enum class BaShape { Cells, Chip, Bars, Buttons, Window, Giant, Fire, Smoke, Wood };

struct BaPicture {
    const char* path;
    const char* name;
    int32_t width, height;          // the sheet
    int32_t cellWidth, cellHeight;  // the cells the battle screen cuts it into
    BaShape shape = BaShape::Cells;
};

// Sheets as large as the cells the battle screen takes from them reach: the command buttons' lit row at
// y 96..144 and their columns every 48 pixels, the bars at x 799 of "Chip2", the giants' rows one per
// frame they draw (the dinosaur 7, the lizard 7, the parts of the many-part giant 4 or 5, fire 10, smoke 7,
// the wood burst 8), "Status9"'s six 80-pixel frames.
const std::vector<BaPicture>& BaPictures() {
    static const std::vector<BaPicture> pictures = {
        {"FightPic/FightP2.mrg", "Chip2", 960, 88, 96, 33, BaShape::Chip},
        {"FightPic/FightP2.mrg", "Table2", 1300, 144, 48, 48, BaShape::Buttons},
        {"FightPic/FightP2.mrg", "Obj0", 600, 850, 100, 100},
        {"FightPic/FightP2.mrg", "092", 150, 150, 150, 150},
        {"FightPic/FightP2.mrg", "TalkWin2", 180, 230, 180, 230, BaShape::Window},
        {"FightPic/FightP2.mrg", "T010", 366, 353, 366, 353},
        {"FightPic/FightP2.mrg", "arrow1", 168, 54, 28, 27},  // overlays: 6 frames, friend and enemy rows
        {"FightPic/FightP2.mrg", "aBone", 180, 68, 60, 68},
        {"FightPic/FightP2.mrg", "B10200", 728, 407, 728, 407},
        {"FightPic/FightP2.mrg", "B11200", 728, 407, 728, 407},
        {"FightPic/Chip2g.mrg", "Chip2g", 960, 33, 96, 33},
        {"FightPic/Fight3t.mrg", "048", 150, 600, 150, 150},
        {"FightPic/Fight3t.mrg", "110", 150, 150, 150, 150},
        {"FightPic/Fight3t.mrg", "Table4", 200, 145, 48, 48, BaShape::Buttons},
        {"FightPic/Fight3t.mrg", "217", 150, 150, 150, 150},
        {"FightPic/Fight3t.mrg", "Table5a", 226, 22, 226, 22, BaShape::Window},
        {"FightPic/Fight3t.mrg", "Table6a", 188, 108, 188, 108, BaShape::Window},
        {"FightPic/Fight3t.mrg", "Tiger", 87, 33, 29, 33},
        {"FightPic/Fight3t.mrg", "Bk916", 420, 56, 105, 56},
        {"FightPic/Fight3t.mrg", "Beast1", 288, 36, 36, 36},  // overlays: camp badges 0..7
        {"FightPic/Fight3t.mrg", "Bar1", 46, 19, 46, 10, BaShape::Bars},
        {"FightPic/Fight3t.mrg", "Break3", 400, 150, 100, 150},  // wide enough for three ruin frames of 108
        {"FightPic/Fight3t.mrg", "Table7", 290, 145, 48, 48, BaShape::Buttons},
        {"FightPic/Fight3t.mrg", "003", 150, 150, 150, 150},
        {"FightPic/FightM.mrg", "Dinosaur", 656, 946 * 7, 656, 946, BaShape::Giant},
        {"FightPic/FightM.mrg", "Taco", 269, 384 * 4, 269, 384, BaShape::Giant},
        {"FightPic/FightM.mrg", "Taco1", 288, 426 * 4, 288, 426, BaShape::Giant},
        {"FightPic/FightM.mrg", "Taco2", 505, 709 * 4, 505, 709, BaShape::Giant},
        {"FightPic/FightM.mrg", "Taco3", 639, 625 * 5, 639, 625, BaShape::Giant},
        {"FightPic/FightM.mrg", "Lizard", 1570, 895 * 7, 1570, 895, BaShape::Giant},
        {"FightPic/FightM.mrg", "Wood", 980, 730 * 8, 980, 730, BaShape::Wood},
        {"FightPic/FightM.mrg", "Smoke", 568, 516 * 7, 568, 516, BaShape::Smoke},
        {"FightPic/FightM.mrg", "Fire", 280, 210 * 10, 280, 210, BaShape::Fire},
        {"FightPic/FightP3.mrg", "Table8", 100, 145, 48, 48, BaShape::Buttons},
        {"FightPic/FightP3.mrg", "Table9", 100, 145, 48, 48, BaShape::Buttons},
        {"FightPic/FightP3.mrg", "LifeBtn1", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Life05", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Life06", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Life07", 64, 32, 32, 32},
        {"FightPic/FightP3.mrg", "Table10", 100, 145, 48, 48, BaShape::Buttons},
        {"FightPic/FightP3.mrg", "KBut28", 50, 48, 50, 48, BaShape::Buttons},
        {"FightPic/FightP3.mrg", "cwugon29", 200, 240, 200, 240, BaShape::Window},
        {"FightPic/FightP3.mrg", "Table30s", 176, 144, 44, 48, BaShape::Buttons},
        {"pic/FightO.mrg", "Status9", 480, 60, 80, 60},
        {"pic/FightO.mrg", "t00920", 300, 150, 100, 150},  // three ruin frames of 96 x 48
        {"pic/FightO.mrg", "t00921", 600, 150, 100, 150},  // three ruin frames of 190 x 97
        {"pic/FightO.mrg", "t00922", 200, 150, 100, 150},
        {"pic/FightO.mrg", "t00923", 600, 150, 100, 150},  // three ruin frames of 190 x 96
        {"pic/FightN.mrg", "nBArt1", 576, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt2", 576, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt3", 576, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt4", 576, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt5", 576, 33, 96, 33},
        {"pic/FightN.mrg", "nBArt6", 576, 33, 96, 33},
        {TwelvePath, "Twelve1", 512, 58, 64, 58},  // overlays: 8 token frames
        {TwelvePath, "Twelve2", 512, 58, 64, 58},  // overlays: 8 token frames
        {TwelvePath, "Twelve12", 96, 30, 96, 30},
        {TwelvePath, "Twelve13", 960, 120, 240, 120},
        {TwelvePath, "Twelve14", 960, 120, 240, 120},
        {TwelvePath, "Twelve15", 960, 120, 240, 120},
        {TwelvePath, "Twelve16", 960, 120, 240, 120},
        {TwelvePath, "Twelve17", 960, 120, 240, 120},
        {TwelvePath, "Twelve18", 960, 120, 240, 120},
        {TwelvePath, "Twelve19", 960, 120, 240, 120},
        {TwelvePath, "Twelve20", 960, 120, 240, 120},
        {TwelvePath, "Twelve21", 240, 30, 20, 30},
        {TwelvePath, "Twelve22", 240, 30, 20, 30},
        {TwelvePath, "Twelve23", 240, 30, 20, 30},
        {TwelvePath, "Twelve24", 240, 30, 20, 30},
        {TwelvePath, "Twelve25", 240, 30, 20, 30},
        {"pic/Tenth.mrg", "m9_004", 164, 132, 82, 33, BaShape::Buttons},
    };
    return pictures;
}

// The panels the command strip, its menu and the talk window draw through the UI picture cache.
struct BaUiPicture {
    const char* name;
    int32_t width, height, cellWidth, cellHeight;
    BaShape shape;
};
const std::vector<BaUiPicture>& BaUiPictures() {
    static const std::vector<BaUiPicture> pictures = {
        {"Table2", 1300, 144, 48, 48, BaShape::Buttons},   {"Table4", 200, 145, 48, 48, BaShape::Buttons},
        {"Table7", 290, 145, 48, 48, BaShape::Buttons},    {"Table8", 100, 145, 48, 48, BaShape::Buttons},
        {"Table9", 100, 145, 48, 48, BaShape::Buttons},    {"Table10", 100, 145, 48, 48, BaShape::Buttons},
        {"Table30s", 176, 144, 44, 48, BaShape::Buttons},  {"m9_004", 164, 132, 82, 33, BaShape::Buttons},
        {"KBut28", 50, 48, 50, 48, BaShape::Buttons},      {"cwugon29", 200, 240, 200, 240, BaShape::Window},
        {"TalkWin2", 180, 230, 180, 230, BaShape::Window}, {"TalkWin1", 800, 140, 800, 140, BaShape::Window},
    };
    return pictures;
}

// A picture in palette indices with its palette (index 0 is the key).
struct BaArt {
    std::vector<uint16_t> palette;
    std::vector<uint8_t> indices;
};

uint16_t BaGrey(int32_t level) {
    level = std::clamp(level, 0, 31);
    return static_cast<uint16_t>((level << 11) | (level * 2 << 5) | level);
}

// The parts of a giant: a round body, a head turned by the frame, two legs that step, an eye.
uint8_t BaGiantPixel(int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame) {
    const double fx = (x + 0.5) / w, fy = (y + 0.5) / h;
    const double bodyX = (fx - 0.5) / 0.36, bodyY = (fy - 0.58) / 0.26;
    const double body = bodyX * bodyX + bodyY * bodyY;
    const double headCx = 0.5 + 0.12 * ((frame % 3) - 1), headR = 0.13;
    const double hx = (fx - headCx) / headR, hy = (fy - 0.24) / (headR * w / h);
    const double head = hx * hx + hy * hy;
    const double step = 0.05 * ((frame % 2) * 2 - 1);
    const bool leg = fy > 0.78 && fy < 0.98 &&
                     (std::abs(fx - (0.35 + step)) < 0.06 || std::abs(fx - (0.65 - step)) < 0.06);
    const double ex = (fx - headCx - 0.04) / 0.025, ey = (fy - 0.22) / (0.025 * w / h);
    if (ex * ex + ey * ey <= 1) return 4;
    if (head <= 1) return head > 0.8 ? 1 : 3;
    if (body <= 1) return body > 0.88 ? 1 : (fy < 0.5 + 0.03 * frame ? 3 : 2);
    if (leg) return 1;
    return 0;
}

// Fire: a flame whose tongues rise and widen with the step.
uint8_t BaFirePixel(int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame) {
    const double grow = 0.35 + 0.06 * frame;
    const double dx = (x - w * 0.5) / (w * 0.4 * grow), dy = (h * 0.9 - y) / (h * 0.8 * grow);
    if (dy < 0) return 0;
    const double wave = 1.0 - 0.25 * std::abs(std::sin(dx * 3.0 + frame));
    const double r = dx * dx + dy * dy / wave;
    return r < 0.15 ? 3 : r < 0.45 ? 2 : r < 1.0 ? 1 : 0;
}

// The centres of a frame's smoke puffs or flying planks, worked out once per frame rather than per pixel.
struct BaBurst {
    int32_t frame = -1;
    double cx[12] = {}, cy[12] = {};
};

// Smoke: puffs that spread from the middle.
void BaSmokeCentres(BaBurst& b, int32_t w, int32_t h, int32_t frame) {
    const double spread = 0.15 + 0.05 * frame;
    for (int32_t k = 0; k < 5; ++k) {
        b.cx[k] = w * (0.5 + spread * std::cos(k * 1.2566));
        b.cy[k] = h * (0.5 + spread * std::sin(k * 1.2566));
    }
    b.frame = frame;
}

uint8_t BaSmokePixel(const BaBurst& b, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame) {
    uint8_t best = 0;
    for (int32_t k = 0; k < 5; ++k) {
        const double cx = b.cx[k], cy = b.cy[k];
        const double r = std::hypot(x - cx, y - cy) / (std::min(w, h) * (0.12 + 0.02 * frame));
        const uint8_t v = r < 0.5 ? 3 : r < 0.8 ? 2 : r < 1.0 ? 1 : 0;
        best = std::max(best, v);
    }
    return best;
}

// Wood: twelve planks flying out of the middle, farther each step.
void BaWoodCentres(BaBurst& b, int32_t w, int32_t h, int32_t frame) {
    for (int32_t k = 0; k < 12; ++k) {
        const double angle = k * 0.5236 + frame * 0.1, reach = (0.08 + 0.055 * frame);
        b.cx[k] = w * (0.5 + reach * std::cos(angle));
        b.cy[k] = h * (0.5 + reach * std::sin(angle));
    }
    b.frame = frame;
}

uint8_t BaWoodPixel(const BaBurst& b, int32_t x, int32_t y, int32_t frame) {
    for (int32_t k = 0; k < 12; ++k) {
        const double cx = b.cx[k], cy = b.cy[k];
        const bool across = (k + frame) % 2 == 0;
        const double hw = across ? 45 : 12, hh = across ? 12 : 45;
        if (std::abs(x - cx) < hw && std::abs(y - cy) < hh)
            return std::abs(x - cx) > hw - 3 || std::abs(y - cy) > hh - 3 ? 1 : (k % 3 == 0 ? 3 : 2);
    }
    return 0;
}

BaArt BaDraw(const std::string& name, int32_t width, int32_t height, int32_t cellWidth, int32_t cellHeight,
             BaShape shape) {
    const uint32_t h = BaHash(name);
    BaArt art;
    art.indices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    cellWidth = std::max(cellWidth, 1);
    cellHeight = std::max(cellHeight, 1);
    auto at = [&](int32_t x, int32_t y) -> uint8_t& {
        return art.indices[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    const uint16_t tone = static_cast<uint16_t>((h >> 8) | 0x0821), edge = static_cast<uint16_t>(0x8410 | (h & 0x7BEF));
    switch (shape) {
    case BaShape::Giant: {
        art.palette = {0, 0x2104, tone, static_cast<uint16_t>(tone | 0x4208), 0xF800};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                at(x, y) = BaGiantPixel(x, y % cellHeight, cellWidth, cellHeight, y / cellHeight);
        return art;
    }
    case BaShape::Fire:
    case BaShape::Smoke:
    case BaShape::Wood: {
        art.palette = shape == BaShape::Fire    ? std::vector<uint16_t>{0, 0x8000, 0xFC00, 0xFFE0}
                      : shape == BaShape::Smoke ? std::vector<uint16_t>{0, BaGrey(6), BaGrey(11), BaGrey(16)}
                                                : std::vector<uint16_t>{0, 0x3100, 0x8A22, 0xB386};
        BaBurst burst;
        for (int32_t y = 0; y < height; ++y) {
            const int32_t frame = y / cellHeight, cy = y % cellHeight;
            if (shape == BaShape::Smoke && burst.frame != frame) BaSmokeCentres(burst, cellWidth, cellHeight, frame);
            if (shape == BaShape::Wood && burst.frame != frame) BaWoodCentres(burst, cellWidth, cellHeight, frame);
            for (int32_t x = 0; x < width; ++x)
                at(x, y) = shape == BaShape::Fire    ? BaFirePixel(x, cy, cellWidth, cellHeight, frame)
                           : shape == BaShape::Smoke ? BaSmokePixel(burst, x, cy, cellWidth, cellHeight, frame)
                                                     : BaWoodPixel(burst, x, cy, frame);
        }
        return art;
    }
    case BaShape::Buttons: {
        // Columns every cellWidth pixels whose faces are two pixels wider (the cells overlap by two), a
        // mark of their own in each, the lit row (the third band) brighter.
        art.palette = {0, 0x2104, 0x4A69, 0xFFE0, 0x8C71, 0xFFFF};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const int32_t cx = x % cellWidth, cy = y % cellHeight, column = x / cellWidth, band = y / cellHeight;
                const bool lit = band >= 2;
                if (cx == 0 || cy == 0 || cx == cellWidth - 1 || cy == cellHeight - 1) {
                    at(x, y) = 1;
                    continue;
                }
                const uint32_t mark = BaHash(name + std::to_string(column));
                const int32_t mx = cx * 4 / cellWidth, my = cy * 4 / cellHeight;
                const bool on = (mark >> ((my * 4 + mx) & 31)) & 1;
                const bool inside = cx > cellWidth / 5 && cx < cellWidth * 4 / 5 && cy > cellHeight / 5 &&
                                    cy < cellHeight * 4 / 5;
                at(x, y) = inside && on ? (lit ? 5 : 3) : (lit ? 4 : 2);
            }
        return art;
    }
    case BaShape::Window: {
        art.palette = {0, edge, 0x0008, 0x39E7};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const int32_t d = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
                at(x, y) = d < 2 ? 1 : d == 3 ? 3 : 2;
            }
        return art;
    }
    case BaShape::Chip:
    case BaShape::Bars:
    case BaShape::Cells: break;
    }
    // Colour 0 is the key; 1 the cell borders, 2 the fill, 3 a band that tells the cells' rows apart.
    art.palette = {0, edge, tone, static_cast<uint16_t>((h >> 16) | 0x1082), 0x001F, 0xF800};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t cx = x % cellWidth, cy = y % cellHeight;
            // Each cell's top-left corner is cut away (keyed), so keyed and plain draws differ.
            const bool cut = cx + cy < 4;
            const bool border = cx == 0 || cy == 0 || cx == cellWidth - 1 || cy == cellHeight - 1;
            const bool band = cy >= cellHeight / 2 && cy < cellHeight / 2 + 1 + (y / cellHeight) % 4;
            at(x, y) = cut ? 0 : border ? 1 : band ? 3 : 2;
        }
    if (shape == BaShape::Chip) {
        // Floor tiles: a diamond per column in the upper band (y 0..37) and the lower band (from y 49),
        // and the two 3-pixel bar strips from x 799: the gauge (y 11) blue, the life (y 15) red.
        std::fill(art.indices.begin(), art.indices.end(), 0);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const int32_t cx = x % cellWidth, top = y < 49 ? 0 : 49, cy = y - top;
                if (cy >= cellHeight + (top == 0 ? 5 : 0)) continue;
                const int32_t dx = std::abs(2 * cx - cellWidth + 1), dy = std::abs(2 * cy - cellHeight + 1);
                const int32_t d = dx * cellHeight + dy * cellWidth, limit = cellWidth * cellHeight;
                if (d <= limit) at(x, y) = d > limit - 2 * cellWidth ? 1 : ((x / cellWidth) % 2 ? 2 : 3);
            }
        for (int32_t x = 799; x < std::min(width, 799 + 40); ++x)
            for (int32_t y = 11; y < 18; ++y) at(x, y) = y < 14 ? 4 : y >= 15 ? 5 : 0;
    } else if (shape == BaShape::Bars) {
        // The 6-pixel bar from (5, 0) and the 46 x 10 frame from (0, 9).
        std::fill(art.indices.begin(), art.indices.end(), 0);
        for (int32_t y = 0; y < std::min(height, 6); ++y)
            for (int32_t x = 5; x < width; ++x) at(x, y) = y == 0 || y == 5 ? 1 : 5;
        for (int32_t y = 9; y < std::min(height, 19); ++y)
            for (int32_t x = 0; x < width; ++x)
                at(x, y) = y == 9 || y == 18 || x == 0 || x == width - 1 ? 1 : 0;
    }
    return art;
}

// Memoised: the giant sheets are megapixels, and the tests ask for the set more than once.
const std::string& BaEntry(const std::string& name, int32_t width, int32_t height, int32_t cellWidth,
                           int32_t cellHeight, BaShape shape) {
    static std::map<std::tuple<std::string, int32_t, int32_t, int32_t, int32_t, int>, std::string> made;
    auto key = std::make_tuple(name, width, height, cellWidth, cellHeight, static_cast<int>(shape));
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    const BaArt art = BaDraw(name, width, height, cellWidth, cellHeight, shape);
    return made.emplace(std::move(key), RlePictureEntry(width, height, 0, 0, art.palette, art.indices)).first->second;
}

const std::string& BaEntry(const BaPicture& p) {
    return BaEntry(p.name, p.width, p.height, p.cellWidth, p.cellHeight, p.shape);
}

}  // namespace

std::string BattleArtPicture(const std::string& name, int32_t width, int32_t height, int32_t cellWidth,
                             int32_t cellHeight) {
    return BaEntry(name, width, height, cellWidth, cellHeight, BaShape::Cells);
}

std::vector<MrgEntry> BattlePanelUiPictures() {
    std::vector<MrgEntry> out;
    for (const BaUiPicture& p : BaUiPictures()) {
        const BaArt art = BaDraw(p.name, p.width, p.height, p.cellWidth, p.cellHeight, p.shape);
        std::vector<uint16_t> pixels(art.indices.size());
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = art.palette[art.indices[i]];
        out.push_back({p.name, UiPictureEntry(p.width, p.height, pixels)});
    }
    return out;
}

std::vector<BattleArtSheet> BattleArtSheets() {
    std::vector<BattleArtSheet> out;
    for (const BaPicture& p : BaPictures()) out.push_back({p.path, p.name, p.width, p.height, p.cellWidth, p.cellHeight});
    return out;
}

std::vector<BattleArtArchive> BattleArtArchives(bool withTwelve) {
    std::vector<BattleArtArchive> out;
    for (const BaPicture& p : BaPictures()) {
        if (!withTwelve && std::string(p.path) == TwelvePath) continue;
        BattleArtArchive* archive = nullptr;
        for (auto& a : out)
            if (a.path == p.path) archive = &a;
        if (!archive) archive = &out.emplace_back(BattleArtArchive{p.path, {}});
        archive->entries.push_back({p.name, BaEntry(p)});
    }
    return out;
}

std::vector<MrgEntry> BattleArtTwelveEntries() {
    for (auto& archive : BattleArtArchives(true))
        if (archive.path == TwelvePath) return std::move(archive.entries);
    return {};
}

void WriteBattleArt(const std::filesystem::path& dataRoot, bool withTwelve) {
    WriteCached(dataRoot, withTwelve ? "battle art with twelve" : "battle art", [withTwelve](const std::filesystem::path& into) {
        for (auto& archive : BattleArtArchives(withTwelve)) WriteMrg(into / archive.path, std::move(archive.entries));
    });
}

}  // namespace fixtures
