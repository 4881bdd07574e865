// The floors of houses and headquarters: scenes, floor rectangles, stair and gate cells, the clicks on
// furniture by residency, and the fixed pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "housing/hq_interior.h"
#include "housing/rald_house_floor.h"

namespace house_interior_floors_test {

using namespace house_floor;

// The cells left free after the floor rectangle is freed and the stair cells applied.
std::set<std::pair<int32_t, int32_t>> FreeCells(int32_t map, uint8_t style, uint8_t door) {
    std::set<std::pair<int32_t, int32_t>> free;
    // The result is used without a check, so FreeCells may only be called for a map and style that
    // SetupOf knows.
    const auto s = SetupOf(map, style);
    for (int32_t r = s->top; r <= s->bottom; ++r)
        for (int32_t c = s->left; c <= s->right; ++c) free.insert({c, r});
    // Stair cells come after the rectangle and in list order, so they can block cells inside it
    // and open cells outside it, and the later of two entries for one cell wins.
    for (const HouseStairCell& cell : StairCells(map, style, door)) {
        if (cell.blocked) free.erase({cell.col, cell.row});
        else free.insert({cell.col, cell.row});
    }
    return free;
}

TEST(HouseFloors, ScenesAndRectanglesByMapAndStyle) {
    // One map can lead to different scenes by style: 23041 is \"24004\" in style 4 and \"24001\"
    // in style 1. The rect's own scene is left empty because the scene name is compared on its own
    // and the rectangle by its four sides.
    const struct {
        int32_t map;
        uint8_t style;
        const char* scene;
        HouseFloorSetup rect;
    } cases[] = {
        {23041, 4, "24004", {17, 19, 24, 25, {}}}, {23041, 1, "24001", {16, 18, 23, 24, {}}},
        {23042, 4, "24002", {17, 19, 24, 25, {}}}, {23001, 4, "23004", {17, 18, 23, 25, {}}},
        {23036, 1, "23002", {17, 18, 23, 25, {}}}, {24030, 5, "24006", {18, 21, 28, 28, {}}},
        {24025, 7, "24007", {17, 19, 27, 28, {}}}, {24013, 1, "23005", {18, 19, 27, 29, {}}},
        {24013, 7, "23007", {18, 19, 27, 29, {}}}, {24024, 5, "23006", {19, 19, 26, 29, {}}},
    };
    for (const auto& c : cases) {
        const auto s = SetupOf(c.map, c.style);
        ASSERT_TRUE(s) << c.map;
        EXPECT_EQ(s->scene, c.scene) << c.map << " style " << int(c.style);
        EXPECT_EQ(std::tuple(s->left, s->top, s->right, s->bottom), std::tuple(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom))
            << c.map;
    }
    EXPECT_FALSE(SetupOf(21000, 1));
    EXPECT_FALSE(SetupOf(25001, 1));
    // The styles of the house kinds; other kinds leave the style as it was.
    const std::pair<uint8_t, int> styles[] = {{1, 1}, {8, 1}, {3, 4}, {11, 4}, {12, 5}, {18, 5}, {14, 7}, {20, 7}, {0, -1}, {21, -1}};
    // No style and the table's -1 are both turned into 255, a value no row uses, so one comparison
    // covers kinds with and without a style.
    for (auto [kind, style] : styles) EXPECT_EQ(StyleOfKind(kind).value_or(255), style < 0 ? 255 : style) << int(kind);
}

TEST(HouseFloors, StairsFollowTheUpperDoor) {
    // Map 24013 (a town ground floor, style 1): a shut upper door keeps the last two stair cells blocked.
    const auto shut = FreeCells(24013, 1, 2), open = FreeCells(24013, 1, 1);
    // The rectangle of map 24013 starts at column 18, so cells in column 11 can be free only
    // through the stair cells. Door value 2 is shut and 1 is open. Cell (12, 21) also lies outside
    // the rectangle but is free either way, as the door governs just the end of the stairs.
    for (auto cell : {std::pair{11, 20}, {11, 19}}) {
        EXPECT_FALSE(shut.count(cell));
        EXPECT_TRUE(open.count(cell));
    }
    EXPECT_TRUE(shut.count({12, 21}));
    EXPECT_FALSE(shut.count({18, 25}));  // the stair wall inside the rectangle is blocked again
    EXPECT_TRUE(shut.count({28, 23}));
    // Style 7 keeps its stairs out of the floor plan altogether.
    EXPECT_FALSE(FreeCells(24013, 7, 1).count({11, 20}));
    // Styles 1 and 7 share one rectangle on this map, so (18, 25) is free here only because no
    // stair wall blocks it again.
    EXPECT_TRUE(FreeCells(24013, 7, 1).count({18, 25}));
    // The even town floor 24030 has no stair cells at all.
    EXPECT_TRUE(StairCells(24030, 5, 1).empty());
    // Village ground floor: the upper door opens (16, 24).
    EXPECT_TRUE(FreeCells(23001, 1, 1).count({16, 24}));
    EXPECT_FALSE(FreeCells(23001, 1, 2).count({16, 24}));
    EXPECT_EQ(StairCells(24027, 1, 2).size(), 2u + 10u + 8u);
    EXPECT_EQ(WorkingBlockedCells(24013, 5).size(), 12u);
    EXPECT_TRUE(WorkingBlockedCells(24013, 1).empty());
}

TEST(HouseFloors, FurnitureClicksByKindAndResidency) {
    EXPECT_TRUE(IsResident(5, 5, 0));
    EXPECT_FALSE(IsResident(5, 5, 9));  // a let house belongs to its tenant
    EXPECT_TRUE(IsResident(9, 5, 9));
    // Player 0 equals the tenant field of a house that is not let, so comparing the numbers alone
    // would make nobody a resident.
    EXPECT_FALSE(IsResident(0, 5, 0));
    // The rows sit at the edges where the answer changes: 16 still opens a box and 17 a purchase,
    // 24 is the last seen here for sales and 25 the first for resting. Kinds 0 and 78 lie outside
    // the furniture that can be clicked and give None to residents and visitors alike.
    const struct {
        uint16_t kind;
        HouseFurnitureClick resident, visitor;
    } cases[] = {{1, HouseFurnitureClick::OpenBox, HouseFurnitureClick::OpenBox},         {16, HouseFurnitureClick::OpenBox, HouseFurnitureClick::OpenBox},
                 {17, HouseFurnitureClick::OpenPurchase, HouseFurnitureClick::OpenPurchase}, {24, HouseFurnitureClick::OpenSalesOwner, HouseFurnitureClick::OpenSales},
                 {25, HouseFurnitureClick::AskRest, HouseFurnitureClick::RequestRest},     {32, HouseFurnitureClick::AskRest, HouseFurnitureClick::RequestRest},
                 {33, HouseFurnitureClick::None, HouseFurnitureClick::None},               {77, HouseFurnitureClick::OpenGameBoard, HouseFurnitureClick::RequestGame},
                 {0, HouseFurnitureClick::None, HouseFurnitureClick::None},                {78, HouseFurnitureClick::None, HouseFurnitureClick::None}};
    for (const auto& c : cases) {
        EXPECT_EQ(UseOf(c.kind, true), c.resident) << c.kind;
        EXPECT_EQ(UseOf(c.kind, false), c.visitor) << c.kind;
    }
    const std::pair<uint16_t, std::pair<int32_t, int32_t>> labels[] = {
        {1, {80, 100}}, {2, {0, 100}}, {3, {80, 100}}, {22, {20, 110}}, {26, {0, 70}}, {57, {30, 80}}, {66, {30, 100}}, {68, {0, 100}}, {77, {24, 58}}};
    // A missing label becomes (-1, -1), which no row holds, so it fails as a plain mismatch under
    // its kind number.
    for (const auto& [kind, at] : labels) EXPECT_EQ(LabelOffsetOf(kind).value_or(std::pair(-1, -1)), at) << kind;
    EXPECT_FALSE(LabelOffsetOf(78));
}

TEST(HeadquartersFloors, ScenesRectanglesAndGates) {
    const HqSetup hall = hq_interior::SetupOf(9706, false);
    EXPECT_EQ(hall.scene, "1235");
    EXPECT_EQ(hall.floor, (HqCellRect{62, 60, 77, 81}));
    // The two rectangles of the hall differ in one value, 77 against 79, so one cannot be used in
    // place of the other.
    EXPECT_EQ(hall.freeRect, (HqCellRect{62, 60, 79, 81}));
    EXPECT_EQ(hq_interior::SetupOf(9602, false).scene, "1234");
    EXPECT_EQ(hq_interior::SetupOf(5000, true).freeRect, (HqCellRect{20, 45, 93, 84}));
    const HqSetup outer = hq_interior::SetupOf(9606, false);
    EXPECT_EQ(outer.scene, "9606");
    EXPECT_FALSE(outer.floor);  // the outer grounds keep their rectangles: the ground plan opens them
    // An unknown headquarters map still returns a setup, and callers tell it by the empty scene
    // name; the house SetupOf returns no value instead.
    EXPECT_TRUE(hq_interior::SetupOf(9600, false).scene.empty());

    const auto plan = hq_interior::GroundPlan(9606);
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.front(), (HqCell{74, 87, false}));
    // In row 87 the plan reaches column 148 and not 149, which is the ColumnLimit of map 9606
    // checked below: the limit is the first column left out.
    EXPECT_TRUE(std::count(plan.begin(), plan.end(), HqCell{148, 87, false}));
    EXPECT_FALSE(std::count(plan.begin(), plan.end(), HqCell{149, 87, false}));
    EXPECT_TRUE(std::count(plan.begin(), plan.end(), HqCell{94, 92, true}));
    EXPECT_TRUE(hq_interior::GroundPlan(9706).empty());
    EXPECT_EQ(hq_interior::GroundPlan(9612), hq_interior::GroundPlan(9608));
    const std::pair<int32_t, int32_t> limits[] = {{9606, 149}, {9607, 153}, {9612, 151}, {9613, 152}, {9611, 147}, {9706, -1}};
    for (auto [map, limit] : limits) EXPECT_EQ(hq_interior::ColumnLimit(map), limit) << map;
    const auto gates = hq_interior::GatePassages(9606);
    EXPECT_EQ(gates.back(), (HqCell{69, 101, true}));

