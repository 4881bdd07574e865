// Battlefield structures and special units: the structures taken from the battle scene (classes, kinds,
// anchors, cells, the siege maps' fixed rectangles, the table's limits), the screen-to-cell conversion,
// the lookups and marks, the structure target choice, the special units' hit shapes, their starting
// cells and their goal cells.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "base/global.h"
#include "battle/kesh.h"
#include "battle/highlight.h"
#include "battle/kesh_fight.h"
#include "battle/structures.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "world/interior.h"

namespace {

constexpr int32_t FieldWidth = 4000, FieldHeight = 1600;  // cells 0..100
constexpr int32_t OriginX = -100, OriginY = -1000;

struct StructuresBench : ::testing::Test {
    TempDir dir;
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        fight = &make<TKesh_Fight>();
        fight->battleKind = 8;
        fight->setup.mode = 8;
        fight->fieldWidth = FieldWidth;
        fight->fieldHeight = FieldHeight;
        fight->fieldOriginX = OriginX;
        fight->fieldOriginY = OriginY;
        fight->highestCell = 100;
        // The view is scrolled: the set-up must not depend on it.
        fight->viewX = 30;
        fight->viewY = -20;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TQuen_SceneHandle>();
        destroy<TKesh>();
        TheBattleScreenHooks() = BattleScreenHooks{};
    }
    TQuen_SceneHandle& Scene() {
        if (!find<TQuen_SceneHandle>()) make<TQuen_SceneHandle>();
        return the<TQuen_SceneHandle>();
    }
    // Puts layer-3 element `slot` where its foot point (by its class's anchor) lands in the centre of
    // cell (row, column), with a picture of w x h.
    void Element(int32_t slot, const std::string& name, int32_t row, int32_t column, uint16_t w = 100,
                 uint16_t h = 80) {
        TElmHandle& e = Scene().Element(3, slot);
        e.pictureName = name;
        e.frameWidth = w;
        e.frameHeight = h;
        int32_t ax = (w - 12) / 2, ay = h - 15;
        int64_t number = 0;
        std::from_chars(name.data(), name.data() + name.size(), number);
        const auto k = static_cast<int32_t>(number % 1000);
        if (k == 201) ax = w / 2, ay = h - 23;
        if (k == 107) ax = w / 2 - 10, ay = h - 43;
        if (k == 205) ay = h - 35;
        const int32_t cx = FieldWidth / 2 - 96 + 48 * (column - row) + 48;
        const int32_t cy = -FieldHeight / 2 + 16 * (row + column) + 16;
        const int32_t x = cx - ax - OriginX, y = cy - ay - OriginY;
        ASSERT_GE(x, 0);
        ASSERT_GE(y, 0);
        e.x = static_cast<uint16_t>(x);
        e.y = static_cast<uint16_t>(y);
        auto& count = Scene().elementCounts[1];
        count = std::max<uint16_t>(count, static_cast<uint16_t>(slot + 1));
    }
    bool Blocked(int32_t row, int32_t column) { return fight->Deploy(row, column)->moveCost == 99; }
    BattleStructure& S(int32_t i) { return fight->structures[static_cast<size_t>(i)]; }
    BattleStructure& Put(int32_t i, int32_t row, int32_t column, int32_t rows, int32_t columns, uint8_t camp) {
        BattleStructure& s = S(i);
        s.inUse = 1;
        s.row = row;
        s.column = column;
        s.rowsCovered = rows;
        s.columnsCovered = columns;
        s.camp = camp;
        fight->structureCount = std::max(fight->structureCount, i + 1);
        return s;
    }
};

TEST_F(StructuresBench, ScreenToCellFindsTheDiamondUnderThePointAndNeverGoesNegative) {
    for (int32_t row : {0, 1, 7, 40})
        for (int32_t column : {0, 3, 40, 99}) {
            const int32_t left = 30 + FieldWidth / 2 - 96 + 48 * (column - row);
            const int32_t top = -20 - FieldHeight / 2 + 16 * (row + column);
            // The centre and a point near the diamond's left and bottom corners.
            for (auto [dx, dy] : {std::pair{48, 16}, std::pair{4, 16}, std::pair{48, 30}}) {
                const auto [r, c] = TKesh::ScreenToCell(left + dx, top + dy, 30, -20, FieldWidth, FieldHeight);
                EXPECT_EQ(r, row) << row << "," << column << " +" << dx << "," << dy;
                EXPECT_EQ(c, column) << row << "," << column << " +" << dx << "," << dy;
            }
        }
    const auto [r, c] = TKesh::ScreenToCell(-5000, -5000, 0, 0, FieldWidth, FieldHeight);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
}

