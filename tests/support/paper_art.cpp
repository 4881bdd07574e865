/*
 * Draws the paper game's sprites on Sheets from the shared training kit and its background through
 * Backdrop. The helpers in paperart each return finished entry bytes, and the two public functions
 * pair those bytes with archive names and sizes. The helpers take sizes or ink as arguments where
 * several entries share a shape.
 */
#include "support/paper_art.h"

#include "support/training_art_kit.h"

namespace fixtures {

namespace paperart {

namespace T = trainingart;
using T::Backdrop;
using T::OnBorder;
using T::Sheet;

std::string Strip(int32_t w, int32_t h) {
    Sheet s(w, h);
    s.Rect(0, 0, w, h, T::Wood);
    // The longer side decides which way the gold line runs, so one helper serves both the 618 x 22
    // and the 22 x 480 strip.
    if (w > h) s.Rect(0, 10, w, 12, T::Gold);
    else s.Rect(10, 0, 12, h, T::Gold);
    return s.Entry();
}

std::string Stack() {
    Sheet s(70, 236);
    s.Cell(2, 0, 42, 236);
    s.Rect(2, 0, 42, 236, T::Wood);
    s.Rect(8, 6, 36, 230, T::Dark);
    s.Cell(43, 7, 70, 187);
    // Every sixteenth row is stone, first at y 22, which marks off the sheets of the paper column.
    for (int32_t y = 7; y < 187; ++y) s.Rect(43, y, 70, y + 1, (y - 7) % 16 == 15 ? T::Stone : T::Paper);
    return s.Entry();
}

std::string Marker() {
    Sheet s(37, 13);
    s.Line(0, 6, 30, 6, 3, T::Steel);
    s.Rect(30, 2, 37, 11, T::Red);
    return s.Entry();
}

std::string Frames(int32_t count, int32_t cw, int32_t ch, uint8_t ink) {
    Sheet s(count * cw, ch);
    for (int32_t f = 1; f <= count; ++f) {
        const int32_t l = (f - 1) * cw;
        s.Figure(l + cw / 3, ch / 8, cw / 3, ch * 3 / 4, f * 3 - 6, ink);
        // The cell is narrowed to this frame for the steel line only, then set back to the whole
        // sheet before the next Figure.
        s.Cell(l, 0, l + cw, ch);
        // The far end drops 8 pixels a frame: with frames of 390 x 260 it goes from y 62 to y 86,
        // level with the near end.
        s.Line(l + cw / 2, ch / 3, l + cw / 2 + cw / 4, ch / 3 - ch / 8 + f * 8, 4, T::Steel);
        s.Cell(0, 0, s.w, s.h);
    }
    return s.Entry();
}

std::string Banner(uint8_t ink) {
    Sheet s(300, 150);
    s.Ellipse(150, 75, 145, 70, ink);
    // Comes second, since it shares its centre with the larger ink ellipse and leaves that one
    // showing around it.
    s.Ellipse(150, 75, 120, 50, T::White);
    return s.Entry();
}

std::string Workshop() {
    return Backdrop([](int32_t x, int32_t y) -> uint32_t {
        if (OnBorder(x, y)) return 0x402818;
        // The brightest sum is 0xBA926A, so no colour byte carries into the next.
        return 0xA07850 + uint32_t((y / 24) % 2) * 0x0A0A0A + uint32_t(x > 180) * 0x101010;
    });
}

}  // namespace paperart

std::vector<MrgEntry> PaperSpriteEntries() {
    namespace T = trainingart;
    return {{"UDframe", paperart::Strip(618, 22)},
            {"LRframe", paperart::Strip(22, 480)},
            {"Cut03", paperart::Stack()},
            {"Cut06", paperart::Marker()},
            {"WaitCut", paperart::Frames(4, 390, 260, T::Red)},
            {"BigCut", paperart::Frames(3, 360, 300, T::Red)},
            {"Cut05", paperart::Frames(4, 192, 212, T::Paper)},
            {"Cut01", paperart::Banner(T::Dark)},
            {"Cut02", paperart::Banner(T::Dark)},
            {"Cut04", paperart::Banner(T::Gold)}};
}
std::vector<MrgEntry> PaperBackgroundEntries() { return {{"CutPaper", paperart::Workshop()}}; }

}  // namespace fixtures
