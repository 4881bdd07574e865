// The zone records: set-up from the headquarters layout and the deployment costs of their cells, the
// life of a building unit in 35ths, towers, trigger pieces, the AI's nearest enemy piece, the main
// building's area and the pointer and targeting marks.
#include <gtest/gtest.h>

#include <set>

#include <tuple>
#include <vector>

#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/cell_grid.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/zone_records.h"
#include "features/vosk_kbuildingnpc.h"
#include "player/npc_data.h"

namespace {

// Tests the battle's zone record functions against a hand-made headquarters layout. A test adds
// pieces with Piece, turns them into records with SetUpRecords, calls one battle function, and
// then reads the records, the deployment costs or the sends collected in `sent`. Pieces must be
// placed before SetUpRecords, because that call reads the layout. The number Piece returns is the
// piece's index in layout.working and also its record number in fight->siegeBuildings. The fight
// is a global object that lives from SetUp to TearDown, and tests change its camp, mode or random
// generator directly.
struct ZoneRecordsBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    TVosk_KBuildingNPC layout;
    Tzor_NpcData npcs;
    std::vector<std::tuple<int, int, int>> sent;

    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->battleKind = fight->setup.mode = 5;
        fight->setup.battleNumber = 5000;  // safe zone above row 89, buffer above 87
        fight->highestCell = 250;
        for (auto& d : fight->deployment) d.usable = 1;
        fight->fighters[0].camp = 1;
        // Every kind not in the table reads the first NPC record: its deployment byte is 5.
        npcs.base[0][51] = 5;
        TheBattleSendListener() = [this](uint8_t s, uint8_t b, int32_t v) { sent.emplace_back(s, b, v); };
    }
    void TearDown() override {
        // The listener captured this fixture's address, so it is cleared before the fixture goes
        // away; a later send would otherwise write into a dead vector.
        TheBattleSendListener() = nullptr;
        destroy<TKesh_Fight>();
    }
    // The row and column name the bottom-right cell, and the footprint runs up and to the left. A
    // piece at (20, 10) with 1 row and 4 columns therefore covers columns 7 to 10 of row 20.
    int32_t Piece(uint16_t kind, uint16_t code, uint16_t row, uint16_t column, int32_t rows, int32_t columns,
                  uint8_t state = 0) {
        HeadquartersPiece p;
        p.kind = kind;
        p.code = code;
        p.row = row;
        p.column = column;
        p.rowSpan = rows;
        p.columnSpan = columns;
        p.state = state;
        layout.working.push_back(p);
        return static_cast<int32_t>(layout.working.size()) - 1;
    }
    // Can be called again after a change of camp, mode or NPC byte. The costs are then worked out
    // anew from the same pieces, which several tests use to compare two situations.
    void SetUpRecords(bool slot3 = false) {
        ZoneSetUpContext context;
        context.layout = &layout;
        context.npcs = &npcs;
        context.buildingSlot3 = slot3;
        BattleSetUpZoneRecords(*fight, context);
    }
    uint8_t Cost(int32_t row, int32_t column) { return fight->Deploy(row, column)->moveCost; }
    // Grows the list so that index j exists, leaving the entries in between untouched. A later
    // call that grows the list again may move the entries, so the returned reference should not be
    // kept across calls.
    Human& Merged(size_t j, uint8_t camp, uint8_t row, uint8_t column) {
        if (fight->merged.size() <= j) fight->merged.resize(j + 1);
        Human& h = fight->merged[j];
        h.inUse = 1;
        h.camp = camp;
        h.row = row;
        h.column = column;
        return h;
    }
};

