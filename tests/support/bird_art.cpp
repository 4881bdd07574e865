#include "support/bird_art.h"

#include "support/training_art_kit.h"

namespace fixtures {

namespace birdart {

namespace T = trainingart;
using T::Backdrop;
using T::OnBorder;
using T::Sheet;

std::string Birds() {
    Sheet s(480, 174);
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t f = 1; f <= 8; ++f) {
            const int32_t l = (f - 1) * 60, t = row * 58;
            s.Cell(l, t, l + 60, t + 58);
            s.Ellipse(l + 29, t + 34, 13, 16, T::Dark);  // the body the grab boxes cover
            const int32_t wing = (f <= 4 ? f : 9 - f) * 6;
            s.Line(l + 18, t + 30, l + 4, t + 8 + wing, 4, T::Sky);
            s.Line(l + 40, t + 30, l + 55, t + 8 + wing, 4, T::Sky);
            const int32_t beak = row == 1 ? -14 : row == 2 ? 14 : 0;
            s.Rect(l + 27 + beak, t + 20, l + 32 + beak, t + 24, T::Gold);
        }
    return s.Entry();
}

std::string Cages() {
    Sheet s(220, 464);
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t lit = 0; lit < 2; ++lit) {
            const int32_t l = lit * 110, t = k * 116;
            s.Cell(l, t, l + 110, t + 116);
            const uint8_t bar = lit ? T::Gold : T::Wood;
            for (int32_t x = l + 8; x < l + 104; x += 12) s.Rect(x, t + 14, x + 3, t + 110, bar);
            s.Rect(l + 4, t + 10, l + 106, t + 16, bar);
            s.Rect(l + 4, t + 106, l + 106, t + 112, bar);
        }
    return s.Entry();
}

std::string Yard() {
    return Backdrop([](int32_t x, int32_t y) -> uint32_t {
        if (OnBorder(x, y)) return 0x383020;
        return y < 160 ? 0x90B8E0 : 0x88A060 + uint32_t((x / 32 + y / 32) % 2) * 0x060606;
    });
}

}  // namespace birdart

std::vector<MrgEntry> BirdSpriteEntries() { return {{"Bird01", birdart::Birds()}, {"Bird02", birdart::Cages()}}; }
std::vector<MrgEntry> BirdBackgroundEntries() { return {{"GrabBird", birdart::Yard()}}; }

}  // namespace fixtures
