#include "support/big_eagle_art.h"

#include <algorithm>

#include "support/jpeg_writer.h"
#include "support/sheet_canvas.h"

namespace fixtures {

namespace eagleart {

using Canvas = sheet::Canvas;
using enum sheet::Ink;

std::vector<MrgEntry> EagleSkyEntries() {
    std::vector<MrgEntry> out;
    const char* names[] = {"m1", "m2", "m3"};
    for (uint32_t i = 0; i < 3; ++i) out.push_back({names[i], EncodeJpeg(GradientPicture(640, 480, 121 + i), 640, 480, 3, {.quality = 85})});
    return out;
}

std::vector<MrgEntry> EagleSpriteEntries() {
    // Eagles: body, two wings whose tips rise and fall over the eight beats, a head on the flying side.
    Canvas eagle(1280, 320);
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t f = 0; f < 8; ++f) {
            const int32_t x0 = f * 160, y0 = row * 160, cx = x0 + 80, cy = y0 + 70;
            const int32_t lift = (f < 4 ? f : 7 - f) * 12 - 18;
            eagle.Ellipse(cx, cy, 34, 16, Brown);
            for (int32_t s = 0; s < 60; ++s) {
                const int32_t dy = lift * s / 60;
                eagle.Fill(cx - 30 - s, cy - 4 - dy, cx - 28 - s, cy + 6 - dy, Dark);
                eagle.Fill(cx + 28 + s, cy - 4 - dy, cx + 30 + s, cy + 6 - dy, Dark);
            }
            const int32_t head = row == 0 ? cx + 38 : cx - 38;
            eagle.Ellipse(head, cy - 6, 10, 9, White);
            eagle.Fill(row == 0 ? head + 8 : head - 14, cy - 6, row == 0 ? head + 14 : head - 8, cy - 2, Yellow);
            // The back the figure stands on.
            eagle.Fill(cx - 20, cy - 14, cx + 20, cy - 10, Grey);
        }
    // The figure: riding, recovering, jumping and four falling frames, facing right then left; the icon.
    Canvas man(248, 186);
    auto figure = [&](int32_t x0, int32_t y0, bool left, uint8_t robe, int32_t tilt) {
        const int32_t cx = x0 + 31;
        man.Ellipse(cx + (left ? -tilt : tilt), y0 + 12, 8, 9, Skin);
        man.Fill(cx - 9, y0 + 21, cx + 9, y0 + 46, robe);
        man.Fill(cx - 8, y0 + 46, cx - 2, y0 + 60, Dark);
        man.Fill(cx + 2, y0 + 46, cx + 8, y0 + 60, Dark);
        man.Fill(left ? cx - 20 : cx + 9, y0 + 24, left ? cx - 9 : cx + 20, y0 + 28, Skin);
    };
    for (int32_t side = 0; side < 2; ++side) {
        figure(side * 62, 0, side == 1, Blue, 0);
        figure(124 + side * 62, 0, side == 1, Purple, 4);
        figure(side * 62, 62, side == 1, Cyan, 2);
    }
    for (int32_t f = 0; f < 4; ++f) figure(f * 62, 124, f % 2 == 1, Orange, f * 3);
    man.Fill(124, 62, 248, 124, Clear);
    man.Ellipse(146, 109, 8, 10, Red);
    man.Ellipse(146, 104, 4, 4, Skin);
    return {{"Eagle", eagle.Entry()}, {"EagleMan", man.Entry()}};
}

std::vector<MrgEntry> TrainingFrameStripEntries() {
    Canvas ends(618, 22), sides(22, 480);
    ends.Fill(0, 0, 618, 22, Brown);
    ends.Fill(0, 4, 618, 7, Yellow);
    ends.Fill(0, 15, 618, 18, Yellow);
    sides.Fill(0, 0, 22, 480, Brown);
    sides.Fill(4, 0, 7, 480, Yellow);
    sides.Fill(15, 0, 18, 480, Yellow);
    return {{"UDframe", ends.Entry()}, {"LRframe", sides.Entry()}};
}

}  // namespace eagleart

std::vector<MrgEntry> EagleSkyEntries() { return eagleart::EagleSkyEntries(); }
std::vector<MrgEntry> EagleSpriteEntries() { return eagleart::EagleSpriteEntries(); }
std::vector<MrgEntry> TrainingFrameStripEntries() { return eagleart::TrainingFrameStripEntries(); }

void AddTrainingFrameStrips(std::vector<MrgEntry>& list) {
    for (MrgEntry& e : TrainingFrameStripEntries()) {
        const bool there = std::any_of(list.begin(), list.end(), [&](const MrgEntry& o) { return o.name == e.name; });
        if (!there) list.push_back(std::move(e));
    }
}

}  // namespace fixtures