// Each piece stands for one cost rule, on cells of its own so that no rule hides another. The
// empty piece still takes a record number, hence 7 records although one of them is not present.
TEST_F(ZoneRecordsBench, SetUpFillsRecordsAndCosts) {
    const int32_t gate = Piece(45019, 7, 20, 10, 1, 4);
    const int32_t empty = Piece(45001, 0, 30, 30, 2, 2);
    const int32_t ruin = Piece(45001, 3, 40, 40, 1, 1, 2);
    const int32_t passable = Piece(45010, 4, 95, 20, 1, 1);
    const int32_t plain = Piece(47000, 5, 50, 50, 1, 1);
    Piece(45006, 6, 60, 60, 1, 1);      // a standing tower
    Piece(45023, 8, 62, 62, 1, 1, 2);   // a destroyed tower
    SetUpRecords();
    EXPECT_EQ(fight->siegeBuildingCount, 7);
    EXPECT_EQ(fight->towerCount, 1);
    const SiegeBuilding& g = fight->siegeBuildings[static_cast<size_t>(gate)];
    EXPECT_EQ(g.present, 1);
    // The id is 200,000,000 plus 100,000 times the record number plus the piece's code. The gate
    // is record 0, so the middle term drops out; the ruin is record 2 with code 3 and gets
    // 200,200,003.
    EXPECT_EQ(g.buildingId, 200'000'000 + 7);
    EXPECT_EQ(g.hits, 35);
    EXPECT_EQ(g.ownerCamp, 1);
    EXPECT_EQ(g.height, 10);
    EXPECT_LT(g.frame, 3);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(ruin)].buildingId, 200'000'000 + 100'000 * ruin + 3);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(empty)].present, 0) << "value 0 is an empty record";
    // The own camp's gate opens its second and third columns.
    EXPECT_EQ(Cost(20, 10), 30);
    EXPECT_EQ(Cost(20, 9), 1);
    EXPECT_EQ(Cost(20, 8), 1);
    EXPECT_EQ(Cost(20, 7), 30);
    // 0 is the cost a cell had before set-up, so this shows that nothing was written there.
    EXPECT_EQ(Cost(30, 30), 0) << "the empty record leaves its cells";
    EXPECT_EQ(Cost(40, 40), 1);
    EXPECT_EQ(Cost(95, 20), 1) << "45010 in the safe zone";
    EXPECT_EQ(Cost(50, 50), 5) << "the NPC record's byte";
    (void)passable;
    (void)plain;

    // An enemy gate stays closed; an NPC byte of 0 blocks whatever the kind.
    fight->fighters[0].camp = 2;
    SetUpRecords();
    EXPECT_EQ(Cost(20, 9), 30);
    // The same gate cell goes from 1 for the own camp to 30 for an enemy, and now to 99, because a
    // deployment byte of 0 outranks the rule of the kind.
    npcs.base[0][51] = 0;
    SetUpRecords();
    EXPECT_EQ(Cost(20, 9), 99);
    EXPECT_EQ(Cost(40, 40), 1) << "a destroyed piece stays open";
}

TEST_F(ZoneRecordsBench, BuildingSlotGrowsTheFootprint) {
    const int32_t z = Piece(44005, 2, 30, 40, 3, 3);
    SetUpRecords(true);
    const SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(z)];
    // The third building slot adds one row and one column and moves the anchor by one each way, so
    // the top-left corner stays put: 30 - 3 + 1 and 31 - 4 + 1 are both row 28.
    EXPECT_EQ(std::tuple(b.anchorRow, b.anchorColumn, b.rowCount, b.columnCount), std::tuple(31, 41, 4, 4));
    // Only battleKind changes here while setup.mode stays 5, so the growth is decided by
    // battleKind.
    fight->battleKind = 11;
    SetUpRecords(true);
    EXPECT_EQ(std::tuple(b.anchorRow, b.anchorColumn, b.rowCount, b.columnCount), std::tuple(30, 40, 3, 3));
}

