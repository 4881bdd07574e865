// Movement on the battlefield: the ring fills of the move and reach steps, the straight-line test, the
// paths of moves and their walk, landing and neighbour cells, the line cells and the scattered field
// objects of the open field.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "zone_layout.h"

namespace {

// A 41 x 41 battlefield of plain ground laid out on the screen as the set-up lays it out; camp 1 fills.
struct MoveField : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    std::vector<uint8_t> table = std::vector<uint8_t>(65536, 0);
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->fieldWidth = 96 * 41;
        fight->fieldHeight = 16 * 40;
        fight->LayOutCells();
        fight->highestCamp = 3;
        for (int32_t r = 0; r <= 40; ++r)
            for (int32_t c = 0; c <= 40; ++c) *fight->Deploy(r, c) = {1, 0, 0, 1};
        fight->randomTable = &table;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
    }
    uint16_t Step(int32_t r, int32_t c) { return fight->Cell(r, c).moveStep; }
    uint16_t Reach(int32_t r, int32_t c) { return fight->Cell(r, c).reachStep; }
    void Block(int32_t r, int32_t c) { fight->Deploy(r, c)->usable = 0; }
    // The path as (row, column) pairs, entry 0 first.
    std::vector<std::pair<int, int>> Path(const Human& h) {
        std::vector<std::pair<int, int>> out;
        for (int32_t k = 0; k < h.pathLength; ++k) out.emplace_back(h.path[k].row, h.path[k].column);
        return out;
    }
    // A path under way from the move's target, as the first call leaves it before choosing a direction.
    Human& Walker(int32_t row, int32_t column) {
        Human& u = fight->units[4];
        u.pathLength = 1;
        u.path = {};
        u.path[0] = {static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
        u.pathPosition = 0;
        return u;
    }
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(MoveField, RingFillOnPlainGroundIsTheCityBlockDistanceWithinThirteen) {
    for (auto& cell : fight->cells) cell.moveStep = 7;  // an earlier fill
    for (const auto& [a, b] : {std::pair{20, 20}, std::pair{1, 0}, std::pair{40, 39}}) {
        BattleMarkMoveRange(*fight, a, b, 1, 0, 5);  // the given range counts only in mode 19
        for (int32_t r = 0; r <= 40; ++r)
            for (int32_t c = 0; c <= 40; ++c) {
                const int32_t d = BattleCellDistance(r, c, a, b);
                const bool inSquare = std::abs(r - a) <= 13 && std::abs(c - b) <= 13;
                const uint16_t want = !inSquare ? 7 : d == 0 || d > 13 ? 99 : d;
                ASSERT_EQ(Step(r, c), want) << "centre " << a << "," << b << " cell " << r << "," << c;
            }
        for (auto& cell : fight->cells) cell.moveStep = 7;
    }
}

TEST_F(MoveField, RingFillRangeComesFromTheModeOrTheLightnessClass) {
    fight->battleKind = 19;
    BattleMarkMoveRange(*fight, 20, 20, 1, 0, 3);
    EXPECT_EQ(Step(20, 23), 3);
    EXPECT_EQ(Step(20, 24), 0);  // outside the square of 3
    // The lightness leap: every usable cell of its reach costs one step, walls or not.
    fight->fighters[0].leapReach = 4;
    Block(20, 21);
    Block(21, 20);
    fight->Deploy(19, 20)->moveCost = 2;
    BattleMarkMoveRange(*fight, 20, 20, 1, 1, 30);
    EXPECT_EQ(Step(19, 20), 1);
    EXPECT_EQ(Step(20, 22), 1);
    EXPECT_EQ(Step(24, 20), 1);
    EXPECT_EQ(Step(20, 21), 99);  // a wall keeps the first pass's value
    EXPECT_EQ(Step(22, 23), 99);  // beyond the reach of 4
}

TEST_F(MoveField, RingFillAddsCostsAndOtherCampsOccupancyToTheCellsItReaches) {
    fight->Deploy(20, 22)->moveCost = 2;  // rough ground
    fight->AddFootprint(22, 20, 0, 2, 1);  // a camp-2 unit: 99 on its cell, 1 on each neighbour
    fight->AddFootprint(18, 20, 0, 1, 1);  // an own-camp unit weighs nothing for camp 1
    fight->AddFootprint(20, 21, 0, 2, 1);  // on a wall next to the centre
    Block(20, 21);
    fight->AddFootprint(33, 33, 0, 2, 1);  // far corner, beyond the reach but inside the square
    BattleMarkMoveRange(*fight, 20, 20, 1, 0, 0);
    // Only routes that move away from the centre at every step count: behind the wall is out of reach.
    EXPECT_EQ(Step(20, 22), 99 + 2 + 1);  // 99, its cost and the weight of the unit on the wall next to it
    EXPECT_EQ(Step(20, 23), 100);
    EXPECT_EQ(Step(21, 20), 1 + 1);       // next to the camp-2 unit
    EXPECT_EQ(Step(22, 20), 3 + 99);      // the unit's own cell is out of reach
    EXPECT_EQ(Step(23, 20), 101);         // and so is the cell straight behind it
    EXPECT_EQ(Step(23, 21), 7);           // beside it: 21,21 (3 + 1) -> 22,21 (5 + 1) -> 7
    EXPECT_EQ(Step(17, 20), 3);           // past the own unit at no extra cost
    // Cells the fill does not reach keep the first pass's 99 without any weight added.
    EXPECT_EQ(Step(20, 21), 99);
    EXPECT_EQ(Step(33, 33), 99);
    EXPECT_EQ(Step(32, 33), 99);
}

TEST_F(MoveField, LineTestFindsTheFirstBlockingCellButNotTheEnds) {
    int32_t br = -1, bc = -1;
    BattleMarkMoveRange(*fight, 10, 10, 1, 0, 0);
    // The start cell (99 after the fill) and the target's own step do not block.
    fight->Cell(10, 16).moveStep = 200;
    EXPECT_TRUE(BattleIsLineClear(*fight, 10, 16, 10, 10, 2, br, bc));
    // A wall across the line.
    for (int32_t r = 7; r <= 13; ++r) fight->Cell(r, 13).moveStep = 99;
    EXPECT_FALSE(BattleIsLineClear(*fight, 10, 16, 10, 10, 2, br, bc));
    EXPECT_EQ(bc, 13);
    EXPECT_EQ(fight->blockingRow, br);
    EXPECT_EQ(fight->blockingColumn, bc);
    // Leftward and upward lines are probed as well as rightward ones.
    EXPECT_FALSE(BattleIsLineClear(*fight, 10, 10, 10, 16, 2, br, bc));
    EXPECT_EQ(bc, 13);
}

TEST_F(MoveField, ClearMoveIsTheTargetTwiceThenTheStart) {
    Human& u = fight->units[4];
    u.pathPosition = 5;
    BattleMarkMoveRange(*fight, 10, 10, 1, 0, 0);
    BattleMoveUnitToward(*fight, 0, 12, 14, 10, 10, 2, 4);
    EXPECT_EQ(Path(u), (Cells{{12, 14}, {12, 14}, {10, 10}}));
    EXPECT_EQ(u.pathPosition, 2);
}

TEST_F(MoveField, BlockedMoveGoesRoundToTheBlockingCell) {
    Human& u = fight->units[4];
    u.camp = 1;
    u.moveRange = 13;
    for (int32_t r = 5; r <= 15; ++r) Block(r, 13);
    BattleMarkMoveRange(*fight, 10, 10, 1, 0, 0);
    BattleMoveUnitToward(*fight, 0, 10, 16, 10, 10, 2, 4);
    const Cells path = Path(u);
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.back(), std::make_pair(int(fight->blockingRow), int(fight->blockingColumn)));
    EXPECT_EQ(path.back().second, 13);
    EXPECT_EQ(u.pathPosition, path.size() - 1);
    // Every leg runs along a row or a column and only over cells a walk may use.
    for (size_t k = 1; k + 1 < path.size(); ++k)
        EXPECT_TRUE(path[k].first == path[k - 1].first || path[k].second == path[k - 1].second) << k;
}

