#include "battle/unit_renderer.h"

// Organisation buildings stand on their cell by their kind; a higher building level moves the bigger
// picture's draw point so that its foot stays on the cell.

namespace {

struct BuildingShift {
    int32_t figure, slot;
    int32_t dx[5], dy[5];
};
constexpr BuildingShift BuildingShifts[] = {
    {44003, 1, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {44004, 2, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {44005, 3, {40, 40, 20, 20, 20}, {50, 50, 50, 50, 50}},
    {44006, 5, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {44007, 4, {20, 50, 50, 60, 80}, {70, 70, 60, 60, 40}},
    {41391, 6, {60, 60, 60, 60, 60}, {20, 20, 20, 20, 20}},
    {41392, 7, {40, 40, 20, 20, 20}, {50, 50, 50, 50, 50}},
    {41393, 8, {20, 50, 50, 60, 80}, {70, 70, 60, 60, 40}},
};

const BuildingShift* ShiftOf(int32_t figure) {
    for (const BuildingShift& s : BuildingShifts)
        if (s.figure == figure) return &s;
    return nullptr;
}

}  // namespace

FigureUnitHooks& TheFigureUnitHooks() {
    static FigureUnitHooks hooks;
    return hooks;
}

void BattleBuildingOffsetAt(int32_t figure, int32_t level, int32_t& x, int32_t& y) {
    const BuildingShift* s = ShiftOf(figure);
    if (!s || level < 1 || level > 5) return;
    x += s->dx[level - 1];
    y += s->dy[level - 1];
}

void BattleBuildingOffset(int32_t figure, int32_t& x, int32_t& y) {
    const BuildingShift* s = ShiftOf(figure);
    if (!s) return;
    FigureUnitHooks& h = TheFigureUnitHooks();
    BattleBuildingOffsetAt(figure, h.buildingLevel ? h.buildingLevel(s->slot) : 0, x, y);
}

// Until the figure units' drawing is built a figure unit and a double are not drawn.
void BattleDrawFigureUnit(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void BattleDrawDouble(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