TEST_F(ZoneRecordsBench, BuildingLifeInThirtyFifths) {
    const int32_t z = Piece(44003, 2, 30, 40, 2, 2);
    SetUpRecords();
    Human& unit = fight->units[3];
    unit.kind = 44003;
    unit.ownerIndex = z;
    struct Case {
        int32_t maxLife, life, share;
    };
    // One share is maxLife div 35, but at least 1, and the hits are life div share. 69 of 70 gives
    // 69 div 2 = 34, and 1750 of 3500 gives 1750 div 100 = 17. A living building keeps at least 1
    // hit, full life counts as 35 even when maxLife is below 35, and 10 of 20 gives 10.
    const Case cases[] = {{70, 1, 1}, {70, 69, 34}, {70, 70, 35}, {20, 20, 35}, {20, 10, 10}, {3500, 1750, 17}};
    for (const Case& c : cases) {
        unit.maxLife = c.maxLife;
        BattleDamageZoneRecord(*fight, &layout, 3, c.life);
        EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(z)].hits, c.share) << c.maxLife << "/" << c.life;
    }
    EXPECT_EQ(fight->siegeOver, 0);

    // Set again before the last blow, so that the 2 read back from the layout can only come from
    // the call with life 0.
    layout.working[static_cast<size_t>(z)].state = 0;
    BattleDamageZoneRecord(*fight, &layout, 3, 0);
    const SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(z)];
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(layout.working[static_cast<size_t>(z)].state, 2);
    EXPECT_EQ(fight->siegeOver, 1);
    EXPECT_EQ(fight->rangeRefresh, 1);
    EXPECT_EQ(fight->outcomeRequest, 1);
    // (29, 39) is the corner opposite the anchor (30, 40), so the whole 2 by 2 footprint has been
    // opened and not just the anchor cell.
    EXPECT_EQ(Cost(29, 39), 1);

    // A link the server named outside the table, or none, changes nothing.
    for (int32_t link : {-1, 1501, -5}) {
        unit.ownerIndex = link;
        EXPECT_NO_THROW(BattleDamageZoneRecord(*fight, &layout, 3, 0));
    }
}

TEST_F(ZoneRecordsBench, TowersShootAboutOnceInTenWithTwentyFiveTowers) {
    const int32_t z = Piece(45006, 2, 30, 30, 1, 1);
    SetUpRecords();
    fight->computingClient = true;
    // Overwrites the real count of 1 to fix the odds; the layout still holds a single tower, so
    // every shot comes from record z.
    fight->towerCount = 25;
    fight->random = WireRandom(12345);
    Merged(0, 2, 31, 30);
    int tries = 0;
    constexpr int Rounds = 4000;
    for (int i = 0; i < Rounds; ++i) {
        // A tower that is still busy does not shoot, so activity left over from an earlier round
        // would lower the count.
        fight->siegeBuildings[static_cast<size_t>(z)].activity = 0;
        // -7 is neither an index nor the -1 for no target, so any other value afterwards shows
        // that the tower got past the random draw and chose.
        fight->lastTowerTarget = -7;
        BattleTowersShoot(*fight);
        if (fight->lastTowerTarget != -7) ++tries;
    }
    // One chance in 25 div 10 + 8 = 10: 400 expected.
    EXPECT_GT(tries, 330);
    EXPECT_LT(tries, 470);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), std::tuple(243, 3, z));
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(z)].targetRow, 31);

    // A tower whose shot is still playing does not shoot.
    sent.clear();
    fight->siegeBuildings[static_cast<size_t>(z)].activity = 2;
    for (int i = 0; i < 200; ++i) BattleTowersShoot(*fight);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ZoneRecordsBench, TowerSkipsBufferZoneOwnCampAndHighIndices) {
    const int32_t z = Piece(45023, 2, 80, 30, 1, 1);  // reach 6, measured from (79, 29)
    SetUpRecords();
    Merged(0, 2, 88, 29);       // in the buffer zone
    Merged(1, 1, 80, 29);       // own camp
    Merged(2, 2, 79, 36);       // distance 7: out of reach
    Merged(280, 2, 80, 30);     // past index 255
    fight->merged[2].defeated = 0;
    fight->computingClient = true;
    // The choice is random and may come out as -1, so many seeds are tried to give a wrongly
    // accepted fighter a chance to be picked.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        fight->random = WireRandom(seed);
        const int32_t t = BattleTowerChooseTarget(*fight, z);
        EXPECT_TRUE(t == -1 || t == 280) << "seed " << seed << " chose " << t;
        fight->siegeBuildings[static_cast<size_t>(z)].activity = 0;
        // A count of 0 gives one chance in 0 div 10 + 8 = 8, so over 300 seeds the shooting step
        // gets past its draw many times.
        fight->towerCount = 0;
        BattleTowersShoot(*fight);
    }
    EXPECT_TRUE(sent.empty()) << "index 280 is never shot at";
    // A record number outside the table raises here, whereas BattleDamageZoneRecord ignores a bad
    // link.
    EXPECT_THROW(BattleTowerChooseTarget(*fight, 1501), std::exception);
}

