/*
 * Maps a pet figure to its place in one of three windows, picks its animation interval and passes
 * drawing on to the figure composer. The functions hold no state and share only the constant
 * tables.
 */
#include "pets/windows/pet_figure_offsets.h"

#include <array>
#include <cstddef>

#include "base/global.h"
#include "media/mainrole.h"
#include "platform/surface.h"

namespace {

struct Row {
    int16_t tx, ty, sx, sy, bx, by;
};

constexpr std::array<Row, 19> Rows{{
    {182, 149, 395, 170, 370, 222}, {182, 146, 395, 167, 370, 219}, {184, 154, 397, 175, 372, 227},
    {188, 156, 401, 177, 376, 229}, {189, 160, 402, 181, 377, 233}, {182, 150, 395, 171, 370, 223},
    {186, 151, 399, 172, 374, 224}, {190, 139, 403, 160, 378, 212}, {186, 123, 399, 144, 374, 196},
    {187, 149, 400, 170, 375, 222}, {188, 165, 401, 186, 376, 238}, {184, 167, 397, 188, 372, 245},
    {190, 131, 403, 149, 378, 212}, {179, 127, 392, 147, 367, 210}, {186, 139, 399, 160, 374, 212},
    {184, 167, 397, 188, 372, 240}, {184, 125, 397, 148, 372, 209}, {187, 149, 400, 167, 375, 219},
    {187, 167, 400, 193, 375, 232},
}};
constexpr Row Base{182, 149, 395, 170, 370, 222};

}  // namespace

std::pair<int32_t, int32_t> PetFigureOffset(PetFigureWindow window, int32_t figure) {
    // The range test guards the index: 20500 reads row 0 and 20518 row 18, the last of the 19.
    // Figure 20507 in the shop window gives (403, 160).
    const Row& r = figure >= 20500 && figure <= 20518 ? Rows[static_cast<std::size_t>(figure - 20500)] : Base;
    switch (window) {
        case PetFigureWindow::Trade: return {r.tx, r.ty};
        case PetFigureWindow::Shop: return {r.sx, r.sy};
        default: return {r.bx, r.by};
    }
}

uint16_t PetFigureInterval(uint8_t sick, uint8_t mood) {
    // Sickness outranks mood, so a sick pet in mood 3 gets 400 and not 50.
    if (sick == 1) return 400;
    switch (mood) {
        case 2: return 100;
        case 3: return 50;
        case 4: return 300;
        default: return 150;
    }
}

void DrawPetFigure(int32_t figure, int32_t frame, int32_t direction, int32_t kind, int32_t x, int32_t y) {
    if (auto* composer = find<Tmainrole>())
        composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, direction, kind, figure);
}