TEST_F(MoveField, PathKeepsItsDirectionUntilItMustTurn) {
    BattleMarkMoveRange(*fight, 15, 15, 1, 0, 0);
    // Came in going row + 1: rows first although column + 1 is as cheap.
    Human& u = Walker(10, 10);
    BattleMoveUnitToward(*fight, 3, 10, 10, 15, 15, 2, 4);
    EXPECT_EQ(Path(u), (Cells{{10, 10}, {15, 10}, {15, 15}}));
    EXPECT_EQ(u.pathPosition, 2);
    // Came in going column + 1: columns first, the turn recorded, the last straight leg not.
    Walker(10, 10);
    BattleMoveUnitToward(*fight, 1, 10, 10, 15, 15, 2, 4);
    EXPECT_EQ(Path(u), (Cells{{10, 10}, {10, 15}, {15, 15}}));
}

TEST_F(MoveField, ArrivalNextToTheStartRecordsOnlyARealTurn) {
    struct Case {
        uint8_t direction;
        int dr, dc;  // the start relative to the current cell (20, 20)
        Cells path;
    };
    const Case cases[] = {
        {0, 0, 1, {{20, 20}, {20, 20}, {20, 21}}},  // the first call: arrival 5 at once
        {1, 0, 1, {{5, 5}, {20, 21}}},            // straight on into the start
        {1, 1, 0, {{5, 5}, {20, 20}, {21, 20}}},  // a turn onto the start
        {2, 0, -1, {{5, 5}, {20, 19}}},
        {3, 1, 0, {{5, 5}, {21, 20}}},
        {4, -1, 0, {{5, 5}, {19, 20}}},
        {4, 0, 1, {{5, 5}, {20, 20}, {20, 21}}},
        // Coming in going column - 1 the start one row up is not looked for; the walk stops short.
        {2, -1, 0, {{5, 5}, {20, 20}}},
    };
    for (const Case& c : cases) {
        BattleMarkMoveRange(*fight, 20 + c.dr, 20 + c.dc, 1, 0, 0);
        Human& u = Walker(5, 5);
        u.pathPosition = 6;
        BattleMoveUnitToward(*fight, c.direction, 20, 20, 20 + c.dr, 20 + c.dc, 2, 4);
        EXPECT_EQ(Path(u), c.path) << int(c.direction) << " " << c.dr << "," << c.dc;
        EXPECT_EQ(u.pathPosition, c.path.size() - 1) << int(c.direction) << " " << c.dr << "," << c.dc;
    }
}

