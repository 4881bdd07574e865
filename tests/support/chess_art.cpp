/*
 * Paints the chess table's pictures pixel by pixel and returns them as named archive entries. Each
 * picture starts as a ChessCanvas of palette indices, is filled with boxes, lines and dots, and is
 * encoded by Entry with the shared palette. The board's lines and the round pieces use the same
 * centre offset, so a piece drawn at its table position sits on a crossing. Later strokes cover
 * earlier ones, so the drawing order matters.
 */
#include "support/chess_art.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "support/picture_writer.h"

namespace fixtures {

namespace {

// Palette indices of the chess pictures; 0 is the key colour.
enum : uint8_t { CaKey = 0, CaWood, CaLine, CaRiver, CaRed, CaDark, CaFace, CaMark, CaLight, CaShade };
// Indexed by the enum above: a new colour must be added at the same place in both.
const std::vector<uint16_t> ChessPalette = {0x0000, 0xD5A8, 0x4100, 0x9E7B, 0xC800, 0x18C3, 0xF71C, 0xFFE0, 0xFFFF, 0x8410};

struct ChessCanvas {
    int32_t w, h;
    std::vector<uint8_t> px;
    ChessCanvas(int32_t width, int32_t height, uint8_t fill) : w(width), h(height), px(size_t(width * height), fill) {}
    // Drops points outside the canvas. Box and Line draw through here, so they may run over the
    // edge.
    void Dot(int32_t x, int32_t y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y * w + x)] = c;
    }
    // Right and bottom are exclusive: Box(0, 0, 2, 1) paints two pixels.
    void Box(int32_t l, int32_t t, int32_t r, int32_t b, uint8_t c) {
        for (int32_t y = t; y < b; ++y)
            for (int32_t x = l; x < r; ++x) Dot(x, y, c);
    }
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        // One step per pixel of the longer axis, both ends included. The max(n, 1) below keeps a
        // line of a single point from dividing by zero.
        const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int32_t i = 0; i <= n; ++i) Dot(x0 + (x1 - x0) * i / std::max(n, 1), y0 + (y1 - y0) * i / std::max(n, 1), c);
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, ChessPalette, px); }
};

// The board's point centres relative to the picture drawn at (260, 0): a piece's top-left plus (21, 23).
constexpr std::array<int32_t, 9> CaColumns = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr std::array<int32_t, 10> CaRows = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
// Column 0 gives 269 - 260 + 21 = 30 and column 8 gives 411. The index is not checked: columns run
// 0 to 8, rows 0 to 9.
int32_t CaX(int32_t c) { return CaColumns[size_t(c)] - 260 + 21; }
int32_t CaY(int32_t r) { return CaRows[size_t(r)] + 23; }

std::string ChessBoardPicture() {
    ChessCanvas cv(440, 490, CaWood);
    // Rows 4 and 5 lie at y 217 and 267, so the river fills 221 to 262 and leaves a strip of wood
    // beside each line. It comes before the lines so that the edge files show on top of it.
    cv.Box(CaX(0), CaY(4) + 4, CaX(8) + 1, CaY(5) - 4, CaRiver);
    for (int32_t r = 0; r < 10; ++r) cv.Line(CaX(0), CaY(r), CaX(8), CaY(r), CaLine);
    for (int32_t c = 0; c < 9; ++c) {
        // The river cuts the inner files; the two edge files run through.
        cv.Line(CaX(c), CaY(0), CaX(c), CaY(c == 0 || c == 8 ? 9 : 4), CaLine);
        cv.Line(CaX(c), CaY(5), CaX(c), CaY(9), CaLine);
    }
    // The palace crosses span columns 3 to 5, over rows 0 to 2 and 7 to 9.
    for (int32_t top : {0, 7}) {
        cv.Line(CaX(3), CaY(top), CaX(5), CaY(top + 2), CaLine);
        cv.Line(CaX(5), CaY(top), CaX(3), CaY(top + 2), CaLine);
    }
    // A double frame round the edge.
    for (int32_t i : {0, 3}) {
        cv.Box(i, i, 440 - i, i + 1, CaLine);
        cv.Box(i, 489 - i, 440 - i, 490 - i, CaLine);
        cv.Box(i, i, i + 1, 490 - i, CaLine);
        cv.Box(439 - i, i, 440 - i, 490 - i, CaLine);
    }
    return cv.Entry();
}

// A round piece: a rim in the side's colour on a light face; the kind's marks inside (1 king .. 7 soldier
// as that many short bars, so a look at the picture tells the kind).
std::string ChessPiecePicture(int32_t type) {
    const uint8_t ink = type <= 7 ? CaRed : CaDark;
    // Both sides share the seven kinds: type 8 gives kind 1 and type 14 gives kind 7.
    const int32_t kind = (type - 1) % 7 + 1;
    ChessCanvas cv(43, 47, CaKey);
    for (int32_t y = 0; y < 47; ++y)
        for (int32_t x = 0; x < 43; ++x) {
            // Distances are doubled to allow half-pixel radii: 42 is 21 pixels, 36 is 18 and 33 is
            // 16.5. The centre is (21, 23), the offset CaX and CaY add. Pixels outside the circle
            // keep the key colour.
            const int32_t dx = 2 * x - 42, dy = 2 * y - 46, d = dx * dx + dy * dy;
            if (d > 42 * 42) continue;
            const uint8_t face = d >= 33 * 33 ? CaShade : CaFace;
            cv.Dot(x, y, d >= 36 * 36 ? ink : face);
        }
    for (int32_t i = 0; i < kind; ++i) {
        // Spreads the bars over 24 rows. With seven bars they start at 12, 15, 18, 22, 25, 29 and
        // 32, so bars two pixels high never touch.
        const int32_t y = 12 + i * 24 / std::max(kind, 1);
        cv.Box(13, y, 30, y + 2, ink);
    }
    return cv.Entry();
}

