/*
 * Draws the acupoint game's two sprite sheets and its background. The sheets are filled cell by
 * cell, a row for each state and a column for each frame or number, while the background is
 * computed pixel by pixel from a colour function.
 */
#include "support/hitlight_art.h"

#include <cmath>

#include "support/training_art_kit.h"

namespace fixtures {

namespace hitart {

namespace T = trainingart;
using T::Backdrop;
using T::OnBorder;
using T::Sheet;

std::string Points() {
    Sheet s(6 * 22, 3 * 22);
    const uint8_t inks[3] = {T::Gold, T::Green, T::Red};
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t f = 1; f <= 6; ++f) {
            s.Cell((f - 1) * 22, row * 22, f * 22, (row + 1) * 22);
            // The radius grows with the frame, from 4 in the first to 9 in the sixth, and so stays
            // inside the 11 pixels from centre to cell edge.
            const int32_t cx = (f - 1) * 22 + 11, cy = row * 22 + 11, r = 3 + f;
            s.Ellipse(cx, cy, std::min(r, 10), std::min(r, 10), inks[row]);
            s.Ellipse(cx, cy, 2, 2, T::White);
        }
    return s.Entry();
}

std::string Numbers() {
    Sheet s(20 * 18, 2 * 18);
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t n = 1; n <= 20; ++n) {
            const int32_t l = (n - 1) * 18, t = row * 18;
            s.Cell(l, t, l + 18, t + 18);
            s.Ellipse(l + 9, t + 9, 8, 8, row == 0 ? T::White : T::Gold);
            // Tally marks: fives as bars, the rest as dots.
            for (int32_t i = 0; i < n / 5; ++i) s.Rect(l + 3 + i * 3, t + 4, l + 5 + i * 3, t + 9, T::Dark);
            // For n = 13 the loops draw two bars above three dots.
            for (int32_t i = 0; i < n % 5; ++i) s.Rect(l + 3 + i * 3, t + 11, l + 5 + i * 3, t + 14, T::Red);
        }
    return s.Entry();
}

std::string Mat() {
    return Backdrop([](int32_t x, int32_t y) -> uint32_t {
        if (OnBorder(x, y)) return 0x503020;
        const double dx = (x - 320) / 130.0, dy = (y - 250) / 230.0;
        // The figure darkens by one step per channel for every 8 pixels from the middle: at x =
        // 400 it is 0xDEBE96. At most 16 steps are taken, so no channel borrows from the next.
        if (dx * dx + dy * dy < 1.0) return 0xE8C8A0 - uint32_t(std::abs(x - 320) / 8) * 0x010101;
        return 0x000000;  // keyed
    });
}

}  // namespace hitart

std::vector<MrgEntry> HitLightSpriteEntries() { return {{"Hit01", hitart::Points()}, {"Hit02", hitart::Numbers()}}; }
std::vector<MrgEntry> HitLightBackgroundEntries() { return {{"HitBG", hitart::Mat()}}; }

}  // namespace fixtures