TEST_F(MoveField, PathCutAtSevenEntriesIsWalkedFromItsLastEntry) {
    // A staircase: only its cells are usable, so every step of the path turns.
    for (int32_t r = 0; r <= 40; ++r)
        for (int32_t c = 0; c <= 40; ++c) Block(r, c);
    for (int32_t k = 0; k < 6; ++k) {
        fight->Deploy(10 + k, 10 + k)->usable = 1;
        fight->Deploy(10 + k, 11 + k)->usable = 1;
    }
    BattleMarkMoveRange(*fight, 15, 16, 1, 0, 0);
    Human& u = Walker(10, 10);
    u.pathPosition = 1;  // left from an earlier move
    BattleMoveUnitToward(*fight, 1, 10, 10, 15, 16, 2, 4);
    EXPECT_EQ(u.pathLength, 7);
    EXPECT_EQ(Path(u).back(), std::make_pair(13, 13));
    EXPECT_EQ(u.pathPosition, 6);
    // The walk heads for that entry first.
    u.row = 15;
    u.column = 16;
    BattleFollowPath(*fight, 2, 4);
    EXPECT_EQ(u.pathPosition, 6);
    EXPECT_EQ(u.waypointX, fight->Cell(13, 13).screenX - 81);
    EXPECT_EQ(u.waypointY, fight->Cell(13, 13).screenY - 91);
}