// A hollow frame two pixels thick; the inside stays in the key colour.
std::string ChessMarkerPicture() {
    ChessCanvas cv(47, 55, CaKey);
    for (int32_t i = 0; i < 2; ++i) {
        cv.Box(i, i, 47 - i, i + 1, CaMark);
        cv.Box(i, 54 - i, 47 - i, 55 - i, CaMark);
        cv.Box(i, i, i + 1, 55 - i, CaMark);
        cv.Box(46 - i, i, 47 - i, 55 - i, CaMark);
    }
    return cv.Entry();
}

// Three 86-pixel frames (hover, normal, pressed) with a 1-pixel gap, 48 high: the draw button shows two
// bars, the resign button a flag.
std::string ChessButtonStrip(bool resign, bool simplified) {
    ChessCanvas cv(259, 48, CaKey);
    const std::array<uint8_t, 3> fills = {CaLight, CaWood, CaShade};
    for (int32_t f = 0; f < 3; ++f) {
        // Frames start at 0, 87 and 174; columns 86 and 173 stay in the key colour as the gaps.
        const int32_t l = f * 87;
        cv.Box(l, 0, l + 86, 48, CaLine);
        cv.Box(l + 2, 2, l + 84, 46, fills[size_t(f)]);
        // The simplified form differs only in its ink.
        const uint8_t ink = simplified ? CaDark : CaRed;
        if (resign) {
            cv.Box(l + 34, 10, l + 36, 38, ink);
            cv.Box(l + 36, 10, l + 54, 22, ink);
        } else {
            cv.Box(l + 28, 17, l + 58, 20, ink);
            cv.Box(l + 28, 28, l + 58, 31, ink);
        }
    }
    return cv.Entry();
}

std::string ChessFacePicture(int32_t seed, bool woman) {
    ChessCanvas cv(65, 64, CaShade);
    cv.Box(2, 2, 63, 62, CaRiver);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 65; ++x) {
            const int32_t dx = x - 32, dy = y - 28;
            if (dx * dx + dy * dy < 18 * 18) cv.Dot(x, y, CaFace);
        }
    cv.Box(12, 50, 53, 62, woman ? CaRed : CaDark);
    // The seed only moves the eyes down by 0 to 2 pixels, so seeds 1 and 4 give the same face.
    cv.Box(24, 22 + seed % 3, 28, 26 + seed % 3, CaDark);
    cv.Box(37, 22 + seed % 3, 41, 26 + seed % 3, CaDark);
    return cv.Entry();
}

}  // namespace

std::vector<MrgEntry> ChessTableEntries() {
    std::vector<MrgEntry> e;
    e.push_back({"ChessBg", ChessBoardPicture()});
    for (int32_t type = 1; type <= 14; ++type) {
        char name[16];
        // The precision pads with zeros: 1 becomes chess001 and 14 becomes chess014.
        std::snprintf(name, sizeof name, "chess%.3d", static_cast<int>(type));
        e.push_back({name, ChessPiecePicture(type)});
    }
    e.push_back({"chess015", ChessMarkerPicture()});
    // The simplified display's river label: a framed plate.
    ChessCanvas label(120, 30, CaKey);
    label.Box(0, 0, 120, 30, CaLine);
    label.Box(2, 2, 118, 28, CaRiver);
    e.push_back({"chess1", label.Entry()});
    e.push_back({"chess2", ChessButtonStrip(false, false)});
    e.push_back({"chess3", ChessButtonStrip(true, false)});
    e.push_back({"chess2s", ChessButtonStrip(false, true)});
    e.push_back({"chess3s", ChessButtonStrip(true, true)});
    return e;
}

std::vector<MrgEntry> ChessPanelEntries() {
    std::vector<MrgEntry> e;
    ChessCanvas status(80, 22, CaShade);
    status.Box(1, 1, 79, 21, CaDark);
    e.push_back({"F_status", status.Entry()});
    // Numbers start at 1 for each prefix, giving man01 to man04 and woman01 to woman05. The prefix
    // changes only the name, so man01 and bman01 hold the same picture.
    const struct {
        const char* prefix;
        int32_t count;
        bool woman;
    } faces[] = {{"man", 4, false}, {"bman", 4, false}, {"woman", 5, true}, {"bwoman", 5, true}};
    for (const auto& f : faces)
        for (int32_t n = 1; n <= f.count; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "%s%.2d", f.prefix, static_cast<int>(n));
            e.push_back({name, ChessFacePicture(n, f.woman)});
        }
    return e;
}

}  // namespace fixtures
