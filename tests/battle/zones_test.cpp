// The zone rows of the zone battles, the fixed cell lists of the battle maps, the move-mark trimming at
// zone borders, the zone notices and the cells blocked at set-up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/zones.h"

namespace {

// Checks the row and cell rules of the battle maps: safe and buffer rows, fixed cell lists, walls
// and gates, trimmed move marks, zone notices and cells blocked at set-up. Battle fixes the mode
// and battle number, and the rule functions then read them from the shared fight object. Most
// tests walk a table of cases on that one object, so each case must set again whatever an earlier
// one changed. BattleTrimZoneMoveMarks raises zoneClipped when it removes a mark, and the notice
// functions report that refusal and clear it.
struct ZonesBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->highestCell = 250;
    }
    void TearDown() override { destroy<TKesh_Fight>(); }
    // Sets both copies of the mode together, so that no rule sees a battleKind that disagrees with
    // setup.mode.
    void Battle(uint8_t mode, int32_t number) {
        fight->battleKind = mode;
        fight->setup.mode = mode;
        fight->setup.battleNumber = number;
    }
};

TEST_F(ZonesBench, ZoneRowsFollowModeAndBattleNumber) {
    struct Case {
        uint8_t mode;
        int32_t battle, row;
        bool safe, buffer;
    };
    // With battle 5000 in mode 11 the safe rows start at 90 and the buffer rows at 88. A safe row
    // also counts as buffer, so row 90 answers true twice while 88 and 89 answer true for the
    // buffer only. Battle 9607 shifts the borders: 152 is buffer and 153 is safe.
    const Case cases[] = {
        {11, 5000, 90, true, true},    {11, 5000, 89, false, true},   {11, 5000, 88, false, true},
        {11, 5000, 87, false, false},  {5, 9607, 152, false, true},   {5, 9607, 153, true, true},
        {5, 9607, 150, false, false},  {5, 9610, 147, true, true},    {5, 9612, 151, true, true},
        {15, 1, 90, true, true},       {13, 9606, 200, false, false},  // siege numbers outside mode 5: none
        {12, 9601, 200, false, false}, {1, 5000, 200, false, false},
    };
    for (const Case& c : cases) {
        Battle(c.mode, c.battle);
        // The mode is cast to int because a uint8_t would be printed as a character.
        EXPECT_EQ(BattleIsInSafeZone(*fight, c.row), c.safe) << int(c.mode) << "/" << c.battle << " row " << c.row;
        EXPECT_EQ(BattleIsInBufferZone(*fight, c.row), c.buffer) << int(c.mode) << "/" << c.battle << " row " << c.row;
    }
}

TEST_F(ZonesBench, CellListsAnswerTheirBattleOnly) {
    using Test = std::function<bool(TKesh_Fight&, int32_t, int32_t)>;
    // The rules are wrapped to one signature so that the table can point at them. The table holds
    // plain pointers, so these objects must stay alive until the loop ends.
    const Test baseStrip = [](TKesh_Fight& f, int32_t r, int32_t c) { return BattleIsInBaseStrip(f, r, c); };
    const Test exit = [](TKesh_Fight& f, int32_t r, int32_t c) { return BattleIsExitCell(f, r, c); };
    const Test teleport = [](TKesh_Fight& f, int32_t r, int32_t c) { return BattleIsTeleportCell(f, r, c); };
    const Test modeTeleport = [](TKesh_Fight& f, int32_t r, int32_t c) { return BattleIsModeTeleportCell(f, r, c); };
    const Test siege = [](TKesh_Fight& f, int32_t r, int32_t c) { return BattleIsSiegeBlockedCell(f, r, c); };
    const Test obstacle = [](TKesh_Fight& f, int32_t r, int32_t c) { return BattleIsObstacleCell(f, r, c); };
    const Test barrier = [](TKesh_Fight& f, int32_t r, int32_t c) { return BattleIsBarrierCell(f, r, c); };
    struct Case {
        const char* what;
        const Test* test;
        uint8_t mode;
        int32_t battle, row, column;
        bool expected;
    };
    // Most hits are paired with a near miss: the next column, the row after the range, or the same
    // cell under another battle number or mode. This pins the borders of the lists as well as
    // their contents.
    const Case cases[] = {
        {"strip end of row 80", &baseStrip, 26, 1733400, 80, 87, true},
        {"row 81 stops a column earlier", &baseStrip, 26, 1733400, 81, 87, false},
        {"strip of another battle", &baseStrip, 26, 1733600, 80, 87, false},
        {"exit column over rows 44-47", &exit, 23, 1711400, 47, 33, true},
        {"past the row range", &exit, 23, 1711400, 48, 33, false},
        {"second column group", &exit, 23, 1711700, 38, 62, true},
        {"first group of row 30", &teleport, 23, 1712200, 30, 22, true},
        {"second group of row 30", &teleport, 23, 1712200, 30, 41, true},
        {"between the groups", &teleport, 23, 1712200, 30, 40, false},
        {"last row of a row range", &modeTeleport, 25, 1736300, 51, 53, true},
        {"wall of 9608", &siege, 5, 9608, 119, 93, true},
        {"9612 shares 9608's walls", &siege, 5, 9612, 88, 93, true},
        {"gap in the wall", &siege, 5, 9606, 82, 101, false},
        {"siege walls need mode 5", &siege, 13, 9606, 81, 100, false},
        {"single obstacle", &obstacle, 14, 460000, 18, 24, true},
        {"next to it", &obstacle, 14, 460000, 18, 23, false},
        {"645600 shares 645500's barrier", &barrier, 14, 645600, 25, 30, true},
        {"off the field", &barrier, 14, 819100, -1, 14, false},
    };
    for (const Case& c : cases) {
        Battle(c.mode, c.battle);
        EXPECT_EQ((*c.test)(*fight, c.row, c.column), c.expected) << c.what;
    }
    // This rule takes the map number directly and needs no battle.
    EXPECT_TRUE(BattleIsMapTeleportCell(17168, 21, 33));
    EXPECT_TRUE(BattleIsMapTeleportCell(17168, 21, 12));
    EXPECT_FALSE(BattleIsMapTeleportCell(17168, 21, 14));
    EXPECT_FALSE(BattleIsMapTeleportCell(17001, 21, 33));
}

