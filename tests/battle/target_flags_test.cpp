// The outline flags of the aimed command: fighters by cell, camp and command; units by their footprint
// rectangle and the special units' body shapes; the buildings of the zone battles; the zone-target flag
// and the records the refresh leaves alone.
#include <gtest/gtest.h>

#include <vector>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/target_flags.h"
#include "zone_layout.h"

namespace {

constexpr uint8_t Sentinel = 7;  // a flag value no refresh writes

struct TargetFlagsBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->highestCell = 100;
        Human& own = fight->fighters[0];
        own.inUse = 1;
        own.camp = 1;
        own.row = own.column = 10;
        own.atRest = 1;
        fight->usedFighters = 1;
        fight->validatingCommand = 2;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
    }
    Human& Fighter(int32_t i, uint8_t camp, int32_t row, int32_t column) {
        Human& f = fight->fighters[static_cast<size_t>(i)];
        f.inUse = 1;
        f.camp = camp;
        f.row = static_cast<uint8_t>(row);
        f.column = static_cast<uint8_t>(column);
        fight->usedFighters = static_cast<uint8_t>(std::max<int32_t>(fight->usedFighters, i + 1));
        return f;
    }
    Human& Unit(int32_t i, int32_t kind, uint8_t camp, int32_t row, int32_t column, uint8_t width = 0,
                uint8_t height = 0) {
        Human& u = fight->units[static_cast<size_t>(i)];
        u.inUse = 1;
        u.kind = kind;
        u.camp = camp;
        u.row = static_cast<uint8_t>(row);
        u.column = static_cast<uint8_t>(column);
        u.footprintWidth = width;
        u.footprintHeight = height;
        fight->usedUnits = static_cast<uint8_t>(std::max<int32_t>(fight->usedUnits, i + 1));
        return u;
    }
    void Pointer(int32_t row, int32_t column) {
        fight->hoverRow = static_cast<uint8_t>(row);
        fight->hoverColumn = static_cast<uint8_t>(column);
    }
    void Area(int32_t row, int32_t column) { fight->Cell(row, column).areaMark = 1; }
};