TEST_F(StructuresBench, SetUpTakesStructuresFromSceneElementsByClassOnTheFirstSiegeMap) {
    fight->setup.map = 990000;
    Element(0, "50107", 30, 33);  // class 107: the fortress, row 40 because its converted row is past 26
    Element(1, "201", 10, 12);    // a tower keeps its own cell on any map
    Element(2, "99", 5, 5);       // below the classes
    Element(3, "tree", 5, 6);     // no number
    Element(4, "2100104", 15, 15, 5, 10);  // class 104: a gate at its fixed place; a narrow picture
    Element(5, "1300", 6, 6);     // class 300: above the classes
    Element(6, "150", 12, 20);    // a structure of no kind, not blocked on this map
    Element(7, "203", 9, 30, 64, 90);
    BattleSetUpStructures(*fight);

    EXPECT_EQ(fight->structureCount, 8);
    for (int32_t i : {2, 3, 5}) EXPECT_EQ(S(i).inUse, 0) << i;
    struct Want {
        int32_t index, kind, classCode, anchorX, anchorY, row, column, rows, columns;
    };
    const Want wants[] = {
        {0, 50021, 107, 40, 37, 40, 32, 3, 2},
        {1, 50023, 201, 50, 57, 10, 12, 1, 1},
        {4, 50024, 104, -3, -5, 23, 31, 1, 3},  // (5 - 12) / 2 truncates toward zero
        {6, 0, 150, 44, 65, 12, 20, 0, 0},
        {7, 50022, 203, 26, 75, 9, 30, 1, 1},
    };
    for (const Want& w : wants) {
        const BattleStructure& s = S(w.index);
        EXPECT_EQ(s.inUse, 1) << w.index;
        EXPECT_EQ(s.kind, w.kind) << w.index;
        EXPECT_EQ(s.id, w.kind + w.index * 100000 + 200000000) << w.index;
        EXPECT_EQ(s.classCode, w.classCode) << w.index;
        EXPECT_EQ(s.anchorX, w.anchorX) << w.index;
        EXPECT_EQ(s.anchorY, w.anchorY) << w.index;
        EXPECT_EQ(s.row, w.row) << w.index;
        EXPECT_EQ(s.column, w.column) << w.index;
        EXPECT_EQ(s.rowsCovered, w.rows) << w.index;
        EXPECT_EQ(s.columnsCovered, w.columns) << w.index;
    }
    // The fortress blocks rows 38..40, columns 31..32; the gate row 23, columns 29..31; towers one cell.
    int blocked = 0;
    for (int32_t r = 0; r <= 100; ++r)
        for (int32_t c = 0; c <= 100; ++c) blocked += Blocked(r, c);
    EXPECT_EQ(blocked, 6 + 3 + 1 + 1);
    for (auto [r, c] : {std::pair{38, 31}, {40, 32}, {23, 29}, {23, 31}, {10, 12}, {9, 30}}) EXPECT_TRUE(Blocked(r, c));
    EXPECT_FALSE(Blocked(37, 32));
    EXPECT_FALSE(Blocked(12, 20));
}

