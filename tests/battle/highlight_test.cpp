// The range highlight: the move, leap, attack and area marks around the own fighter as small pictures of
// the field, the square cut at the field's edge, the lock, an action under way, the zone battles' object
// marks and the formation-cell check.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/global.h"
#include "battle/cell_grid.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "zone_layout.h"

namespace {

struct HighlightBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->highestCell = 12;
        for (auto& d : fight->deployment) d.usable = 1;
        Human& own = fight->fighters[0];
        own.present = own.inUse = 1;
        own.row = own.column = 6;
        own.camp = 1;
        own.atRest = 1;
        own.moveRange = 2;
        own.attackReach = 2;
        own.leapReach = 3;
        // What the move fill would leave: the step distance from the own cell.
        for (int32_t r = 0; r <= 12; ++r)
            for (int32_t c = 0; c <= 12; ++c) fight->Cell(r, c).moveStep = static_cast<uint16_t>(BattleCellDistance(r, c, 6, 6));
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
    }
    void Fill(uint8_t move, uint8_t attack, uint8_t area) {
        for (int32_t r = 0; r <= 12; ++r)
            for (int32_t c = 0; c <= 12; ++c) {
                BattleCell& cell = fight->Cell(r, c);
                cell.moveMark = move;
                cell.targetMark = attack;
                cell.areaMark = area;
            }
    }
    // Rows and columns 2..10: move 1 + attack 2 + area 4 as a digit, '.' for none.
    std::string Marks() {
        std::string s;
        for (int32_t r = 2; r <= 10; ++r) {
            for (int32_t c = 2; c <= 10; ++c) {
                const BattleCell& cell = fight->Cell(r, c);
                const int v = (cell.moveMark ? 1 : 0) + (cell.targetMark ? 2 : 0) + (cell.areaMark ? 4 : 0);
                s += v ? static_cast<char>('0' + v) : '.';
            }
            s += '\n';
        }
        return s;
    }
};

std::string HlLines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) (s += l) += '\n';
    return s;
}

TEST_F(HighlightBench, MarksByKindAndCommand) {
    struct Case {
        const char* name;
        uint8_t command;
        std::function<void(TKesh_Fight&)> setUp;
        std::vector<int32_t> kinds;
        std::string picture;
    };
    const auto none = [](TKesh_Fight&) {};
    const Case cases[] = {
        {"move: within the move range, on walkable ground, not weighed down by the own camp", 1,
         [](TKesh_Fight& f) {
             f.Occupancy(5, 6)[1] = 5;   // an own unit
             f.Occupancy(7, 6)[2] = 99;  // an enemy does not stop the mark
             f.Cell(6, 8).objectKind = 2;
         },
         {1},
         HlLines({".........", ".........", "....1....", "...1.1...", "..1111...", "...111...", "....1....",
                ".........", "........."})},
        {"under another command the move marks of the square go; those outside stay", 2,
         [this](TKesh_Fight&) { Fill(1, 0, 0); }, {1},
         HlLines({"111111111", "111111111", "11.....11", "11.....11", "11.....11", "11.....11", "11.....11",
                "111111111", "111111111"})},
        {"mode 6 shows no move range", 1, [](TKesh_Fight& f) { f.battleKind = 6; }, {1},
         HlLines({".........", ".........", ".........", ".........", ".........", ".........", ".........",
                ".........", "........."})},
        {"leap: within the leap reach, on cells the move range can climb", 18,
         [](TKesh_Fight& f) { f.Deploy(6, 9)->moveCost = 5; }, {8},
         HlLines({".........", "....1....", "...111...", "..11111..", ".111111..", "..11111..", "...111...",
                "....1....", "........."})},
        {"ordinary attack: the 3 x 3 square", 2, none, {2},
         HlLines({".........", ".........", ".........", "...222...", "...222...", "...222...", ".........",
                ".........", "........."})},
        {"a cell out of the second reach is not aimed at", 4, [](TKesh_Fight& f) { f.Cell(6, 8).reachStep = 100; },
         {2},
         HlLines({".........", ".........", "....2....", "...222...", "..2222...", "...222...", "....2....",
                ".........", "........."})},
        {"kinds 2 then 5: the area around the hover cell, within the attack marks", 3,
         [](TKesh_Fight& f) {
             f.fighters[0].areaShape = 8;
             f.fighters[0].areaSize = 1;
             f.hoverRow = 6;
             f.hoverColumn = 8;
         },
         {2, 5},
         HlLines({".........", ".........", "....2....", "...226...", "..22266..", "...226...", "....2....",
                ".........", "........."})},
        {"kind 3: all three marks in one walk, so cells before the hover cell get no area", 3,
         [this](TKesh_Fight& f) {
             Fill(1, 0, 0);
             f.fighters[0].areaShape = 8;
             f.fighters[0].areaSize = 1;
             f.hoverRow = 6;
             f.hoverColumn = 8;
         },
         {3},
         HlLines({"111111111", "111111111", "11..2..11", "11.222.11", "112222611", "11.226.11", "11..2..11",
                "111111111", "111111111"})},
        {"the highlight lock: no marks", 3,
         [](TKesh_Fight& f) {
             f.highlightLock = 1;
             f.hoverRow = f.hoverColumn = 6;
         },
         {2, 5},
         HlLines({".........", ".........", ".........", ".........", ".........", ".........", ".........",
                ".........", "........."})},
        {"an action under way keeps the attack marks; the area marks of the square still go", 2,
         [this](TKesh_Fight& f) {
             Fill(0, 1, 1);
             f.fighters[0].actionState = 1;
         },
         {2, 5},
         HlLines({"666666666", "666666666", "662222266", "662222266", "662222266", "662222266", "662222266",
                "666666666", "666666666"})},
    };
    for (const Case& c : cases) {
        // Each case on a fresh battle state.
        TearDown();
        SetUp();
        fight->selectedCommand = c.command;
        c.setUp(*fight);
        for (int32_t kind : c.kinds) BattleHighlightRange(*fight, kind, 0);
        EXPECT_EQ(Marks(), c.picture) << c.name << "\n" << Marks();
    }
}

