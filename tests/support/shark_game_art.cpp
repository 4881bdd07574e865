#include "support/shark_game_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/mirv_art_kit.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

// Frames of w x h side by side, each a fish-shaped body of the colour facing left with a white eye and a
// tail that beats from frame to frame; the rest is the key colour.
std::string SharkFrames(int32_t w, int32_t h, int32_t frames, uint16_t colour) {
    const std::vector<uint16_t> palette{0, colour, 0xFFFF, static_cast<uint16_t>(colour ^ 0x4208)};
    const int32_t width = w * frames;
    std::vector<uint8_t> px(size_t(width) * size_t(h), 0);
    for (int32_t f = 0; f < frames; ++f) {
        const double cx = w * 0.42, cy = h / 2.0, rx = w * 0.38, ry = h * 0.36;
        const int32_t beat = (f % 4 < 2 ? f % 4 : 4 - f % 4) * h / 10;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double dx = (x - cx) / rx, dy = (y - cy) / ry;
                uint8_t index = 0;
                if (dx * dx + dy * dy <= 1.0) index = dy > 0.3 ? 3 : 1;
                // The tail: a wedge right of the body, shifted up or down by the beat.
                const int32_t tx = x - static_cast<int32_t>(cx + rx) + 2;
                if (tx >= 0 && tx < w / 5 && std::abs(y - static_cast<int32_t>(cy) - beat) <= tx) index = 1;
                const double ex = (x - w * 0.16) / 3.0, ey = (y - h * 0.4) / 3.0;
                if (ex * ex + ey * ey <= 1.0) index = 2;
                px[size_t(y) * size_t(width) + size_t(f * w + x)] = index;
            }
    }
    return RlePictureEntry(width, h, 0, 0, palette, px);
}

// The frame over the water: a border of the colour, the middle left in the key colour.
std::string SharkFrameBorder(int32_t w, int32_t h, int32_t border, uint16_t colour) {
    const std::vector<uint16_t> palette{0, colour, 0xFFFF};
    std::vector<uint8_t> px(size_t(w) * size_t(h), 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            if (edge < border) px[size_t(y) * size_t(w) + size_t(x)] = edge == border - 1 ? 2 : 1;
        }
    return RlePictureEntry(w, h, 0, 0, palette, px);
}

// A round thing in a square of the size: bombs, balls, meat.
std::string SharkBall(int32_t w, int32_t h, int32_t frames, uint16_t colour) {
    const std::vector<uint16_t> palette{0, colour, 0xFFFF};
    const int32_t width = w * frames;
    std::vector<uint8_t> px(size_t(width) * size_t(h), 0);
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
                if (dx * dx + dy * dy > 1.0) continue;
                // A highlight that turns with the frame.
                const bool spot = std::abs(x - (w / 4 + f * w / (2 * frames))) < 3 && std::abs(y - h / 3) < 3;
                px[size_t(y) * size_t(width) + size_t(f * w + x)] = spot ? 2 : 1;
            }
    return RlePictureEntry(width, h, 0, 0, palette, px);
}

}  // namespace

std::vector<MrgEntry> SharkGameEntries() {
    std::vector<MrgEntry> e;
    const auto add = [&](std::string name, std::string bytes) { e.push_back({std::move(name), std::move(bytes)}); };
    // Water strips: three frames of 630 x 470.
    add("F_S_Shoal", MirvBlocks(630, 470, 0x2D7F, 3));
    add("F_S_Deep", MirvBlocks(630, 470, 0x0010, 3));
    add("F_S_Threshold", MirvBlocks(630, 470, 0x03EF, 3));
    add("F_S_destination", MirvBlocks(630, 470, 0x0451, 3));
    add("F_S_GetBack", MirvBlocks(630, 470, 0x1C9F));
    add("F_S_BF", SharkFrameBorder(630, 470, 12, 0x8A22));
    // The sharks by colour, and their attack strips.
    const std::pair<const char*, uint16_t> sharks[] = {
        {"A_S_Black", 0x2104}, {"A_S_Blue", 0x035F}, {"A_S_Green", 0x0660}, {"A_S_Red", 0xC000}};
    for (const auto& [name, colour] : sharks) {
        add(name, SharkFrames(123, 50, 8, colour));
        add(std::string(name) + "J", SharkFrames(150, 70, 16, colour));
    }
    add("A_S_Get", SharkFrames(116, 136, 8, 0x6B4D));
    // Bombs, in the training (lower-case name) and feeding sizes.
    add("f_S_Bomb", SharkBall(28, 25, 1, 0x18C3));
    add("F_S_BombB", SharkBall(42, 37, 1, 0x18C3));
    add("F_S_Leg", MirvBlocks(43, 95, 0xFBE0));
    add("F_S_Fish", SharkFrames(26, 73, 1, 0xAD55));
    add("F_S_Meet", SharkBall(40, 40, 1, 0xF8A0));
    add("A_S_Win", MirvBlocks(234, 118, 0xFFE0, 8));
    add("A_S_Lost", MirvBlocks(234, 118, 0x7BEF));
    // The race: the gate, the end balls, the branches, the bite.
    add("A_S_Paling", MirvBlocks(148, 296, 0x8C51, 8));
    add("A_S_EndBall", SharkBall(62, 61, 8, 0xFD20));
    add("F_S_Branch1", MirvBlocks(113, 40, 0x7A00));
    add("F_S_Branch2", MirvBlocks(113, 40, 0x7A00));
    add("F_S_Branch3", MirvBlocks(40, 113, 0x7A00));
    add("F_S_AniF", MirvBlocks(110, 60, 0xF81F));
    add("A_S_Atk", SharkBall(120, 100, 16, 0xF800));
    return e;
}

}  // namespace fixtures