TEST_F(StructuresBench, TheFortressRowAndTheOtherSiegeMapsFollowTheirTables) {
    struct Case {
        int32_t map;
        std::string name;
        int32_t convertedRow, convertedColumn, row, column, rows, columns;
    };
    const Case cases[] = {
        {990000, "107", 26, 33, 20, 32, 3, 2},
        {990000, "107", 27, 33, 40, 32, 3, 2},
        {990100, "107", 26, 33, 26, 33, 3, 2},
        {990100, "105", 26, 33, 25, 34, 1, 3},
        {990100, "101", 26, 33, 26, 33, 0, 0},  // no place on this map: kept, not blocked
        {990200, "103", 5, 9, 45, 54, 2, 3},
        {990200, "106", 5, 9, 54, 52, 2, 2},
        {123456, "106", 5, 9, 5, 9, 0, 0},
        {123456, "205", 5, 9, 5, 9, 1, 1},
    };
    for (const Case& c : cases) {
        destroy<TQuen_SceneHandle>();
        fight->deployment.assign(fight->deployment.size(), {});
        fight->setup.map = c.map;
        Element(0, c.name, c.convertedRow, c.convertedColumn);
        BattleSetUpStructures(*fight);
        const BattleStructure& s = S(0);
        EXPECT_EQ(s.row, c.row) << c.map << " " << c.name;
        EXPECT_EQ(s.column, c.column) << c.map << " " << c.name;
        EXPECT_EQ(s.rowsCovered, c.rows) << c.map << " " << c.name;
        EXPECT_EQ(s.columnsCovered, c.columns) << c.map << " " << c.name;
        EXPECT_EQ(Blocked(c.row, c.column), c.rows > 0) << c.map << " " << c.name;
    }
}

TEST_F(StructuresBench, SetUpStopsAtTheScenePicturesAndTheTableAndForgetsTheLastBattle) {
    // More elements counted than the scene holds pictures (200) or the table entries (256); the next
    // layer is full of structures that an overrun would pick up.
    for (int32_t i = 0; i < TQuen_SceneHandle::LayerCapacity; ++i) {
        Scene().Element(3, i).pictureName = "201";
        Scene().Element(4, i).pictureName = "201";
    }
    Scene().elementCounts[1] = 300;
    BattleSetUpStructures(*fight);
    EXPECT_EQ(fight->structureCount, 256);
    for (int32_t i = 0; i < 256; ++i) EXPECT_EQ(S(i).inUse, i < 200 ? 1 : 0) << i;

    // The battle state is reused by the next battle, whose scene has no structure.
    Scene().elementCounts[1] = 1;
    Scene().Element(3, 0).pictureName = "12";
    BattleSetUpStructures(*fight);
    EXPECT_EQ(fight->structureCount, 1);
    for (int32_t i = 0; i < 256; ++i) EXPECT_EQ(S(i).inUse, 0) << i;
    int32_t d = 0;
    EXPECT_EQ(BattleFindStructureAt(*fight, 0, 0), -1);
    EXPECT_EQ(BattleChooseStructureTarget(*fight, 0, d), -1);

    destroy<TQuen_SceneHandle>();  // no scene at all
    BattleSetUpStructures(*fight);
    EXPECT_EQ(fight->structureCount, 0);
}

// The set-up loads battle 9900's scene 99: its layer 0 is the field and its structure stands on (10, 12).
TEST_F(StructuresBench, TheBattleSetUpSetsUpTheStructuresOnce) {
    Element(0, "201", 10, 12);
    const TElmHandle& placed = Scene().Element(3, 0);
    fixtures::WsgSceneSpec scene;
    scene.columns = 15, scene.rows = 30, scene.pixelWidth = 300, scene.pixelHeight = 600;
    scene.layers[1] = {fixtures::WsgElementSpec{.picture = "201", .width = placed.frameWidth, .height = placed.frameHeight,
                                                .x = placed.x, .y = placed.y}};
    scene.areas.assign(1, fixtures::WsgAreaSpec{.anchorX = -OriginX, .anchorY = -OriginY, .farX = FieldWidth - OriginX - 100,
                                                .farY = FieldHeight - OriginY - 100, .size = 101, .fill = 1, .cells = {}});
    fixtures::WriteMrg(dir.path() / "dat" / "WSG2.dat", {{"0099", fixtures::BuildWsgScene(scene)}});
    destroy<TQuen_SceneHandle>();
    Scene();
    fight->setup.battleNumber = 9900;
    fight->setup.map = 990000;
    TKesh& screen = BattleScreen();
    screen.battleInfoReady = screen.setUpPending = true;
    BattleScreen().BattleSetUpScene();
    EXPECT_EQ(fight->fieldWidth, FieldWidth);
    EXPECT_EQ(fight->highestCell, 100);
    EXPECT_EQ(S(0).inUse, 1);
    EXPECT_TRUE(Blocked(10, 12));
}