// The towers draw from the battle's seeded generator, so every client of the battle computes the same
// shots: the same seed gives the same run of choices, and the choice does depend on the seed.
TEST_F(ZoneRecordsBench, TowerChoiceFollowsTheBattlesSeed) {
    const int32_t z = Piece(45006, 2, 40, 40, 1, 1);  // reach 10, measured from (39, 39)
    SetUpRecords();
    Merged(0, 2, 39, 42);
    Merged(1, 2, 37, 39);
    Merged(2, 2, 35, 45);
    const auto choices = [&](uint32_t seed) {
        // Reseeding at the start of each run makes it depend on the seed alone; the 24 draws then
        // advance the same generator.
        fight->random = WireRandom(seed);
        std::vector<int32_t> run;
        for (int i = 0; i < 24; ++i) run.push_back(BattleTowerChooseTarget(*fight, z));
        return run;
    };
    std::set<std::vector<int32_t>> runs;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const std::vector<int32_t> run = choices(seed);
        EXPECT_EQ(choices(seed), run) << "seed " << seed;
        runs.insert(run);
    }
    EXPECT_GT(runs.size(), 1u) << "the choice ignores the seed";
}

TEST_F(ZoneRecordsBench, TriggerPiecesFireForOtherCamps) {
    const int32_t trap = Piece(46001, 2, 31, 31, 2, 2);
    // The spent trap and the wall cover the same cells as the live trap, so exactly one send
    // proves that state 1 and a kind that is no trigger are both passed over.
    const int32_t spent = Piece(46002, 3, 31, 31, 2, 2, 1);
    const int32_t wall = Piece(45001, 4, 31, 31, 2, 2);
    SetUpRecords();
    fight->computingClient = true;
    BattleTriggerZones(*fight, 30, 30, 1);
    EXPECT_TRUE(sent.empty()) << "the piece's own camp";
    BattleTriggerZones(*fight, 30, 30, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::tuple(241, 3, trap));
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(trap)].activity, 2);
    BattleTriggerZones(*fight, 29, 30, 2);
    EXPECT_EQ(sent.size(), 1u) << "off the footprint";
    fight->computingClient = false;
    BattleTriggerZones(*fight, 31, 31, 2);
    EXPECT_EQ(sent.size(), 1u);
    (void)spent;
    (void)wall;
}

TEST_F(ZoneRecordsBench, NearestEnemyPieceForTheAi) {
    const int32_t nearA = Piece(45001, 2, 20, 20, 1, 1);
    const int32_t nearB = Piece(45001, 3, 20, 24, 1, 1);
    // This piece lies on the unit's own cell at distance 0 and would win at once if trigger pieces
    // were allowed.
    Piece(46001, 4, 22, 22, 1, 1);  // a trigger piece is never a target
    Piece(45001, 5, 95, 22, 1, 1);  // in the safe zone
    SetUpRecords();
    Human& u = fight->units[0];
    u.camp = 2;
    u.row = 22;
    u.column = 22;
    u.behaviour[0] = 10;
    // In this profile entry 8 switches the search on and entry 10 is the greatest distance
    // accepted. Both pieces lie two rows and two columns away, within 5 but beyond 1.
    u.behaviour[8] = 1;
    u.behaviour[10] = 5;
    int32_t d = 0;
    EXPECT_EQ(BattleNearestEnemyZone(*fight, 0, d), nearB) << "ties go to the later record";
    EXPECT_EQ(d, BattleCellDistance(22, 22, 20, 24));
    EXPECT_EQ(u.targetTable, 3);
    u.behaviour[10] = 1;
    EXPECT_EQ(BattleNearestEnemyZone(*fight, 0, d), -1) << "farther than the profile allows";
    u.behaviour[10] = 5;
    u.behaviour[8] = 0;
    EXPECT_EQ(BattleNearestEnemyZone(*fight, 0, d), -1);
    // A destroyed target is let go.
    u.behaviour[8] = 1;
    u.targetTable = 3;
    u.targetIndex = nearA;
    fight->siegeBuildings[static_cast<size_t>(nearA)].state = 2;
    BattleNearestEnemyZone(*fight, 0, d);
    EXPECT_EQ(u.targetIndex, -1);
    u.targetIndex = 5000;  // outside the table
    EXPECT_NO_THROW(BattleNearestEnemyZone(*fight, 0, d));
}