TEST_F(HighlightBench, TheSquareIsCutAtTheFieldsEdgeAndRefreshesScreenPositions) {
    Human& own = fight->fighters[0];
    own.row = own.column = 11;
    fight->viewX = 100;
    fight->viewY = -50;
    for (auto [r, c] : {std::pair{12, 12}, {13, 13}, {1, 1}, {0, 0}, {1, 12}}) {
        BattleCell& cell = fight->Cell(r, c);
        cell.baseX = 7;
        cell.baseY = 9;
        cell.screenX = cell.screenY = -1;
    }
    fight->Deploy(1, 12)->usable = 0;  // a cell the battlefield lacks
    BattleHighlightRange(*fight, 6, 0);  // any other kind: radius 10, no marks
    const auto screen = [this](int32_t r, int32_t c) {
        return std::pair{fight->Cell(r, c).screenX, fight->Cell(r, c).screenY};
    };
    EXPECT_EQ(screen(12, 12), (std::pair{107, -41}));
    EXPECT_EQ(screen(1, 1), (std::pair{107, -41}));
    EXPECT_EQ(screen(13, 13), (std::pair{-1, -1}));  // beyond the last cell index
    EXPECT_EQ(screen(0, 0), (std::pair{-1, -1}));    // beyond the radius
    EXPECT_EQ(screen(1, 12), (std::pair{-1, -1}));   // not on the battlefield
    // Kind 8 leaves the screen positions alone.
    fight->viewX = 0;
    own.row = own.column = 12;
    BattleHighlightRange(*fight, 8, 0);
    EXPECT_EQ(screen(12, 12), (std::pair{107, -41}));
    EXPECT_THROW(BattleHighlightRange(*fight, 2, 250), RangeError);
}

TEST_F(HighlightBench, ZoneBattlesMarkTheirObjectsAndAreaTargets) {
    using Object = TKesh_Fight::FieldObject;
    fight->fieldObjects = {Object{1, 46500, 6, 7, 0, 2}, Object{1, 46500, 6, 5, 0, 1}, Object{1, 46500, 2, 2, 0, 2}};
    fight->fieldObjects[2].attackable = 1;
    fight->fieldObjects[2].inArea = 1;
    fight->battleKind = 15;
    fight->selectedCommand = 2;
    fight->hoverRow = 6;
    fight->hoverColumn = 7;
    const auto marks = [this] {
        std::string s;
        for (const Object& o : fight->fieldObjects) s += {char('0' + o.attackable), char('0' + o.inArea), ' '};
        return s;
    };
    BattleHighlightRange(*fight, 2, 0);
    BattleHighlightRange(*fight, 5, 0);
    // The other camp's object on an aimed cell is attackable and, on the hover cell, inside the area; the
    // own camp's is not; the area marks of every object went first, even out of the square.
    EXPECT_EQ(marks(), "11 00 10 ");
    // With an action under way nothing may be aimed at any more.
    fight->fighters[0].actionState = 1;
    BattleHighlightRange(*fight, 2, 0);
    EXPECT_EQ(marks(), "00 00 00 ");
    EXPECT_EQ(fight->areaTarget, 0);

    // Modes 11, 13, 15 (and 12 on maps 9601..9603): an area mark on a zone record's cell is an area target.
    fight->fighters[0].actionState = 0;
    fight->battleKind = fight->setup.mode = 11;
    zonelayout::Layout pieces;
    pieces.Place(1000, 1, 6, 8, 1, 2);  // the cells (6, 7) and (6, 8)
    pieces.SetUp();
    for (auto [mode, map, target] : {std::tuple{11, 0, 1}, {12, 9602, 1}, {12, 9604, 0}, {5, 0, 0}}) {
        fight->battleKind = static_cast<uint8_t>(mode);
        fight->setup.map = map;
        fight->areaTarget = 0;
        BattleHighlightRange(*fight, 2, 0);
        BattleHighlightRange(*fight, 5, 0);
        EXPECT_EQ(fight->areaTarget, target) << mode << "/" << map;
    }
}