TEST_F(StructuresBench, BlockingStoresTheRectangleSparesADestroyedStructureAndStaysOnTheField) {
    S(3).state = 2;
    BattleBlockStructureCells(*fight, 3, 20, 20, 2, 2);
    EXPECT_EQ(S(3).row, 20);
    EXPECT_EQ(S(3).columnsCovered, 2);
    EXPECT_FALSE(Blocked(20, 20));
    // A rectangle reaching past the field's edges blocks only its cells on the field.
    BattleBlockStructureCells(*fight, 4, 1, 251, 3, 4);
    EXPECT_TRUE(Blocked(0, 249));
    EXPECT_TRUE(Blocked(1, 250));
    EXPECT_FALSE(Blocked(1, 248));
    BattleBlockStructureCells(*fight, 256, 5, 5, 1, 1);  // no such entry
    EXPECT_FALSE(Blocked(5, 5));
}

TEST_F(StructuresBench, LookupsAndMarksWorkInTheSiegeModeOnly) {
    fight->fighters[0].camp = 1;
    Put(0, 10, 10, 3, 3, 2);  // rows and columns 8..10
    Put(2, 11, 11, 2, 2, 2);  // rows and columns 10..11: overlaps entry 0 at (10, 10)
    Put(3, 20, 20, 1, 1, 1);  // own camp
    EXPECT_EQ(BattleFindStructureAt(*fight, 10, 10), 2);  // the higher index wins
    EXPECT_EQ(BattleFindStructureAt(*fight, 8, 9), 0);
    EXPECT_EQ(BattleFindStructureAt(*fight, 7, 9), -1);

    fight->hoverRow = 8;
    fight->hoverColumn = 10;
    BattleMarkStructuresUnderHover(*fight);
    EXPECT_EQ(S(0).coversHover, 1);
    EXPECT_EQ(S(2).coversHover, 0);

    fight->selectedCommand = 2;
    for (auto [r, c] : {std::pair{10, 10}, {8, 8}, {20, 20}}) fight->Cell(r, c).targetMark = 1;
    BattleMarkAttackableStructure(*fight, 8, 8);
    BattleMarkAttackableStructure(*fight, 20, 20);  // own camp
    BattleMarkAttackableStructure(*fight, 11, 11);  // not in range
    EXPECT_EQ(S(0).attackable, 1);
    EXPECT_EQ(S(2).attackable, 0);
    EXPECT_EQ(S(3).attackable, 0);
    fight->fighters[0].actionState = 1;  // an action under way clears every mark
    BattleMarkAttackableStructure(*fight, 10, 10);
    EXPECT_EQ(S(0).attackable, 0);
    fight->fighters[0].actionState = 0;
    fight->selectedCommand = 27;
    BattleMarkAttackableStructure(*fight, 10, 10);
    EXPECT_EQ(S(2).attackable, 1);
    fight->selectedCommand = 1;
    BattleMarkAttackableStructure(*fight, 10, 10);
    EXPECT_EQ(S(2).attackable, 0);

    fight->Cell(11, 11).areaMark = 1;
    BattleMarkStructureInArea(*fight, 11, 11);
    BattleMarkStructureInArea(*fight, 8, 8);  // no area mark
    EXPECT_EQ(S(2).inArea, 1);
    EXPECT_EQ(S(0).inArea, 0);
    BattleClearStructureAreaMarks(*fight);
    EXPECT_EQ(S(2).inArea, 0);

    fight->battleKind = 5;
    EXPECT_EQ(BattleFindStructureAt(*fight, 10, 10), -1);
    BattleMarkStructureInArea(*fight, 11, 11);
    EXPECT_EQ(S(2).inArea, 0);
    fight->hoverRow = 11;
    BattleMarkStructuresUnderHover(*fight);
    EXPECT_EQ(S(0).coversHover, 1);
}