TEST_F(MoveField, WalkStepsDownThePathAsEachWaypointIsReached) {
    Human& u = fight->units[7];
    u.row = 3;
    u.column = 4;
    u.facing = 2;
    u.pathLength = 3;
    u.path[0] = {10, 10};
    u.path[1] = {10, 10};
    u.path[2] = {4, 10};  // column 4, row 10
    u.pathPosition = 2;
    const BattleCell& start = fight->Cell(10, 4);
    u.screenX = start.screenX - 81 + 20;  // still on the way
    u.screenY = start.screenY - 91;
    u.targetX = 1234;  // the move's end point, which the arrival is measured against
    u.targetY = 567;
    BattleFollowPath(*fight, 2, 7);
    EXPECT_EQ(u.pathPosition, 2);
    EXPECT_EQ(u.waypointX, start.screenX - 81);
    EXPECT_EQ(u.waypointY, start.screenY - 91);
    EXPECT_EQ(u.targetX, 1234);
    EXPECT_EQ(u.targetY, 567);
    u.screenX -= 15;  // within 10 pixels: on to the next entry, facing it (down-right on the screen)
    BattleFollowPath(*fight, 2, 7);
    EXPECT_EQ(u.pathPosition, 1);
    EXPECT_EQ(u.facing, 5);
    // An entry of (0, 0), or one beyond the path, ends the walk on the record's own cell.
    for (const uint8_t position : {uint8_t{1}, uint8_t{200}}) {
        u.path[1] = {0, 0};
        u.pathPosition = position;
        BattleFollowPath(*fight, 2, 7);
        EXPECT_EQ(u.pathPosition, 0);
        EXPECT_EQ(u.path[0].column, 4);
        EXPECT_EQ(u.path[0].row, 3);
        EXPECT_EQ(u.waypointY, fight->Cell(3, 4).screenY - 91);
    }
    BattleFollowPath(*fight, 9, 7);  // no such table
    BattleFollowPath(*fight, 1, 250);
}

TEST_F(MoveField, LandingCellIsTheLastCheapestCellWithReachableNeighbours) {
    Human& u = fight->units[2];
    u.row = 20;
    u.column = 20;
    u.moveRange = 2;
    for (auto& cell : fight->cells) cell.moveStep = 50;
    fight->Cell(19, 19).moveStep = 4;
    fight->Cell(21, 21).moveStep = 4;
    EXPECT_EQ(BattleFindLandingCell(*fight, 2), std::make_pair(21, 21));
    fight->Cell(22, 22).moveStep = 99;  // a neighbour out of reach disqualifies
    EXPECT_EQ(BattleFindLandingCell(*fight, 2), std::make_pair(19, 19));
    for (auto& cell : fight->cells) cell.moveStep = 99;
    EXPECT_EQ(BattleFindLandingCell(*fight, 2), std::make_pair(0, 0));
    EXPECT_EQ(BattleFindLandingCell(*fight, 250), std::make_pair(0, 0));
    // On the top row the border cells above are not asked.
    for (auto& cell : fight->cells) cell.moveStep = 50;
    fight->Cell(-1, 5).moveStep = 99;
    fight->Cell(0, 5).moveStep = 2;
    u.row = 0;
    u.column = 5;
    u.moveRange = 1;
    EXPECT_EQ(BattleFindLandingCell(*fight, 2), std::make_pair(0, 5));
}

TEST_F(MoveField, NeighbourCellFallsBackToTheOppositeAndStaysOnTheField) {
    Block(9, 10);
    Block(1, 1);
    Block(40, 1);
    struct Case {
        uint8_t direction;
        int row, column, wantRow, wantColumn;
    };
    const Case cases[] = {
        {0, 10, 10, 11, 11}, {1, 10, 10, 10, 11}, {2, 10, 10, 9, 11}, {5, 10, 10, 10, 9},
        {3, 10, 10, 11, 10},  // the upper neighbour is a wall: the lower one
        {0, 0, 0, 0, 0},      // (1, 1) is a wall and (-1, -1) lies off the field
        {4, 0, 5, 0, 4},      // (-1, 4) is taken as (0, 4)
        {7, 40, 0, 39, 0},    // (41, 0) beyond the highest index
        {6, 39, 2, 38, 3},    // (40, 1) a wall
        {8, 10, 10, 0, 0},    // no such direction
    };
    for (const Case& c : cases) {
        int32_t r = c.row, col = c.column;
        BattleNeighbourCell(*fight, c.direction, r, col);
        EXPECT_EQ(std::make_pair(r, col), std::make_pair(c.wantRow, c.wantColumn)) << int(c.direction) << " " << c.row << "," << c.column;
        r = c.row, col = c.column;
        BattleNeighbourCell(c.direction, r, col);  // the running battle's form
        EXPECT_EQ(std::make_pair(r, col), std::make_pair(c.wantRow, c.wantColumn));
    }
}