TEST_F(ZonesBench, TeamBattleWallsAndGatesFollowTheGateUnits) {
    Battle(19, 1);
    // On map 17339 the wall fills everything from row 98 on, up to the last cell, and row 97 is
    // open.
    EXPECT_TRUE(BattleIsMapWallCell(*fight, 17339, 98, 0));
    EXPECT_TRUE(BattleIsMapWallCell(*fight, 17339, 250, 250));
    EXPECT_FALSE(BattleIsMapWallCell(*fight, 17339, 97, 10));
    // Gate 1 of map 17002 (units slot 85, kind 60329) adds its cells only while it stands.
    EXPECT_TRUE(BattleIsMapWallCell(*fight, 17002, 16, 47));
    EXPECT_FALSE(BattleIsMapWallCell(*fight, 17002, 59, 47));
    Human& gate1 = fight->units[85];
    gate1.kind = 60329;
    gate1.life = 1;
    EXPECT_TRUE(BattleIsMapWallCell(*fight, 17002, 59, 47));
    EXPECT_FALSE(BattleIsMapWallCell(*fight, 17002, 59, 80)) << "gate 2 does not stand";
    EXPECT_TRUE(BattleIsGateCell(*fight, 17002, 71, 56));
    // The gate unit is read at each call, so its cells open as soon as its life is 0, with no
    // further set-up.
    gate1.life = 0;
    EXPECT_FALSE(BattleIsMapWallCell(*fight, 17002, 59, 47));
    EXPECT_FALSE(BattleIsGateCell(*fight, 17002, 71, 56));
    gate1.life = 5;
    gate1.kind = 60330;  // alive but not the gate's kind
    EXPECT_FALSE(BattleIsGateCell(*fight, 17002, 71, 56));

    // Gate 2 bars the far side of row 71 between columns 57 and 77.
    Human& gate2 = fight->units[86];
    // Gate 1 still has the wrong kind here, so the answers for map 17002 below come from gate 2
    // alone.
    gate2.kind = 60330;
    gate2.life = 9;
    // Which side is barred depends on the row of the own fighter. From row 60 the cells beyond row
    // 71 are closed and its own side is open; from row 80 it is the other way round.
    fight->fighters[0].row = 60;
    EXPECT_TRUE(BattleIsGateCell(*fight, 17002, 80, 60));
    EXPECT_FALSE(BattleIsGateCell(*fight, 17002, 60, 60));
    // Column 78 lies just past the gate's last column, 77.
    EXPECT_FALSE(BattleIsGateCell(*fight, 17002, 80, 78));
    fight->fighters[0].row = 80;
    EXPECT_TRUE(BattleIsGateCell(*fight, 17002, 60, 60));
    EXPECT_TRUE(BattleIsGateCell(*fight, 17002, 71, 72));
    // Maps 17128 and 17129: the gate cells are the walls.
    EXPECT_TRUE(BattleIsGateCell(*fight, 17128, 27, 60));
    EXPECT_FALSE(BattleIsGateCell(*fight, 17500, 27, 60));
}