TEST_F(StructuresBench, AUnitChoosesTheNearestHostileStructureInSight) {
    Human& u = fight->units[5];
    u.camp = 1;
    u.row = 50;
    u.column = 50;
    u.targetIndex = -1;
    u.behaviour = {};
    u.behaviour[0] = 20;   // sight
    u.behaviour[8] = 1;    // aggressive
    u.behaviour[10] = 20;  // chase range
    Put(0, 50, 58, 1, 1, 2);  // 8 away
    Put(1, 55, 50, 1, 1, 2);  // 5 away
    Put(2, 52, 50, 1, 1, 1);  // 2 away, own camp
    Put(3, 53, 50, 1, 1, 2).state = 2;  // 3 away, destroyed
    Put(4, 48, 47, 1, 1, 2);  // 5 away: ties with entry 1, the later one wins
    int32_t d = -1;
    EXPECT_EQ(BattleChooseStructureTarget(*fight, 5, d), 4);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(u.targetTable, 4);

    u.behaviour[8] = 0;  // not aggressive: never a structure, even next to it
    EXPECT_EQ(BattleChooseStructureTarget(*fight, 5, d), -1);
    u.behaviour[8] = 1;
    u.behaviour[10] = 4;  // the chosen one lies beyond the chase range
    EXPECT_EQ(BattleChooseStructureTarget(*fight, 5, d), -1);
    u.behaviour[10] = 20;
    u.behaviour[0] = 4;  // none in sight: the distance is the sight range
    u.targetTable = 0;
    EXPECT_EQ(BattleChooseStructureTarget(*fight, 5, d), -1);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(u.targetTable, 0);

    // Out of sight, a structure already targeted is kept eight times in nine.
    u.targetIndex = 0;
    u.targetTable = 4;
    int kept = 0;
    for (int i = 0; i < 900; ++i) kept += BattleChooseStructureTarget(*fight, 5, d) == 0;
    EXPECT_GT(kept, 700);
    EXPECT_LT(kept, 900);
    // A targeted structure that has been destroyed is dropped.
    u.targetIndex = 3;
    EXPECT_EQ(BattleChooseStructureTarget(*fight, 5, d), -1);
    EXPECT_EQ(u.targetIndex, -1);
    // Indexes outside the tables choose nothing.
    u.targetIndex = 300;
    EXPECT_EQ(BattleChooseStructureTarget(*fight, 5, d), -1);
    EXPECT_EQ(BattleChooseStructureTarget(*fight, 250, d), -1);
}

TEST_F(StructuresBench, SpecialUnitsAreHitOnlyOnTheirBodyCellsByKindPartAndPose) {
    struct Case {
        int32_t kind, unit, pose, dr, dc;
        bool body;
    };
    const Case cases[] = {
        {40000, 7, 0, 90, -90, true},  // ordinary units: every cell
        {50000, 7, 0, 90, -90, true},
        {50004, 7, 0, 90, -90, true},
        {50005, 7, 0, 90, -90, true},
        {50001, 7, 2, -21, -12, true},
        {50001, 7, 3, -21, -12, false},
        {50001, 7, 4, -14, -8, true},
        {50001, 7, 3, -15, -5, true},
        {50001, 7, 5, -15, -5, false},
        {50001, 7, 2, 0, 0, false},
        {50003, 7, 6, -17, -15, true},
        {50003, 7, 1, -18, -13, true},
        {50003, 7, 2, -18, -13, false},
        {50003, 7, 3, -16, -9, true},
        {50003, 7, 5, -14, -3, true},
        {50002, 0, 5, 8, 9, true},
        {50002, 1, 5, 8, 9, false},  // the same cell is another part's
        {50002, 1, 2, -14, -11, true},
        {50002, 1, 1, -14, -11, false},
        {50002, 4, 0, -14, -10, true},
        {50002, 4, 3, -14, -10, true},
        {50002, 5, 0, -14, -10, false},
        {50002, 5, 3, 13, 6, true},
        {50002, 8, 2, 13, 6, false},
        {50002, 9, 3, 13, 6, false},  // the creature has parts 0..8 only
    };
    for (const Case& c : cases) {
        Human& u = fight->units[static_cast<size_t>(c.unit)];
        u.kind = c.kind;
        u.pose = static_cast<uint8_t>(c.pose);
        u.row = 60;
        u.column = 60;
        EXPECT_EQ(BattleIsBodyCell(*fight, c.unit, 60 + c.dr, 60 + c.dc), c.body)
            << c.kind << " unit " << c.unit << " pose " << c.pose << " at " << c.dr << "," << c.dc;
    }
    EXPECT_FALSE(BattleIsBodyCell(*fight, 250, 0, 0));

    Human& u = fight->units[0];
    u.kind = 50002;
    u.row = 60;
    u.column = 60;
    fight->Cell(68, 65).areaMark = 1;
    EXPECT_TRUE(BattleIsMarkedBodyCell(*fight, 0, 68, 65));
    EXPECT_FALSE(BattleIsMarkedBodyCell(*fight, 0, 68, 66));  // body, no area mark
    fight->highestCell = 67;
    EXPECT_FALSE(BattleIsMarkedBodyCell(*fight, 0, 68, 65));

    u.footprintWidth = 2;
    u.footprintHeight = 3;
    EXPECT_TRUE(BattleInForwardFootprint(*fight, 0, 62, 63));
    EXPECT_FALSE(BattleInForwardFootprint(*fight, 0, 63, 63));
    EXPECT_FALSE(BattleInForwardFootprint(*fight, 0, 59, 60));
    fight->units[1] = u;
    EXPECT_FALSE(BattleInForwardFootprint(*fight, 1, 60, 60));  // only parts 0 and 3 reach forward
}

