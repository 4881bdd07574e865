// The Go and five-in-a-row tables' pictures in "pic\DaskGame4.mrg", in our own artwork: the two boards
// with their 19 x 19 lines where the client's hit rectangles lie, the point marker, the stone strip
// (black left, white right), the panel frame and the buttons (three frames each: up, pressed, hovered;
// the names ending in "s" for the simplified-script display). The archive is shared: these entries join
// what other steps add to it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

namespace goart {
enum : uint8_t { Clear, Wood, Line, Black, White, Red, Frame, Panel, Gold, Green, Blue, Grey, Dark };
}  // namespace goart

const std::vector<uint16_t>& GoArtColours() {
    static const std::vector<uint16_t> p{0,      0xD5A8, 0x4208, 0x0841, 0xFFFF, 0xF800, 0x8A22,
                                         0x39E7, 0xFEA0, 0x2444, 0x1A9B, 0x8410, 0x2104};
    return p;
}

struct GoCanvas {
    int32_t w, h;
    std::vector<uint8_t> cells;
    GoCanvas(int32_t width, int32_t height, uint8_t fill = goart::Clear)
        : w(width), h(height), cells(size_t(width) * size_t(height), fill) {}
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) cells[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    void Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c, int32_t t = 2) {
        Fill(x0, y0, x1, y0 + t, c);
        Fill(x0, y1 - t, x1, y1, c);
        Fill(x0, y0, x0 + t, y1, c);
        Fill(x1 - t, y0, x1, y1, c);
    }
    void Disc(int32_t cx, int32_t cy, int32_t r, uint8_t c) {
        for (int32_t y = cy - r; y <= cy + r; ++y)
            for (int32_t x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Fill(x, y, x + 1, y + 1, c);
    }
    std::string Entry() const { return fixtures::RlePictureEntry(w, h, 0, 0, GoArtColours(), cells); }
};

// The board at (263, 0): point (x, y) centres on (32 + 21x, 55 + 21y) of the picture; the five-in-a-row
// board is the greener one.
std::string GoBoard(bool five) {
    GoCanvas c(537, 487, goart::Wood);
    c.Box(0, 0, 537, 487, goart::Frame, 6);
    if (five) c.Box(10, 33, 432, 455, goart::Green, 3);
    for (int32_t i = 0; i < 19; ++i) {
        c.Fill(32, 55 + 21 * i, 32 + 21 * 18 + 1, 56 + 21 * i, goart::Line);
        c.Fill(32 + 21 * i, 55, 33 + 21 * i, 55 + 21 * 18 + 1, goart::Line);
    }
    for (int32_t sx : {3, 9, 15})
        for (int32_t sy : {3, 9, 15}) c.Disc(32 + 21 * sx, 55 + 21 * sy, 2, goart::Line);
    return c.Entry();
}

std::string GoStones() {
    GoCanvas c(40, 20);
    c.Disc(9, 9, 9, goart::Black);
    c.Disc(29, 9, 9, goart::White);
    c.Disc(26, 6, 2, goart::Grey);
    return c.Entry();
}

std::string GoMarker() {
    GoCanvas c(24, 24);
    c.Box(0, 0, 24, 24, goart::Red, 2);
    return c.Entry();
}

std::string GoPanelFrame() {
    GoCanvas c(86, 122);
    c.Box(0, 0, 86, 122, goart::Gold, 3);
    c.Box(3, 3, 83, 119, goart::Frame, 2);
    return c.Entry();
}

// A button strip of three 86 x 48 frames; the mark tells the buttons apart without text: a flag for
// resign, two bars for draw, an open hand (a ring) for pass, a square for abort.
std::string GoButton(int32_t mark, bool simplified) {
    GoCanvas c(86 * 3, 48);
    const uint8_t faces[3] = {goart::Blue, goart::Dark, goart::Green};
    for (int32_t f = 0; f < 3; ++f) {
        const int32_t x = 86 * f;
        c.Fill(x, 0, x + 86, 48, faces[f]);
        c.Box(x, 0, x + 86, 48, simplified ? goart::Gold : goart::White, 2);
        const int32_t cx = x + 43, cy = 24;
        switch (mark) {
            case 0:
                c.Fill(cx - 12, cy - 14, cx - 9, cy + 14, goart::White);
                c.Fill(cx - 9, cy - 14, cx + 12, cy - 2, goart::Red);
                break;
            case 1:
                c.Fill(cx - 14, cy - 8, cx + 14, cy - 4, goart::White);
                c.Fill(cx - 14, cy + 4, cx + 14, cy + 8, goart::White);
                break;
            case 2:
                c.Disc(cx, cy, 12, goart::White);
                c.Disc(cx, cy, 8, faces[f]);
                break;
            default: c.Fill(cx - 10, cy - 10, cx + 10, cy + 10, goart::Red); break;
        }
    }
    return c.Entry();
}

void WriteGoArt(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries{
        {"BWBG1", GoBoard(false)}, {"BWBG2", GoBoard(true)}, {"BWSel", GoMarker()},
        {"BWChess", GoStones()},   {"chess5", GoPanelFrame()},
    };
    const struct {
        const char* name;
        int32_t mark;
    } buttons[] = {{"chess3", 0}, {"chess2", 1}, {"BWHand", 2}, {"BWStop", 3}};
    for (const auto& b : buttons) {
        entries.push_back({b.name, GoButton(b.mark, false)});
        entries.push_back({std::string(b.name) + "s", GoButton(b.mark, true)});
    }
    datakit::WriteUiArchive(f, "DaskGame4.mrg", std::move(entries));
}

bool registered = datakit::AddStep("Go and five-in-a-row table pictures", WriteGoArt);

}  // namespace
