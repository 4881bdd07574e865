/*
 * Paints the river crossing's sprites as flat rectangles on small indexed canvases. The canvases
 * share one palette, so a colour is passed around as its index there, and each finished canvas
 * becomes a run-length entry. The simplified go button and the background take other routes, as
 * 16-bit pixels and as a JPEG.
 */
#include "support/mirv_passriver_art.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

// The numbers given to Fill are positions in this list, so reordering it recolours every sprite.
// Cells that no Fill touches keep index 0.
const std::vector<uint16_t>& RiverColours() {
    static const std::vector<uint16_t> p{0, 0xF800, 0x07E0, 0xFFE0, 0xFFFF, 0x8410, 0x2104, 0x001F, 0x8200, 0xFD6F, 0xF81F};
    return p;
}

struct RiverCanvas {
    int32_t w, h;
    std::vector<uint8_t> cells;
    RiverCanvas(int32_t width, int32_t height) : w(width), h(height), cells(size_t(width) * size_t(height), 0) {}
    // The right and bottom edges are exclusive and the rectangle is cut to the canvas. A later
    // Fill covers an earlier one.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) {
        for (int32_t y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(w, x1); ++x) cells[size_t(y) * size_t(w) + size_t(x)] = c;
    }
    std::string Entry() const { return RlePictureEntry(w, h, 0, 0, RiverColours(), cells); }
};

// A person: head, robe in the person's colour, legs; the right-bank picture carries a mark on the right.
std::string RiverPerson(int32_t index, bool right) {
    // Needs an index from 0 to 7. People 4 and 5 share a robe colour, and so do 7 and 8.
    static constexpr uint8_t Robes[8] = {7, 6, 4, 10, 10, 1, 8, 8};
    RiverCanvas c(50, 100);
    c.Fill(17, 4, 33, 24, 9);
    c.Fill(10, 24, 40, 72, Robes[index]);
    c.Fill(13, 72, 22, 98, 6);
    c.Fill(28, 72, 37, 98, 6);
    // The robe spans x 10 to 39, so the mark lies just outside it on either side.
    c.Fill(right ? 40 : 4, 30, right ? 46 : 10, 40, 3);
    return c.Entry();
}

// Each half is one frame with a margin of 4: at width 148 the blocks cover x 4 to 69 and 78 to
// 143.
std::string RiverSheet(int32_t w, int32_t h, uint8_t a, uint8_t b) {
    RiverCanvas c(w, h);
    c.Fill(4, 4, w / 2 - 4, h - 4, a);
    c.Fill(w / 2 + 4, 4, w - 4, h - 4, b);
    return c.Entry();
}

}  // namespace

std::vector<MrgEntry> PassRiverSpriteEntries() {
    std::vector<MrgEntry> out;
    for (int32_t i = 0; i < 8; ++i) {
        out.push_back({"LRole" + std::to_string(i + 1), RiverPerson(i, false)});
        out.push_back({"RRole" + std::to_string(i + 1), RiverPerson(i, true)});
    }
    RiverCanvas raft(220, 90);
    raft.Fill(0, 60, 220, 90, 8);
    raft.Fill(10, 52, 210, 60, 5);
    out.push_back({"RBoat", raft.Entry()});
    out.push_back({"Hit1", RiverSheet(148, 111, 1, 6)});
    out.push_back({"Hit2", RiverSheet(156, 128, 10, 6)});
    out.push_back({"Hit3", RiverSheet(160, 116, 2, 6)});
    RiverCanvas fight(40, 40);
    fight.Fill(10, 10, 30, 30, 3);
    out.push_back({"RFight", fight.Entry()});
    RiverCanvas go(42, 42);
    go.Fill(0, 0, 42, 42, 2);
    go.Fill(12, 10, 30, 32, 4);
    out.push_back({"RPButton", go.Entry()});
    return out;
}

std::vector<MrgEntry> PassRiverUiEntries() {
    std::vector<uint16_t> px(42 * 42, 0x001F);
    // The white block has the same place and size as the one on "RPButton".
    for (int32_t y = 10; y < 32; ++y)
        for (int32_t x = 12; x < 30; ++x) px[size_t(y * 42 + x)] = 0xFFFF;
    return {{"RPBtns", UiPictureEntry(42, 42, px)}};
}

std::vector<MrgEntry> PassRiverBackgroundEntries() {
    return {{"RBG", EncodeJpeg(GradientPicture(800, 600, 31), 800, 600, 3)}};
}

}  // namespace fixtures