TEST_F(ZoneRecordsBench, MainBuildingStepEndsOnTheSecondRunWithOneBuilding) {
    const int32_t main = Piece(44004, 2, 40, 40, 3, 3);
    const int32_t near = Piece(45001, 3, 44, 43, 1, 1);
    const int32_t far = Piece(45001, 4, 46, 40, 1, 1);
    SetUpRecords();
    TKesh& screen = make<TKesh>();
    // The first run leaves zoneStepDone at 0; only the second reports the end, so a caller has to
    // repeat the step.
    BattleMarkMainBuildingArea(*fight, screen);
    EXPECT_EQ(screen.zoneStepDone, 0);
    BattleMarkMainBuildingArea(*fight, screen);
    EXPECT_EQ(screen.zoneStepDone, 1);
    EXPECT_EQ(std::tuple(screen.zoneRow, screen.zoneColumn), std::tuple(40, 40));
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(main)].nearMainBuilding, 1);
    // The building covers rows 38 to 40. A piece 4 rows and 3 columns from its anchor counts as
    // near, one 6 rows away does not.
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(near)].nearMainBuilding, 1);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(far)].nearMainBuilding, 0);
    destroy<TKesh>();
}

TEST_F(ZoneRecordsBench, PointerTargetAndAreaMarks) {
    const int32_t piece = Piece(45001, 2, 30, 30, 2, 3);
    SetUpRecords();
    SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(piece)];
    // The footprint covers rows 29 to 30 and columns 28 to 30. (29, 28) is its far corner, and
    // column 27 is the first one outside.
    fight->hoverRow = 29;
    fight->hoverColumn = 28;
    BattleMarkZonesUnderPointer(*fight);
    EXPECT_EQ(b.underPointer, 1);
    fight->hoverColumn = 27;
    BattleMarkZonesUnderPointer(*fight);
    EXPECT_EQ(b.underPointer, 0);

    EXPECT_TRUE(BattleIsOwnZoneOnCell(*fight, 29, 28, 1));
    EXPECT_FALSE(BattleIsOwnZoneOnCell(*fight, 29, 28, 2));

    // The piece belongs to camp 1, so moving the own fighter to camp 2 makes it an enemy piece
    // that can be targeted.
    fight->fighters[0].camp = 2;
    fight->validatingCommand = 3;
    fight->Cell(29, 29).targetMark = 1;
    BattleMarkTargetedZones(*fight, 29, 29);
    EXPECT_EQ(b.targeted, 1);
    // Another command does not merely skip the marking, it also takes back the mark set before.
    fight->validatingCommand = 1;
    BattleMarkTargetedZones(*fight, 29, 29);
    EXPECT_EQ(b.targeted, 0);

    fight->Cell(30, 30).areaMark = 1;
    BattleMarkZonesInArea(*fight, 30, 30);
    EXPECT_EQ(b.inArea, 1);
    BattleClearZonesInArea(*fight);
    EXPECT_EQ(b.inArea, 0);

    EXPECT_TRUE(BattleZoneAreaTest(*fight, piece, 30, 30));
    EXPECT_FALSE(BattleZoneAreaTest(*fight, piece, 29, 30)) << "only the anchor cell";
    EXPECT_FALSE(BattleZoneAreaTest(*fight, 1501, 30, 30));
}

TEST_F(ZoneRecordsBench, SeeThroughWhenThePieceHidesTheOwnFighter) {
    const int32_t tower = Piece(45006, 2, 30, 30, 1, 1);  // height 8
    const int32_t other = Piece(47000, 3, 30, 40, 1, 1);
    SetUpRecords();
    Human& own = fight->fighters[0];
    own.row = 10;
    own.column = 10;
    BattleRefreshZoneSeeThrough(*fight);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(tower)].seeThrough, 0);
    // Six rows and columns up and to the left of the tower's anchor the fighter is hidden by the
    // tower; twenty away it was not.
    own.row = 24;
    own.column = 24;
    BattleRefreshZoneSeeThrough(*fight);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(tower)].seeThrough, 1);
    fight->Cell(26, 36).moveMark = 1;
    BattleRefreshZoneSeeThrough(*fight);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(other)].seeThrough, 0) << "not a see-through kind";
}

}  // namespace
