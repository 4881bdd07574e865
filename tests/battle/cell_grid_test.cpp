// The battlefield grid: footprints on the occupancy counters, a cell's summed occupancy, the on-screen
// bounds, the three marker lists, the fighter look-up and the two cell tests of the mode-15 attack.
#include <gtest/gtest.h>

#include <tuple>

#include "base/errors.h"
#include "base/global.h"
#include "battle/cell_grid.h"
#include "battle/kesh_fight.h"
#include "zone_layout.h"

namespace {

struct CellGridBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        for (auto& d : fight->deployment) d.usable = 1;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        TheBattleStateHooks() = BattleStateHooks{};
    }
    uint16_t At(int32_t row, int32_t column, uint8_t camp = 1) { return fight->Occupancy(row, column)[camp]; }
    // The camp's counters of rows and columns from..from+n-1, row by row.
    std::vector<uint16_t> Block(int32_t from, int32_t n, uint8_t camp = 1) {
        std::vector<uint16_t> out;
        for (int32_t r = from; r < from + n; ++r)
            for (int32_t c = from; c < from + n; ++c) out.push_back(At(r, c, camp));
        return out;
    }
};

TEST_F(CellGridBench, FootprintShapesCoverTheirCellsUpAndLeftAndComeOffAgain) {
    constexpr uint16_t X = 99;
    struct Case {
        uint8_t mode, shape;
        std::vector<uint16_t> block;  // rows and columns 7..11 around the participant's cell (10, 10)
    };
    const Case cases[] = {
        {1, 0, {0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  0, 0, 0, 1, 0,  0, 0, 1, X, 1,  0, 0, 0, 1, 0}},
        {1, 9, {0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  0, 0, 0, 1, 0,  0, 0, 1, X, 1,  0, 0, 0, 1, 0}},
        {1, 3, {0, 0, 0, 0, 0,  0, X, X, X, 0,  0, X, X, X, 0,  0, X, X, X, 0,  0, 0, 0, 0, 0}},
        {1, 4, {0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  0, 0, X, X, 0,  0, 0, X, X, 0,  0, 0, 0, 0, 0}},
        {15, 5, {0, 0, 0, 0, 0,  0, 0, X, X, 0,  0, 0, X, X, 0,  0, 0, X, X, 0,  0, 0, 0, 0, 0}},
        // Outside the zone battles shape 5 is one cell with its neighbours.
        {1, 5, {0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  0, 0, 0, 1, 0,  0, 0, 1, X, 1,  0, 0, 0, 1, 0}},
    };
    const std::vector<uint16_t> empty(25, 0);
    for (const Case& c : cases) {
        fight->battleKind = c.mode;
        fight->AddFootprint(10, 10, c.shape, 1, 0);
        EXPECT_EQ(Block(7, 5), c.block) << "shape " << int(c.shape) << " mode " << int(c.mode);
        EXPECT_EQ(Block(7, 5, 2), empty);  // only the given camp's counters
        fight->RemoveFootprint(10, 10, c.shape, 1, 0);
        EXPECT_EQ(Block(7, 5), empty) << "shape " << int(c.shape);
    }
    // Shape 5 also in the battles numbered 9601..9603, whatever their mode.
    fight->battleKind = 12;
    fight->setup.battleNumber = 9602;
    fight->AddFootprint(10, 10, 5, 1, 0);
    EXPECT_EQ(At(8, 9), X);
}

TEST_F(CellGridBench, FootprintsAtTheGridsEdgesSkipTheCellsBeyond) {
    for (auto [r, c] : {std::pair{0, 0}, std::pair{250, 250}, std::pair{0, 250}}) {
        fight->AddFootprint(r, c, 0, 1, 0);
        fight->AddFootprint(r, c, 3, 1, 0);
        fight->RemoveFootprint(r, c, 3, 1, 0);
        fight->RemoveFootprint(r, c, 0, 1, 0);
    }
    for (const BattleCell& cell : fight->cells) ASSERT_EQ(fight->cells.OccupancyOf(cell)[1], 0);
    // The border row -1 is never weighed.
    fight->AddFootprint(0, 5, 0, 1, 0);
    EXPECT_EQ(fight->Occupancy(-1, 5)[1], 0);
    EXPECT_EQ(At(1, 5), 1);
    // A participant standing beyond the largest index touches nothing and does not fault.
    fight->AddFootprint(255, 255, 3, 1, 1);
    EXPECT_EQ(At(250, 250), 0);
}