TEST_F(MoveField, PlainReachIsTheDistanceAndLeavesWallsAlone) {
    Block(20, 22);
    fight->Cell(20, 22).reachStep = 7;
    fight->Deploy(20, 21)->moveCost = 30;  // costs do not count in the plain reach
    BattleMarkPlainReach(*fight, 20, 20, 1, 3, 0);
    EXPECT_EQ(Reach(20, 20), 99);
    EXPECT_EQ(Reach(20, 21), 1);
    EXPECT_EQ(Reach(22, 21), 3);
    EXPECT_EQ(Reach(20, 22), 7);
    EXPECT_EQ(Reach(20, 23), 99 + 1);  // only reachable through the wall
    EXPECT_EQ(Reach(23, 23), 99);      // beyond 3
}

TEST_F(MoveField, ReachCountsCostsDoublesForKindThreeAndStopsAtOwnPieces) {
    fight->Deploy(20, 21)->moveCost = 2;
    BattleMarkReach(*fight, 20, 20, 1, 4, 0);
    EXPECT_EQ(Reach(20, 21), 2);
    EXPECT_EQ(Reach(20, 22), 3);
    EXPECT_EQ(Reach(23, 22), 99);
    // Up and left of the centre the diagonal step counts; down and right it does not.
    EXPECT_EQ(Reach(18, 18), 3);
    EXPECT_EQ(Reach(22, 22), 4);
    BattleMarkReach(*fight, 20, 20, 1, 3, 3);
    EXPECT_EQ(Reach(20, 26), 7);
    // Zone battles: a standing piece of the own camp next to the centre.
    fight->battleKind = fight->setup.mode = 11;
    zonelayout::Layout pieces{2};     // their cells cost 2, as (20, 21) above
    pieces.Place(1000, 1, 20, 21);  // the headquarters' pieces are of camp 1
    pieces.Place(46005, 2, 19, 20);  // a trigger piece does not stand in the way
    pieces.SetUp();
    BattleMarkReach(*fight, 20, 20, 1, 3, 0);
    EXPECT_EQ(Reach(20, 21), 100);
    EXPECT_GE(Reach(20, 22), 99);
    EXPECT_EQ(Reach(19, 20), 2);
    BattleMarkReach(*fight, 20, 20, 2, 3, 0);
    EXPECT_EQ(Reach(20, 21), 2);
}

TEST_F(MoveField, OpenLineCellsByMode) {
    struct Case {
        uint8_t mode, orientation;
        int32_t mapKind, row, column;
        bool open;
    };
    const Case cases[] = {
        {1, 0, 0, 5, 5, true},    {2, 0, 0, 5, 5, false},  {17, 0, 0, 5, 5, true},  {27, 0, 0, 5, 5, true},
        {28, 0, 0, 5, 5, false},  {32, 0, 0, 5, 5, true},  {33, 0, 0, 5, 5, false}, {4, 0, 3, 5, 5, true},
        {4, 0, 0, 5, 17, true},   {4, 0, 0, 17, 5, false}, {9, 1, 3, 31, 5, true},  {9, 1, 0, 5, 31, false},
        {11, 0, 0, 93, 200, true}, {11, 0, 0, 92, 5, false}, {15, 1, 0, 20, 0, true}, {200, 0, 0, 20, 17, false},
    };
    for (const Case& c : cases) {
        fight->battleKind = c.mode;
        fight->orientation = c.orientation;
        fight->mapKind = c.mapKind;
        EXPECT_EQ(BattleIsOpenLineCell(*fight, c.row, c.column), c.open) << int(c.mode) << " " << c.row << "," << c.column;
    }
}

// (row, column, kind, variant) of every placed object, in row order.
using Objects = std::vector<std::tuple<int, int, int, int>>;