    // The cells lie two rows above the given one, 70 - 2 = 68. Kind 78 covers four columns, from
    // 40 down to 37, kind 76 only column 40, and kind 77 none. The vectors are compared whole, so
    // the order counts too.
    EXPECT_EQ(hq_interior::GateCells(78, 40, 70),
              (std::vector<HqCell>{{40, 68, false}, {39, 68, false}, {38, 68, false}, {37, 68, false}}));
    EXPECT_EQ(hq_interior::GateCells(76, 40, 70), (std::vector<HqCell>{{40, 68, false}}));
    EXPECT_TRUE(hq_interior::GateCells(77, 40, 70).empty());
}

TEST(HeadquartersFloors, FixedPiecesByMapAndLayout) {
    // The second argument is true for an even layout. It adds the eight pieces of kind 42 ahead of
    // the beast, kind 94, which stays last and is all that remains when the argument is false.
    const auto court = hq_interior::FixedPieces(9602, true);
    EXPECT_EQ(std::count_if(court.begin(), court.end(), [](const HqFixedPiece& p) { return p.kind == 42; }), 8);
    EXPECT_EQ(court.back(), (HqFixedPiece{94, 32, 64}));
    const auto hallLayout = hq_interior::FixedPieces(9602, false);  // an odd layout carries no banners
    EXPECT_EQ(hallLayout, (std::vector<HqFixedPiece>{{94, 32, 64}}));
    // Maps 9611 and 9610 have equally many pieces, and the first stands on the same cell in both,
    // but its kind differs: 160 against 96.
    const auto p11 = hq_interior::FixedPieces(9611, false), p10 = hq_interior::FixedPieces(9610, false);
    ASSERT_EQ(p11.size(), p10.size());
    EXPECT_EQ(p11[0], (HqFixedPiece{160, 83, 101}));
    EXPECT_EQ(p10[0], (HqFixedPiece{96, 83, 101}));
    EXPECT_EQ(hq_interior::FixedPieces(9612, false)[3], (HqFixedPiece{135, 161, 128}));
    EXPECT_TRUE(hq_interior::FixedPieces(9706, true).empty());
}

}  // namespace house_interior_floors_test