TEST_F(CellGridBench, CampAreasAreLeftAloneWithoutForceAndRemovalsNeedUsableCells) {
    fight->Deploy(5, 5)->campArea = 2;
    fight->AddFootprint(5, 5, 4, 1, 0);
    EXPECT_EQ(At(5, 5), 0);
    EXPECT_EQ(At(4, 4), 99);
    fight->AddFootprint(5, 5, 4, 1, 1);
    EXPECT_EQ(At(5, 5), 99);
    fight->RemoveFootprint(5, 5, 4, 1, 0);  // the camp area keeps its weight
    EXPECT_EQ(At(5, 5), 99);
    EXPECT_EQ(At(4, 4), 99);
    fight->RemoveFootprint(5, 5, 4, 1, 1);
    EXPECT_EQ(At(5, 5), 0);
    EXPECT_EQ(At(4, 4), 0);
    // Any force but 0 and 1 does nothing.
    fight->AddFootprint(20, 20, 0, 1, 2);
    EXPECT_EQ(At(20, 20), 0);
    // Adding ignores the usable flag, removing does not.
    fight->Deploy(30, 30)->usable = 0;
    fight->AddFootprint(30, 30, 0, 1, 0);
    fight->RemoveFootprint(30, 30, 0, 1, 0);
    EXPECT_EQ(At(30, 30), 99);
    EXPECT_EQ(At(29, 30), 0);
}

TEST_F(CellGridBench, CountersSaturateAndCamp255HasNone) {
    fight->Occupancy(7, 7)[3] = 65500;
    fight->AddFootprint(7, 7, 0, 3, 0);
    EXPECT_EQ(At(7, 7, 3), 65535);
    fight->Occupancy(8, 8)[3] = 50;
    fight->RemoveFootprint(8, 8, 0, 3, 0);
    EXPECT_EQ(At(8, 8, 3), 0);
    EXPECT_EQ(At(7, 8, 3), 0);  // a neighbour at 0 stays at 0
    fight->AddFootprint(9, 9, 0, 255, 1);
    fight->AddFootprint(9, 9, 0, 254, 1);
    EXPECT_EQ(At(9, 9, 254), 99);
}

TEST_F(CellGridBench, CellOccupancyChargesOnlyTheOtherCampsToTheMoveStep) {
    fight->NoteCampNumber(2);
    fight->NoteCampNumber(1);  // never lowers
    EXPECT_EQ(fight->highestCamp, 2);
    fight->AddFootprint(12, 12, 0, 1, 0);
    fight->AddFootprint(12, 12, 0, 2, 0);
    fight->AddFootprint(13, 12, 0, 2, 0);  // camp 2 leans 1 on (12, 12) too
    fight->Cell(12, 12).moveStep = 3;
    BattleAddCellOccupancy(*fight, 12, 12, 1);
    const BattleCell& cell = fight->Cell(12, 12);
    EXPECT_EQ(cell.totalOccupancy, 199);
    EXPECT_EQ(cell.othersOccupancy, 100);
    EXPECT_EQ(cell.moveStep, 103);
    // Camp 255 only sums; a camp above the highest one is not counted in the total.
    fight->AddFootprint(12, 12, 0, 7, 0);
    BattleAddCellOccupancy(*fight, 12, 12, 255);
    EXPECT_EQ(cell.totalOccupancy, 199);
    EXPECT_EQ(cell.moveStep, 103);
    // The sum is held at 65,535, and so is the move step.
    fight->Occupancy(12, 12)[0] = 65535;
    BattleAddCellOccupancy(*fight, 12, 12, 0);
    EXPECT_EQ(cell.totalOccupancy, 65535);
    EXPECT_EQ(cell.othersOccupancy, 199);
    fight->Cell(12, 12).moveStep = 65500;
    BattleAddCellOccupancy(*fight, 12, 12, 1);
    EXPECT_EQ(cell.othersOccupancy, 65535);
    EXPECT_EQ(cell.moveStep, 65535);
    BattleAddCellOccupancy(*fight, 251, 0, 1);  // outside: nothing
    EXPECT_EQ(BattleCellDistance(3, 10, 7, 2), 12);
}

