/*
 * Draws the jumping game's pictures from plain shapes and returns them as named entries. Each
 * sprite function sets up a sheet of fixed size, paints its frames at fixed pixel positions and
 * returns the sheet's entry, while the gorge is computed pixel by pixel. The two functions at the
 * end pair the results with their names. No state is shared, so each call draws afresh.
 */
#include "support/flystone_art.h"

#include "support/training_art_kit.h"

namespace fixtures {

namespace jumpart {

namespace T = trainingart;
using T::Backdrop;
using T::OnBorder;
using T::Sheet;

std::string Trunk() {
    Sheet s(172, 68);
    s.Cell(0, 0, 168, 34);
    s.Ellipse(84, 17, 84, 12, T::Wood);
    s.Rect(10, 14, 158, 16, T::Dark);
    s.Cell(0, 34, 172, 68);
    s.Ellipse(86, 51, 86, 12, T::Wood);
    s.Line(60, 40, 110, 62, 2, T::Dark);  // the crack
    return s.Entry();
}

std::string Rock1() {
    Sheet s(221, 282);
    for (int32_t f = 1; f <= 3; ++f) {
        s.Cell(0, 94 * (f - 1), 187, 94 * f);
        s.Ellipse(94, 94 * (f - 1) + 50, 90, 40, T::Stone);
        // The dark streak turns with the frame: its upper end moves through x = 74, 94 and 114
        // while its lower end moves back through 114, 94 and 74.
        s.Line(94 - 40 + f * 20, 94 * (f - 1) + 20, 94 + 40 - f * 20, 94 * (f - 1) + 80, 4, T::Dark);
    }
    s.Cell(187, 0, 221, 172);  // the broken log, upright halves
    s.Rect(190, 0, 204, 80, T::Wood);
    s.Rect(205, 90, 219, 172, T::Wood);
    return s.Entry();
}

std::string Rock2() {
    Sheet s(186, 83);
    s.Ellipse(93, 48, 90, 34, T::Stone);
    s.Ellipse(70, 36, 30, 12, T::White);
    return s.Entry();
}

std::string Spikes() {
    Sheet s(617, 74);
    s.Rect(0, 0, 617, 12, T::Dark);
    for (int32_t i = 0; i < 17; ++i) {
        const int32_t x = 12 + i * 37, tip = i % 2 == 0 ? 45 : 70;
        for (int32_t y = 12; y < tip; ++y) {
            // Half the width shrinks from 10 at the bar to 0 at the tip. The last spike is centred
            // on x = 604, so it ends inside the 617 pixels.
            const int32_t half = (tip - y) * 10 / (tip - 12);
            s.Rect(x - half, y, x + half + 1, y + 1, T::Steel);
        }
    }
    return s.Entry();
}

std::string Jumper() {
    Sheet s(432, 252);
    for (int32_t f = 1; f <= 6; ++f) {
        s.Figure((f - 1) * 72 + 12, 2, 48, 80, (f % 3 - 1) * 6, T::Green);
        s.Figure((f - 1) * 72 + 12, 86, 48, 80, (1 - f % 3) * 6, T::Green);
    }
    for (int32_t f = 1; f <= 4; ++f) s.Figure((f - 1) * 72 + 12, 170, 48, 80, f % 2, T::Green);
    s.Figure(288 + 12, 168, 48, 70, 10, T::Green);
    s.Figure(360 + 12, 168, 48, 70, -10, T::Green);
    return s.Entry();
}

std::string Gorge() {
    return Backdrop([](int32_t x, int32_t y) -> uint32_t {
        if (OnBorder(x, y)) return 0x302820;
        const uint32_t wall = x < 40 || x > 600 ? 0x706050 : 0x6890B8;
        // Each band of 60 rows is a little lighter; over 480 rows that adds at most 0x0E to a
        // channel, too little to carry into the next one.
        return wall + uint32_t(y / 60) * 0x020202;
    });
}

}  // namespace jumpart

std::vector<MrgEntry> JumpSpriteEntries() {
    return {{"trunk", jumpart::Trunk()}, {"rock_01", jumpart::Rock1()}, {"rock_02", jumpart::Rock2()}, {"rock_03", jumpart::Spikes()}, {"Jump01", jumpart::Jumper()}};
}
std::vector<MrgEntry> JumpBackgroundEntries() { return {{"LightJump", jumpart::Gorge()}}; }

}  // namespace fixtures
