/*
 * Paints two sprite sheets and a backdrop and returns them as named archive entries. Archers and
 * Player fill a Sheet and encode it with Entry, while Courtyard gives Backdrop a function that
 * picks the colour of a pixel.
 */
#include "support/enemyfight_art.h"

#include "support/training_art_kit.h"

namespace fixtures {

namespace dodgeart {

namespace T = trainingart;
using T::Backdrop;
using T::OnBorder;
using T::Sheet;

std::string Archers() {
    Sheet s(648, 216);
    for (int32_t f = 1; f <= 6; ++f) s.Figure((f - 1) * 108 + 20, 8, 68, 96, (f % 3 - 1) * 6, T::Robe);
    for (int32_t f = 1; f <= 2; ++f) {
        const int32_t l = (f - 1) * 144;
        s.Figure(l + 20, 112, 68, 96, 0, T::Robe);
        s.Cell(l, 108, l + 144, 216);
        s.Line(l + 80, 130, l + 80 + f * 10, 190, 3, T::Wood);  // the bow, drawn further each frame
        s.Cell(0, 0, s.w, s.h);
    }
    // The arrow flies down and to the right; its tip is the cell's bottom-right corner.
    s.Cell(295, 140, 383, 185);
    s.Line(297, 142, 380, 182, 3, T::Wood);
    s.Rect(376, 178, 383, 185, T::Steel);
    return s.Entry();
}

std::string Player() {
    Sheet s(648, 360);
    for (int32_t f = 1; f <= 6; ++f) s.Figure((f - 1) * 108 + 20, 8, 68, 96, (f % 3 - 1) * 8, T::Trim);
    for (int32_t f = 1; f <= 3; ++f) {
        const int32_t l = (f - 1) * 144;
        // Top and height change by the same f * 8, so their sum stays 346 and the figure sinks
        // from above: 234 + 112, 242 + 104, 250 + 96.
        s.Figure(l + 30, 216 + 10 + f * 8, 80, 120 - f * 8, f * 3, T::Trim);
        s.Cell(l, 216, l + 144, 360);
        s.Ellipse(l + 72, 270, 6 + f * 3, 6 + f * 3, T::Red);
        s.Cell(0, 0, s.w, s.h);
    }
    return s.Entry();
}

std::string Courtyard() {
    return Backdrop([](int32_t x, int32_t y) -> uint32_t {
        if (OnBorder(x, y)) return 0x403028;
        // The yard's edge climbs to the right: at x = 0 the yard starts at y = 459, and at the
        // right border it spans the full height.
        if (570 - 3 * (x + 54) / 4 < y + 72) return 0xB8A878 + uint32_t((x / 40 + y / 40) % 2) * 0x080808;  // the yard
        return 0x8C7C5C;
    });
}

}  // namespace dodgeart

std::vector<MrgEntry> DodgeSpriteEntries() { return {{"Dodge01", dodgeart::Archers()}, {"Dodge02", dodgeart::Player()}}; }
std::vector<MrgEntry> DodgeBackgroundEntries() { return {{"Dodge", dodgeart::Courtyard()}}; }

}  // namespace fixtures