TEST_F(CellGridBench, OnScreenBoundsAndTheGridsIndexing) {
    struct Case {
        int32_t x, y;
        bool cell, point;
    };
    const Case cases[] = {
        {-96, 0, true, true},    {899, 699, true, true},   {900, 0, false, true},  {-97, 0, false, true},
        {0, -32, true, true},    {0, -33, false, true},    {0, 700, false, true},  {999, 799, false, true},
        {1000, 0, false, false}, {0, 800, false, false},   {-200, -200, false, true}, {-201, 0, false, false},
    };
    for (const Case& c : cases) {
        BattleCell& cell = fight->Cell(40, 41);
        cell.screenX = c.x;
        cell.screenY = c.y;
        EXPECT_EQ(fight->MarkCellOnScreen(40, 41), c.cell) << c.x << "," << c.y;
        EXPECT_EQ(cell.onScreen, c.cell ? 1 : 0);
        EXPECT_EQ(TKesh_Fight::IsOnScreen(c.x, c.y), c.point) << c.x << "," << c.y;
    }
    EXPECT_FALSE(fight->MarkCellOnScreen(251, 0));
    EXPECT_THROW(fight->Cell(-2, 0), RangeError);
    EXPECT_EQ(fight->CellAt(0, 251), nullptr);
    // The stored (outer, inner) word of the preset cells is the same record as Cell(outer - 1, inner - 1).
    fight->CellValue(3, 4) = 0x0201;
    EXPECT_EQ(fight->Cell(2, 3).moveMark, 1);
    EXPECT_EQ(fight->Cell(2, 3).targetMark, 2);
}

TEST_F(CellGridBench, MarkerListsAddRemoveByMovingTheLastAndIgnoreBadLists) {
    fight->SetCellMarker(1, 2, 2, 10, 0);
    fight->SetCellMarker(3, 4, 2, 20, 0);
    fight->SetCellMarker(5, 6, 2, 30, 0);
    EXPECT_EQ(fight->markerCounts[1], 3);
    EXPECT_EQ(fight->FindCellMarker(2, 3, 4), 1);
    fight->SetCellMarker(1, 2, 2, 0, 1);
    EXPECT_EQ(fight->markerCounts[1], 2);
    const KeshCellMarker& first = fight->markers[1][0];
    EXPECT_EQ((std::tuple{first.column, first.row, first.value, first.active}), (std::tuple{5, 6, 30, 1}));
    EXPECT_EQ(fight->markers[1][2].active, 0);
    EXPECT_EQ(fight->markers[1][2].value, 0);
    // A cleared entry matches (0, 0); taking out that marker that was never added changes nothing.
    EXPECT_EQ(fight->FindCellMarker(2, 0, 0), 2);
    fight->SetCellMarker(0, 0, 2, 0, 1);
    EXPECT_EQ(fight->markerCounts[1], 2);
    EXPECT_EQ(fight->markers[1][1].column, 3);
    fight->SetCellMarker(9, 9, 2, 0, 1);  // absent
    EXPECT_EQ(fight->markerCounts[1], 2);
    // A real (0, 0) marker is found among the live entries first.
    fight->SetCellMarker(0, 0, 2, 40, 0);
    fight->SetCellMarker(0, 0, 2, 0, 1);
    EXPECT_EQ(fight->markerCounts[1], 2);
    // Lists other than 1..3 neither take nor answer.
    fight->SetCellMarker(1, 1, 0, 5, 0);
    fight->SetCellMarker(1, 1, 4, 5, 0);
    EXPECT_EQ(fight->markerCounts, (std::array<uint8_t, 3>{0, 2, 0}));
    EXPECT_EQ(fight->FindCellMarker(0, 0, 0), -1);
    EXPECT_EQ(fight->FindCellMarker(4, 0, 0), -1);
    // A full list ignores further markers.
    for (int i = 0; i < 101; ++i) fight->SetCellMarker(static_cast<uint8_t>(i), 1, 3, static_cast<uint16_t>(i), 0);
    EXPECT_EQ(fight->markerCounts[2], TKesh_Fight::MarkersPerList);
    EXPECT_EQ(fight->markers[2][99].value, 99);
    EXPECT_EQ(fight->FindCellMarker(3, 100, 1), -1);
}