TEST_F(HighlightBench, KindZeroTakesTheHoverCellFromThePointer) {
    fight->fieldWidth = 2000;
    fight->fieldHeight = 1000;
    fight->viewX = -300;
    fight->viewY = 40;
    fight->highestCell = 40;
    // The left and top edges of the 96 x 32 box around the cell's diamond.
    const auto left = [this](int32_t r, int32_t c) { return fight->viewX + fight->fieldWidth / 2 - 96 + 48 * (c - r); };
    const auto top = [this](int32_t r, int32_t c) { return fight->viewY - fight->fieldHeight / 2 + 16 * (r + c); };
    fight->hoverRow = 3;
    fight->hoverColumn = 4;
    for (auto [r, c] : {std::pair{9, 11}, {0, 0}, {20, 3}, {5, 30}}) {
        // The centre, and points just inside the diamond's four corners.
        for (auto [dx, dy] : {std::pair{48, 16}, {3, 16}, {93, 16}, {48, 2}, {48, 30}}) {
            fight->pointerX = left(r, c) + dx;
            fight->pointerY = top(r, c) + dy;
            EXPECT_EQ(BattleHighlightRange(*fight, 0, 0), c) << r << "," << c << " +" << dx << "," << dy;
            EXPECT_EQ(fight->hoverRow, r) << r << "," << c << " +" << dx << "," << dy;
        }
    }
    // The box's corner belongs to the neighbour whose diamond holds it.
    fight->pointerX = left(9, 11) + 2;
    fight->pointerY = top(9, 11) + 2;
    BattleHighlightRange(*fight, 0, 0);
    EXPECT_EQ(std::pair(fight->hoverRow, fight->hoverColumn), (std::pair<uint8_t, uint8_t>{9, 10}));
    EXPECT_EQ(std::pair(fight->previousHoverRow, fight->previousHoverColumn), (std::pair{5, 30}));
    // Far left of and above the field: row and column 0, never negative.
    fight->pointerX = -100000;
    fight->pointerY = -100000;
    EXPECT_EQ(BattleHighlightRange(*fight, 0, 0), 0);
    EXPECT_EQ(fight->hoverRow, 0);
    // Right of and below the field: the field's last row and column, never past the grid.
    fight->pointerX = 100000;
    fight->pointerY = 100000;
    EXPECT_EQ(BattleHighlightRange(*fight, 0, 0), 40);
    EXPECT_EQ(fight->hoverRow, 40);
    const auto [r, c] = TKesh::ScreenToCell(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN);
    EXPECT_TRUE(r >= 0 && r <= 250 && c >= 0 && c <= 250);
    EXPECT_EQ(TKesh::CellCentre(9, 11, -300, 40, 2000, 1000), (std::pair{left(9, 11) + 48, top(9, 11) + 16}));
}

TEST_F(HighlightBench, FormationCellsFewerThanTheFormationNeedsBlockIt) {
    Human& own = fight->fighters[0];
    own.formationId = 101901;  // needs 3
    const auto mark = [this](int32_t r, int32_t c, uint8_t camp) {
        fight->Cell(r, c).formationMark = 1;
        fight->Cell(r, c).formationCamp = camp;
    };
    mark(1, 1, 1);
    mark(12, 12, 1);
    mark(5, 5, 2);
    mark(13, 13, 1);  // beyond the last cell index
    BattleCheckFormationCells(*fight);
    EXPECT_EQ(fight->formationBlocked, 1);
    fight->formationBlocked = 0;
    mark(0, 12, 1);
    BattleCheckFormationCells(*fight);
    EXPECT_EQ(fight->formationBlocked, 0);
    // On maps 9601..9603 outside the zone modes no cell counts.
    fight->setup.map = 9601;
    BattleCheckFormationCells(*fight);
    EXPECT_EQ(fight->formationBlocked, 1);
    fight->formationBlocked = 0;
    fight->battleKind = 15;
    BattleCheckFormationCells(*fight);
    EXPECT_EQ(fight->formationBlocked, 0);
    // Without a formation nothing is blocked.
    own.formationId = 0;
    fight->setup.map = 9601;
    fight->battleKind = 1;
    BattleCheckFormationCells(*fight);
    EXPECT_EQ(fight->formationBlocked, 0);
}

}  // namespace