TEST_F(TargetFlagsBench, FightersFollowTheirCellTheirCampAndTheCommand) {
    struct Case {
        uint8_t command, subChoice, camp;
        bool marked, pointed;
        uint8_t under, inRange;
    };
    const std::vector<Case> cases = {
        {2, 0, 2, true, true, 1, 1},    // an enemy under an attack
        {2, 0, 1, true, false, 0, 0},   // an ally is no attack target
        {2, 0, 2, false, true, 1, 0},   // outside the range
        {6, 0, 2, true, false, 0, 0},   // healing: not the enemy
        {6, 0, 1, true, false, 0, 1},   // healing: the ally
        {17, 2, 1, true, false, 0, 1},  // inner power given to the own camp
        {17, 4, 1, true, false, 0, 0},  // another inner-power choice is used on enemies
        {17, 4, 2, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        fight->Cell(20, 21).areaMark = c.marked ? 1 : 0;
        Pointer(c.pointed ? 20 : 21, 21);
        fight->validatingCommand = c.command;
        fight->innerSubChoice = c.subChoice;
        Human& f = Fighter(3, c.camp, 20, 21);
        fight->RefreshTargetFlags();
        EXPECT_EQ(f.underPointer, c.under) << int(c.command) << "/" << int(c.subChoice) << " camp " << int(c.camp);
        EXPECT_EQ(f.inTargetRange, c.inRange) << int(c.command) << "/" << int(c.subChoice) << " camp " << int(c.camp);
    }
}

TEST_F(TargetFlagsBench, RecordsNotInPlayAndTheMovingOwnFighterKeepTheirFlags) {
    Pointer(10, 10);
    Area(10, 10);
    fight->validatingCommand = 6;  // the own fighter is a valid target of a healing
    Human& own = fight->fighters[0];
    own.atRest = 0;
    own.underPointer = own.inTargetRange = Sentinel;
    Human& fallen = Fighter(1, 2, 10, 10);
    fallen.defeated = 1;
    Human& unused = Fighter(2, 2, 10, 10);
    unused.inUse = 0;
    Human& fallenUnit = Unit(0, 0, 1, 10, 10);
    fallenUnit.defeated = 1;
    Human& beyond = Unit(5, 0, 1, 10, 10);  // past the used length
    fight->usedUnits = 5;
    for (Human* h : {&fallen, &unused, &fallenUnit, &beyond}) h->underPointer = h->inTargetRange = Sentinel;
    fight->RefreshTargetFlags();
    for (Human* h : {&own, &fallen, &unused, &fallenUnit, &beyond}) {
        EXPECT_EQ(h->underPointer, Sentinel);
        EXPECT_EQ(h->inTargetRange, Sentinel);
    }
    own.atRest = 1;
    fight->RefreshTargetFlags();
    EXPECT_EQ(own.underPointer, 1);
    EXPECT_EQ(own.inTargetRange, 1);
}

TEST_F(TargetFlagsBench, UnitsAreFoundOnTheirFootprintAndTheSpecialUnitsOnTheirBody) {
    struct Case {
        const char* what;
        int32_t slot, kind;
        uint8_t width, height, pose;
        int32_t pointRow, pointColumn;  // relative to the unit's cell (60, 60)
        std::vector<std::pair<int32_t, int32_t>> marked;
        uint8_t under, inRange;
    };
    const std::vector<Case> cases = {
        {"one cell", 4, 1234, 0, 0, 0, 0, 0, {{0, 0}}, 1, 1},
        {"one cell, neighbour pointed and marked", 4, 1234, 0, 0, 0, 0, 1, {{0, 1}, {-1, 0}}, 0, 0},
        // Rows reach back by the width, columns by the height.
        {"block, far corner", 4, 1234, 2, 1, 0, -2, -1, {{-2, -1}}, 1, 1},
        {"block, columns past the height", 4, 1234, 2, 1, 0, -1, -2, {{-1, -2}}, 0, 0},
        {"block, rows past the width", 4, 1234, 2, 1, 0, -3, 0, {{-3, 0}}, 0, 0},
        {"block, below its cell", 4, 1234, 2, 1, 0, 1, 0, {{1, 0}}, 0, 0},
        {"50001 pose 2 on its body", 4, 50001, 21, 12, 2, -20, -11, {{-20, -11}}, 1, 1},
        {"50001 pose 2 off its body", 4, 50001, 21, 12, 2, 0, 0, {{0, 0}}, 0, 0},
        {"50001 pose 5 where pose 2 has body", 4, 50001, 21, 12, 5, -20, -11, {{-20, -11}}, 0, 0},
        {"50003 pose 0 on its body", 4, 50003, 18, 15, 0, -15, -13, {{-15, -13}}, 1, 1},
        {"50002 part 1 on its body", 1, 50002, 14, 12, 2, -14, -11, {{-14, -11}}, 1, 1},
        // The head (part 0) reaches forward: pointed beyond its rectangle, and always within range.
        {"50002 head forward", 0, 50002, 8, 9, 0, 8, 6, {}, 1, 1},
        {"50002 head forward off its body", 0, 50002, 8, 9, 0, 7, 6, {}, 0, 1},
        {"50002 part 1 forward", 1, 50002, 8, 9, 2, 8, 6, {}, 0, 0},
    };
    for (const Case& c : cases) {
        for (int32_t r = 30; r <= 80; ++r)
            for (int32_t col = 30; col <= 80; ++col) fight->Cell(r, col).areaMark = 0;
        for (const auto& [dr, dc] : c.marked) Area(60 + dr, 60 + dc);
        Pointer(60 + c.pointRow, 60 + c.pointColumn);
        fight->units = {};
        fight->usedUnits = 0;
        Human& u = Unit(c.slot, c.kind, 2, 60, 60, c.width, c.height);
        u.pose = c.pose;
        fight->RefreshTargetFlags();
        EXPECT_EQ(u.underPointer, c.under) << c.what;
        EXPECT_EQ(u.inTargetRange, c.inRange) << c.what;
        EXPECT_EQ(fight->UnitFootprintInRange(c.slot), c.inRange == 1) << c.what;
    }
    EXPECT_FALSE(fight->UnitFootprintInRange(-1));
    EXPECT_FALSE(fight->UnitFootprintInRange(TKesh_Fight::UnitCount));
}

TEST_F(TargetFlagsBench, BuildingsUnderTheAreaAreTargetsOnlyInTheZoneModes) {
    struct Case {
        uint8_t mode;
        int32_t battleNumber;
        uint16_t kind;
        bool inArea;  // the aimed area covers the building's piece
        uint8_t inRange;
    };
    const std::vector<Case> cases = {
        {5, 0, 44003, true, 1},   {15, 0, 41391, true, 1}, {11, 0, 44008, true, 0},  // 44008 is no building
        {13, 0, 44003, false, 0}, {12, 9601, 44003, true, 0},                        // its footprint decides
        {0, 0, 44003, true, 0},
    };
    fight->fighters[0].camp = 2;  // the attackers: the headquarters' pieces are of camp 1
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.battleNumber << " " << c.kind);
        // A headquarters battle's piece at (40, 40), set up from the layout; the area marked on it.
        fight->battleKind = fight->setup.mode = 5;
        fight->setup.battleNumber = 5000;
        zonelayout::Layout pieces;
        pieces.Place(c.kind, 1, 40, 40);
        pieces.SetUp();
        fight->ClearObjectAreaMarks();
        fight->Cell(40, 40).areaMark = c.inArea ? 1 : 0;
        fight->MarkObjectsInArea(40, 40);
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.battleNumber;
        Human& u = Unit(0, c.kind, 2, 40, 40);  // the own camp, no mark: only the link makes it a target
        u.ownerIndex = 0;
        fight->RefreshTargetFlags();
        EXPECT_EQ(u.inTargetRange, c.inRange);
    }
    // A link to a record without a piece, or outside the zone table, makes no target.
    fight->battleKind = 5;
    zonelayout::Layout pieces;
    pieces.Place(44003, 1, 40, 40);
    pieces.Place(44003, 0, 40, 40);  // an empty place
    pieces.SetUp();
    fight->Cell(40, 40).areaMark = 1;
    fight->MarkObjectsInArea(40, 40);
    for (int32_t link : {1, 1501, -5}) {
        fight->units[0].ownerIndex = link;
        fight->RefreshTargetFlags();
        EXPECT_EQ(fight->units[0].inTargetRange, 0) << link;
    }
}