TEST_F(CellGridBench, FighterByIdLooksOnlyAtUsedRecordsInUse) {
    fight->fighters[1] = {};
    fight->fighters[1].id = 77;  // not in use
    fight->fighters[2].inUse = 1;
    fight->fighters[2].id = 77;
    fight->fighters[5].inUse = 1;
    fight->fighters[5].id = 88;
    fight->usedFighters = 5;
    EXPECT_EQ(fight->FindFighterById(77), 2);
    EXPECT_EQ(fight->FindFighterById(88), -1);  // beyond the used length
    fight->usedFighters = 255;                   // a bad length stops at the table's end
    EXPECT_EQ(fight->FindFighterById(88), 5);
    EXPECT_EQ(fight->FindFighterById(99), -1);
}

TEST_F(CellGridBench, ModeFifteenAttackTestsTheOwnNeighbourhoodAndAimsAtTheFirstZoneRecord) {
    fight->fighters[0].row = 40;
    fight->fighters[0].column = 60;
    EXPECT_TRUE(fight->IsNextToOwnFighter(41, 59));
    EXPECT_TRUE(fight->IsNextToOwnFighter(40, 60));
    EXPECT_TRUE(fight->IsNextToOwnFighter(39, 61));
    EXPECT_FALSE(fight->IsNextToOwnFighter(42, 60));
    EXPECT_FALSE(fight->IsNextToOwnFighter(40, 58));

    const std::vector<BattleZoneCover> records = {
        {0, 19, 29, 5, 5},    // value 0: covers nothing
        {1, 20, 30, 3, 2},    // rows 18..20, columns 29..30
        {1, 19, 29, 2, 2},    // overlaps the one before
    };
    Human& own = fight->fighters[0];
    EXPECT_TRUE(fight->AimAtZoneRecord(18, 29, records));
    EXPECT_EQ((std::pair{own.actionTargetRow, own.actionTargetColumn}), (std::pair<uint8_t, uint8_t>{20, 30}));
    EXPECT_TRUE(fight->AimAtZoneRecord(19, 28, records));
    EXPECT_EQ((std::pair{own.actionTargetRow, own.actionTargetColumn}), (std::pair<uint8_t, uint8_t>{19, 29}));
    for (auto [r, c] : {std::pair{17, 29}, std::pair{18, 31}, std::pair{20, 27}}) {
        EXPECT_FALSE(fight->AimAtZoneRecord(static_cast<uint8_t>(r), static_cast<uint8_t>(c), records)) << r << "," << c;
        EXPECT_EQ(own.actionTargetRow, 19);
    }
    // Spans from a file may be anything: the cover test does not overflow at either end.
    EXPECT_TRUE(fight->AimAtZoneRecord(0, 0, {{1, 5, 5, INT32_MAX, INT32_MAX}}));
    EXPECT_FALSE(fight->AimAtZoneRecord(3, 3, {{1, 5, 5, INT32_MIN, 2}}));
    // Without a list: the zone records of the battle, as the set-up made them from the layout.
    EXPECT_FALSE(fight->AimAtZoneRecord(20, 30));
    fight->battleKind = fight->setup.mode = 5;
    fight->setup.battleNumber = 5000;
    zonelayout::Layout pieces;
    pieces.Place(1000, 0, 25, 25, 9, 9);  // no code: no piece
    pieces.Place(1000, 1, 20, 30, 3, 2);
    pieces.SetUp();
    EXPECT_TRUE(fight->AimAtZoneRecord(18, 29));
    EXPECT_EQ((std::pair{own.actionTargetRow, own.actionTargetColumn}), (std::pair<uint8_t, uint8_t>{20, 30}));
    EXPECT_FALSE(fight->AimAtZoneRecord(21, 25));
}

}  // namespace