TEST_F(ZonesBench, MoveMarksStopAtTheZoneTheFighterMayNotEnter) {
    // ownRow is where the fighter stands and row is where the move mark lies. In the first case
    // the fighter stands in buffer row 88 and the mark on row 90, which is safe, so the mark goes.
    struct Case {
        const char* what;
        uint8_t mode, camp, tally;
        uint8_t ownRow;
        int32_t row;
        bool kept;
    };
    // Mode 11 on an ordinary battle: safe above row 89, buffer above 87.
    const Case cases[] = {
        {"camp 2 in the buffer loses the safe zone", 11, 2, 0, 88, 90, false},
        {"camp 2 already safe keeps it", 11, 2, 0, 95, 90, true},
        {"camp 2 may walk into the buffer", 11, 2, 0, 80, 88, true},
        {"camp 1 may not walk into the buffer", 11, 1, 0, 80, 88, false},
        {"camp 1 may enter the safe zone from the buffer", 11, 1, 0, 88, 95, true},
        {"a tally holder may not enter the buffer", 13, 2, 1, 80, 88, false},
        {"mode 15 trims nothing", 15, 2, 0, 80, 95, true},
    };
    for (const Case& c : cases) {
        Battle(c.mode, 5000);
        // Reset for each case, since a 1 left by an earlier refusal would fail the next case that
        // keeps its mark.
        fight->zoneClipped = 0;
        Human& own = fight->fighters[0];
        own.camp = c.camp;
        own.tigerTally = c.tally;
        own.row = c.ownRow;
        fight->Cell(c.row, 10).moveMark = 1;
        BattleTrimZoneMoveMarks(*fight, c.row, 10);
        EXPECT_EQ(fight->Cell(c.row, 10).moveMark != 0, c.kept) << c.what;
        // The flag must rise exactly when a mark was removed, because the notices rely on it.
        EXPECT_EQ(fight->zoneClipped != 0, !c.kept) << c.what;
    }
}

TEST_F(ZonesBench, ZoneNoticesClearTheRefusalFlag) {
    using Notes = std::vector<std::string>;
    Battle(5, 5000);
    Human& own = fight->fighters[0];
    own.camp = 2;
    own.tigerTally = 1;
    own.row = 80;
    fight->validatingCommand = 1;
    fight->zoneClipped = 1;
    EXPECT_EQ(BattleNoteZoneLeave(*fight, 88, 10), Notes{"持有虎符者无法进入缓冲区域"_gbk});
    EXPECT_EQ(fight->zoneClipped, 0);
    EXPECT_EQ(BattleNoteZoneLeave(*fight, 88, 10), Notes{}) << "the flag was consumed";
    // Raised again because the first notice used it up. Row 95 is a safe row and row 88 only a
    // buffer row, so the same tally holder now gets the other text.
    fight->zoneClipped = 1;
    EXPECT_EQ(BattleNoteZoneLeave(*fight, 95, 10), Notes{"无法进入安全区域"_gbk});

    own.tigerTally = 0;
    own.row = 95;
    // The leave notice needs no refused move: the fighter goes from safe row 95 to row 80, where a
    // move mark shows that the step is allowed.
    fight->Cell(80, 10).moveMark = 1;
    EXPECT_EQ(BattleNoteZoneLeave(*fight, 80, 10), Notes{"你已离开安全区域,将不再受到保护"_gbk});
}

TEST_F(ZonesBench, SafeZoneAttackNoticeOnlyForAttacks) {
    Battle(15, 5000);
    // Raised once for all three calls and checked after the last. Command 1 is not an attack and
    // gives no text, while 27 gives one only for a row in the safe zone.
    fight->zoneClipped = 1;
    fight->validatingCommand = 1;
    EXPECT_EQ(BattleNoteSafeZoneAttack(*fight, 95), "");
    fight->validatingCommand = 27;
    EXPECT_EQ(BattleNoteSafeZoneAttack(*fight, 80), "") << "outside the safe zone";
    EXPECT_EQ(BattleNoteSafeZoneAttack(*fight, 95), "安全区域范围攻击无效"_gbk);
    EXPECT_EQ(fight->zoneClipped, 0);
}

TEST_F(ZonesBench, BlockedCellsWithinTheUsedGrid) {
    Battle(13, 9603);
    // The limit holds for rows and columns alike: row 73 is inside and gets blocked, while row 83
    // and column 83 are left at 0.
    fight->highestCell = 80;
    BattleMarkBlockedCells(*fight);
    EXPECT_EQ(fight->Deploy(73, 52)->moveCost, 99);
    EXPECT_EQ(fight->Deploy(73, 51)->moveCost, 99);
    EXPECT_EQ(fight->Deploy(73, 53)->moveCost, 0);
    EXPECT_EQ(fight->Deploy(83, 45)->moveCost, 0) << "row 83 lies beyond the used grid";
    EXPECT_EQ(fight->Deploy(51, 83)->moveCost, 0) << "column 83 lies beyond the used grid";

    // Battle 1713401 comes before 1713400 on purpose: the second call writes 99 into the very cell
    // the first must leave at 0.
    Battle(14, 1713401);
    fight->highestCell = 250;
    BattleMarkBlockedCells(*fight);
    EXPECT_EQ(fight->Deploy(23, 57)->moveCost, 0);
    Battle(14, 1713400);
    BattleMarkBlockedCells(*fight);
    EXPECT_EQ(fight->Deploy(23, 57)->moveCost, 99);
    Battle(20, 7);
    BattleMarkBlockedCells(*fight);
    EXPECT_EQ(fight->Deploy(61, 65)->moveCost, 99);
}

}  // namespace
