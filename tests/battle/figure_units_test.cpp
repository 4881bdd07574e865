// The organisation buildings' draw-point offsets by figure and slot level.
#include <gtest/gtest.h>

#include <tuple>

#include "battle/unit_renderer.h"

namespace {

TEST(FigureUnits, BuildingOffsetsFollowTheSlotLevel) {
    struct Case {
        int32_t figure, level, dx, dy;
    } cases[] = {
        {44003, 1, 60, 20}, {44004, 5, 60, 20}, {44005, 2, 40, 50}, {44005, 3, 20, 50}, {44006, 4, 60, 20},
        {44007, 1, 20, 70}, {44007, 3, 50, 60}, {44007, 5, 80, 40}, {41391, 2, 60, 20}, {41392, 1, 40, 50},
        {41393, 4, 60, 60}, {44007, 0, 0, 0},   {44007, 6, 0, 0},   {44008, 3, 0, 0},   {41394, 1, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t x = 100, y = 200;
        BattleBuildingOffsetAt(c.figure, c.level, x, y);
        EXPECT_EQ(std::make_tuple(x, y), std::make_tuple(100 + c.dx, 200 + c.dy)) << c.figure << " level " << c.level;
    }
}

TEST(FigureUnits, BuildingOffsetAsksTheFiguresOwnSlot) {
    int32_t asked = 0;
    TheFigureUnitHooks().buildingLevel = [&asked](int32_t slot) {
        asked = slot;
        return 5;
    };
    int32_t x = 0, y = 0;
    BattleBuildingOffset(44007, x, y);
    EXPECT_EQ(std::make_tuple(asked, x, y), std::make_tuple(4, 80, 40));
    BattleBuildingOffset(41391, x, y);
    EXPECT_EQ(std::make_tuple(asked, x, y), std::make_tuple(6, 140, 60));
    TheFigureUnitHooks().buildingLevel = nullptr;
}

}  // namespace