TEST_F(TargetFlagsBench, ZoneTargetFlagNotesAValidTargetInTheZoneRangeAndRefreshesTheSeeThrough) {
    // A tower (8 cells high) at (33, 33) of a zone battle; a move mark on its diagonal cell (31, 31) makes it
    // see-through at its next refresh, so its flag shows whether the refresh ran.
    fight->battleKind = fight->setup.mode = 11;
    zonelayout::Layout pieces;
    pieces.Place(45006, 1, 33, 33);
    pieces.SetUp();
    const SiegeBuilding& tower = fight->siegeBuildings[0];
    fight->Cell(31, 31).moveMark = 1;
    fight->Cell(10, 10).targetMark = 1;  // the own fighter's cell does not count
    Fighter(1, 1, 20, 20);               // an ally in the zone range
    fight->Cell(20, 20).targetMark = 1;
    fight->RefreshTargetFlags();
    EXPECT_EQ(fight->zoneTarget, 0);
    EXPECT_EQ(tower.seeThrough, 0) << "no change: no refresh";

    Human& enemy = Unit(3, 1234, 2, 50, 50);
    fight->Cell(50, 50).targetMark = 1;
    fight->RefreshTargetFlags();
    EXPECT_EQ(fight->zoneTarget, 1);
    EXPECT_EQ(tower.seeThrough, 1);
    fight->Cell(31, 31).moveMark = 0;
    fight->RefreshTargetFlags();  // unchanged: no refresh
    EXPECT_EQ(tower.seeThrough, 1);

    enemy.camp = 1;
    fight->validatingCommand = 8;  // a change under a command the see-through does not follow
    fight->RefreshTargetFlags();
    EXPECT_EQ(fight->zoneTarget, 0);
    EXPECT_EQ(tower.seeThrough, 1);

    // Battles 9601..9603 keep the flag outside the zone modes, without the see-through.
    fight->battleKind = 12;
    fight->setup.battleNumber = 9602;
    fight->validatingCommand = 27;
    enemy.camp = 2;
    fight->RefreshTargetFlags();
    EXPECT_EQ(fight->zoneTarget, 1);
    EXPECT_EQ(tower.seeThrough, 1);
}

}  // namespace