TEST_F(StructuresBench, SpecialUnitsStartOnTheirMapsCells) {
    struct Case {
        int32_t map, kind, unit, row, column;
    };
    const Case cases[] = {
        {990200, 50001, 5, 68, 54},  {990300, 50003, 5, 53, 55},  {990200, 50002, 0, 35, 37},
        {990300, 50002, 0, 27, 34},  {990200, 50002, 1, 68, 52},  {990300, 50002, 1, 53, 48},
        {990200, 50002, 5, 35, 45},  {990300, 50002, 8, 27, 42},  {990200, 50002, 6, 68, 55},
        {990300, 50002, 2, 53, 48},  {990300, 50002, 9, 1, 2},    {990100, 50001, 5, 1, 2},
        {990200, 50004, 5, 1, 2},    {990200, 50001, 210, 1, 2},  // column 259 is off the field
    };
    for (const Case& c : cases) {
        fight->setup.map = c.map;
        Human& u = fight->units[static_cast<size_t>(c.unit)];
        u.kind = c.kind;
        u.row = 1;
        u.column = 2;
        BattlePlaceSpecialUnit(*fight, c.unit);
        EXPECT_EQ(u.row, c.row) << c.map << " " << c.kind << " " << c.unit;
        EXPECT_EQ(u.column, c.column) << c.map << " " << c.kind << " " << c.unit;
    }
}

TEST_F(StructuresBench, SpecialUnitsKeepTheirRowAndMoveSidewaysToFaceTheirTarget) {
    Put(6, 30, 20, 1, 1, 2);
    fight->merged.resize(10);
    fight->merged[4].column = 5;
    struct Case {
        int32_t kind, row, targetIndex, table;
        int32_t goalRow, goalColumn;
    };
    const Case cases[] = {
        {50001, 40, -1, 4, 40, 99},  // no target: the row only
        {50001, 40, 6, 4, 40, 28},
        {50003, 40, 6, 4, 40, 23},
        {50002, 38, 6, 4, 38, 28},
        {50002, 36, 6, 4, 36, 12},
        {50002, 37, 6, 4, 37, 99},
        {50002, 36, 4, 1, 36, 99},  // target column 5: not past 7
        {50001, 40, 4, 2, 40, 13},
        {50001, 40, 4, 3, 40, 99},  // a field object: the column stays
        {50004, 40, 6, 4, 77, 99},  // other kinds: nothing
        {50001, 40, 300, 4, 77, 99},  // no such structure: nothing
        {50001, 40, 10, 1, 77, 99},   // no such merged entry: nothing
    };
    for (const Case& c : cases) {
        Human& u = fight->units[3];
        u.kind = c.kind;
        u.row = static_cast<uint8_t>(c.row);
        u.targetIndex = c.targetIndex;
        u.targetTable = static_cast<uint8_t>(c.table);
        int32_t row = 77, column = 99;
        BattleSpecialUnitGoal(*fight, 3, row, column);
        EXPECT_EQ(row, c.goalRow) << c.kind << " " << c.row << " " << c.targetIndex;
        EXPECT_EQ(column, c.goalColumn) << c.kind << " " << c.row << " " << c.targetIndex;
    }
    fight->battleKind = 1;
    int32_t row = 77, column = 99;
    BattleSpecialUnitGoal(*fight, 3, row, column);
    EXPECT_EQ(row, 77);
}

}  // namespace