struct ScatterField : MoveField {
    Objects Placed() {
        Objects out;
        for (int32_t r = 0; r <= fight->highestCell; ++r)
            for (int32_t c = 0; c <= fight->highestCell; ++c)
                if (const BattleCell& cell = fight->Cell(r, c); cell.objectKind)
                    out.emplace_back(r, c, cell.objectKind, cell.objectVariant);
        return out;
    }
    void Scatter(uint8_t orientation, int32_t mapKind) {
        for (auto& cell : fight->cells) cell.objectKind = cell.objectVariant = 0;
        fight->orientation = orientation;
        fight->mapKind = mapKind;
        BattleScatterFieldObjects(*fight);
    }
};

TEST_F(ScatterField, ObjectMapOfTheRandomTable) {
    for (int32_t r = 0; r < 256; ++r)
        for (int32_t c = 0; c < 256; ++c) table[static_cast<size_t>(r * 256 + c)] = static_cast<uint8_t>((31 * r + 17 * c) % 256);
    Scatter(0, 0);
    const Objects across = {{19, 24, 1, 0}, {19, 25, 3, 0}, {19, 26, 1, 0}, {19, 27, 3, 0}, {19, 28, 2, 0},
                            {20, 20, 1, 0}, {20, 21, 9, 0}, {20, 22, 1, 0}, {20, 23, 3, 0}, {20, 24, 1, 0},
                            {20, 25, 3, 0}, {21, 19, 9, 0}, {21, 20, 1, 0}, {21, 21, 3, 0}, {21, 22, 1, 0}};
    EXPECT_EQ(Placed(), across);
    EXPECT_EQ(fight->Deploy(19, 24)->moveCost, 2);
    EXPECT_EQ(fight->Deploy(19, 25)->moveCost, 99);
    EXPECT_EQ(fight->Deploy(20, 21)->moveCost, 99);
    EXPECT_EQ(fight->Deploy(19, 28)->moveCost, 99);
    // Map kind 2 keeps its larger objects to line 20 at even places.
    Scatter(0, 2);
    Objects kind2 = across;
    kind2.erase(kind2.begin() + 4);
    EXPECT_EQ(Placed(), kind2);
    Scatter(1, 0);
    EXPECT_EQ(Placed(), (Objects{{20, 20, 1, 0}, {20, 21, 9, 0}, {21, 20, 1, 0}, {21, 21, 3, 0}, {22, 19, 3, 0},
                                 {23, 28, 1, 0}, {25, 21, 1, 0}, {26, 19, 1, 0}, {26, 20, 3, 0}, {27, 19, 2, 0},
                                 {27, 20, 1, 0}}));
    Scatter(0, 3);
    EXPECT_TRUE(Placed().empty());
}

TEST_F(ScatterField, VariantsSpareCampAreasAndFarCellsCostNothing) {
    for (int32_t j = 0; j < 256; ++j) table[static_cast<size_t>(j * 257)] = static_cast<uint8_t>(j * j * j + 5 * j);
    const Objects expected = {{19, 19, 2, 2}, {19, 28, 1, 2}, {20, 20, 2, 0}, {21, 20, 1, 2},
                              {21, 21, 3, 0}, {22, 19, 3, 2}, {23, 28, 3, 2}, {25, 19, 3, 2},
                              {26, 19, 1, 2}, {26, 20, 1, 0}, {26, 21, 1, 2}, {27, 20, 3, 2}};
    Scatter(1, 0);
    EXPECT_EQ(Placed(), expected);
    // On the largest field the band's random indexes run past 255 and wrap; the map stays the same.
    fight->fieldHeight = 16 * 250;
    fight->fieldWidth = 96 * 251;
    fight->LayOutCells();
    for (int32_t r = 0; r <= 250; ++r)
        for (int32_t c = 0; c <= 250; ++c) fight->Deploy(r, c)->usable = 1;
    Scatter(1, 0);
    EXPECT_EQ(Placed(), expected);
    // A camp's deployment cell takes no object.
    fight->Deploy(26, 20)->campArea = 2;
    Scatter(1, 0);
    Objects spared = expected;
    spared.erase(spared.begin() + 9);
    EXPECT_EQ(Placed(), spared);
    BattlePlaceFieldObject(*fight, 0, 3, 5, 5);
    BattlePlaceFieldObject(*fight, 4, 3, 251, 5);
    EXPECT_EQ(fight->Cell(5, 5).objectKind, 0);
}

}  // namespace
