// The battle set-up's own record, units table, cell layout and deployment.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_slice.h"
#include "battle/deployment.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "features/events/hero_table.h"
#include "net/zor_comm.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_manmanager.h"

namespace {

// The NPCs the battle's units are made of: name, life, highest life, footprint code.
struct DeployNpc {
    std::string name;
    int32_t life = 0, maxLife = 0;
    uint8_t footprint = 0;
};

// The fight is held by a plain pointer and made in SetUp, because one test destroys it and makes
// another. The role, the NPC table and the objects are members, so they exist before SetUp runs
// and outlast TearDown.
struct DeployBench : ::testing::Test {
    static constexpr uint32_t Key = 0x5A17;
    TKesh_Fight* fight = nullptr;
    // The three values of each battle send, in the order sent. Reports() counts them by the first
    // value.
    std::vector<std::tuple<int, int, int>> sent;
    Made<Tzor_Role> role;
    Made<Tzor_NpcData> npcTable;
    Made<TVosk_objArray> objects{TVosk_objArray::NoArchives{}};

    void SetUp() override {
        fight = &make<TKesh_Fight>();
        // The listener captures this fixture, so TearDown has to clear it. Otherwise a later send
        // would call into a destroyed object.
        TheBattleSendListener() = [this](uint8_t s, uint8_t b, int32_t v) { sent.emplace_back(s, b, v); };
        role->id = 7;
        role->SetName("tester");
        role->StoreAttr(24, 300);  // life
        role->StoreAttr(23, 400);  // highest life
        role->StoreAttr(27, 55);   // inner force
        role->statuses[3] = 2;
        objects->ClearAll();
        // Gives the name "object12" that the NPC entry with objectIndex 12 is expected to take in
        // place of its NPC's own name.
        TVosk_Object& twelve = objects->At(12);
        twelve.npcNumber = 1;
        twelve.name = "object12";
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        TheBattleScreenHooks() = BattleScreenHooks{};
        TheBattleSendListener() = nullptr;
    }
    // The NPC data file of these NPCs (in number order, as the file keeps them), read into the table.
    void Npcs(const std::map<int32_t, DeployNpc>& npcs) {
        std::vector<fixtures::NpcSpec> specs;
        for (const auto& [number, n] : npcs) {
            fixtures::NpcSpec spec;
            spec.number = static_cast<uint16_t>(number);
            spec.name = n.name;
            spec.life = n.life;
            spec.maxLife = n.maxLife;
            spec.footprint = n.footprint;
            specs.push_back(spec);
        }
        // A failed ASSERT leaves only this helper. The calling test goes on with whatever the
        // table then holds.
        ASSERT_TRUE(npcTable->ReadNpcFile(fixtures::NpcFileBytes(specs, Key, false), 1, Key));
    }
    // A field of cells 0..last whose camp lines are rows 2 (camp 1) and last - 2 (camp 2), columns 2..5.
    void Field(uint8_t mode, int32_t last = 20) {
        // Sets the mode in both places that hold it, the set-up and the running battle, so the two
        // agree whichever one a step reads.
        fight->setup.mode = fight->battleKind = mode;
        fight->fieldWidth = 800;
        // A cell step is 16 high, so last = 20 gives a height of 320 and a highest cell of 20,
        // with the camp lines on rows 2 and 18. Camp cells from an earlier call with another size
        // are not cleared here.
        fight->fieldHeight = last * 16;
        fight->LayOutCells();
        for (int32_t c = 2; c <= 5; ++c) {
            *fight->Deploy(2, c) = {1, 1, 0, 0};
            *fight->Deploy(last - 2, c) = {1, 2, 0, 0};
        }
    }
    // Sets three fields only and returns the record, so a test can go on to set a column or a
    // flag. Index 0 is the own fighter.
    Human& Fighter(size_t i, uint8_t camp, uint8_t listIndex) {
        Human& f = fight->fighters[i];
        f.inUse = 1;
        f.camp = camp;
        f.listIndex = listIndex;
        return f;
    }
    // The tests use selector 227, the send that goes out when the own fighter is placed.
    int Reports(int selector) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](auto& s) { return std::get<0>(s) == selector; }));
    }
};

TEST_F(DeployBench, TheOwnRecordTakesTheRoleOrTheModesFixedValues) {
    struct Case {
        uint8_t mode, hero, participation;
        int32_t life, maxLife, inner;
        uint8_t unlabelled;
    };
    // Read from the hero table instead of written as numbers, so the expected values follow the
    // table.
    const HeroRecord& hero4 = HeroTable::At(13, 4);
    const Case cases[] = {
        {1, 0, 0, 300, 400, 55, 0},
        {11, 31, 0, 18000, 18000, 1000, 0},
        {11, 36, 0, 50000, 50000, 1000, 0},
        {11, 0, 0, 300, 400, 55, 0},   // no hero: the role's values
        {11, 37, 6, 300, 400, 55, 1},  // a spectator is marked
        {13, 4, 0, hero4.life, hero4.life, hero4.innerPower, 0},
        {13, 99, 0, 300, 400, 55, 0},  // outside the hero table
        {15, 0, 0, 1000, 1000, 1000, 0},
    };
    for (const Case& c : cases) {
        // A fresh record keeps one case's values from passing for the next one's. The hero index
        // has to be set after this reset and before SetupOwnRecord, which chooses the values by
        // it.
        fight->fighters[0] = Human{};
        fight->fighters[0].heroIndex = c.hero;
        fight->setup.mode = c.mode;
        fight->setup.typeByte = c.participation;
        fight->SetupOwnRecord();
        const Human& me = fight->fighters[0];
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " hero " << int(c.hero));
        EXPECT_EQ(me.inUse, 1);
        EXPECT_EQ(me.id, 7);
        EXPECT_EQ(me.kind, 7);
        EXPECT_EQ(me.name, "tester");
        EXPECT_EQ(me.life, c.life);
        EXPECT_EQ(me.maxLife, c.maxLife);
        EXPECT_EQ(me.innerPower, c.inner);
        EXPECT_EQ(me.unlabelled, c.unlabelled);
        // Slot 3 comes from the role's statuses, in the fixed-value modes as well.
        EXPECT_EQ(me.statusSlots[3], 2);
    }
    // The team battle keeps what its own set-up gives; the kind follows the id and the statuses clear.
    fight->fighters[0] = Human{};
    // An id other than the role's 7 shows that mode 19 does not overwrite it. Life likewise stays
    // 0 instead of taking the role's 300.
    fight->fighters[0].id = 321;
    fight->fighters[0].statusSlots[5] = 9;
    fight->setup.mode = 19;
    fight->SetupOwnRecord();
    EXPECT_EQ(fight->fighters[0].kind, 321);
    EXPECT_EQ(fight->fighters[0].statusSlots[5], 0);
    EXPECT_EQ(fight->fighters[0].life, 0);
    // On the hand-over link the home server's label leads the name, cut to 20 bytes whole characters.
    WireFakeLink fake;
    Made<Tzor_Commute> link{fake.Factory()};
    // The link's state is what brings in the label: the same mode 1 gave the plain name in the
    // cases above.
    link->SetOnSecondLink();
    Made<Tzor_ManManager> men;
    men->ownId = 7;
    men->AddMan(7);
    men->OwnCharacter()->homeServer = "南方一"_gbk;
    role->SetName("一二三四五六七"_gbk);
    fight->setup.mode = 1;
    fight->SetupOwnRecord();
    // The label takes 6 bytes and the space 1, leaving 13 of the 20. Six two-byte characters fill
    // 12 of them, and the seventh would end at byte 21, so it is dropped whole.
    EXPECT_EQ(fight->fighters[0].name, "南方一 一二三四五六"_gbk);
}

// The control panel's bars show the own fighter's battle values in the contest battles only.
TEST_F(DeployBench, TheContestBattlesOwnValuesStandInForThePanelsBars) {
    struct Case {
        uint8_t mode, hero;
        BattlePanelCounters shown;
    };
    // Life and its maximum come first, then the inner force twice. Mode 13 with hero 99 shows that
    // the role's values are used when the hero is outside the table, and mode 1 must leave the
    // counters at their defaults.
    const Case cases[] = {
        {11, 31, {11, 18000, 18000, 1000, 1000, 0}},
        {15, 0, {15, 1000, 1000, 1000, 1000, 0}},
        {13, 99, {13, 300, 400, 55, 55, 0}},  // no hero of the table: the role's values
        {1, 0, {}},
    };
    for (const Case& c : cases) {
        fight->fighters[0] = Human{};
        fight->fighters[0].heroIndex = c.hero;
        fight->setup.mode = fight->battleKind = c.mode;
        // The counters are read from the own record, so it has to be set up first for each case.
        fight->SetupOwnRecord();
        const BattlePanelCounters b = TheBattleSlice().PanelCounters();
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(std::tuple(b.kind, b.counter, b.counterMax, b.value, b.second),
                  std::tuple(c.shown.kind, c.shown.counter, c.shown.counterMax, c.shown.value, c.shown.second));
    }
    destroy<TKesh_Fight>();
    EXPECT_EQ(TheBattleSlice().PanelCounters().kind, 0) << "no battle";
    // The fixture's pointer would otherwise be left pointing at the destroyed fight.
    fight = &make<TKesh_Fight>();
}

TEST_F(DeployBench, AnEventBattlesSceneUnitsBecomeTheUnitsInCellOrder) {
    Field(3, 10);
    Npcs({{501, {"wolf", 80, 90, 31}}, {777, {"a very long npc name that is cut", 5, 5, 0}}});
    // Cells are walked row by row: (1, 4), then (3, 0), then (7, 7). A walk by columns would put
    // NPC 777 first and change the ids and names expected below.
    fight->Cell(1, 4).sceneUnit = 501;
    fight->Cell(1, 4).sceneUnitCamp = 2;
    fight->Cell(3, 0).sceneUnit = 777;
    fight->Cell(3, 0).sceneUnitCamp = 3;
    fight->Cell(7, 7).sceneUnit = 501;
    fight->setup.enemyTotal = 40;  // the scene's cells decide
    fight->SetupUnitTable();
    EXPECT_EQ(fight->setup.enemyTotal, 3);
    // An id is 100000000 + index * 100000 + NPC number. The index keeps the two units of NPC 501
    // apart: 100000501 and 100200501.
    EXPECT_EQ(fight->units[0].id, 100000000 + 501);
    EXPECT_EQ(fight->units[1].id, 100100000 + 777);
    EXPECT_EQ(fight->units[2].id, 100200000 + 501);
    EXPECT_EQ(fight->units[0].name, "wolf");
    // Unit names are cut to 20 bytes, which here ends exactly after "name".
    EXPECT_EQ(fight->units[1].name, "a very long npc name");
    EXPECT_EQ(fight->units[1].camp, 3);
    EXPECT_EQ(fight->highestCamp >= 3, true);
    EXPECT_EQ(fight->units[0].life, 80);
    EXPECT_EQ(fight->units[0].maxLife, 90);
    EXPECT_EQ(fight->units[0].footprintShape, 3);  // code 31: shape 3 of size 1
    EXPECT_EQ(fight->units[0].footprintValue, 1);
    EXPECT_EQ(fight->units[0].footprintWidth, 2);
    EXPECT_FALSE(fight->units[3].inUse);

    // Deployed: each unit on its scene cell, the own fighter on its camp's first cell, reported once.
    Fighter(0, 1, 0);
    fight->DeployParticipants();
    EXPECT_EQ(fight->units[0].row, 1);
    EXPECT_EQ(fight->units[0].column, 4);
    EXPECT_EQ(fight->units[2].row, 7);
    EXPECT_EQ(fight->units[2].destinationColumn, 7);
    // A record's screen point is its drawing point, 81 left of and 91 above the screen point of
    // its cell.
    EXPECT_EQ(fight->units[1].screenX, fight->Cell(3, 0).screenX - 81);
    EXPECT_EQ(fight->units[1].targetY, fight->Cell(3, 0).screenY - 91);
    EXPECT_EQ(fight->fighters[0].row, 2);
    EXPECT_EQ(fight->fighters[0].column, 2);
    // Three units and one fighter are placed, but only the own fighter is reported.
    EXPECT_EQ(Reports(227), 1);
    EXPECT_EQ(fight->usedUnits, 3);
    // The view is asked to bring the own fighter to the screen's centre (a drawing point 81, 91 off it).
    EXPECT_EQ(fight->centreRequestX, fight->fighters[0].screenX + 81 - 400 + fight->viewX);
    EXPECT_EQ(fight->centreRequestY, fight->fighters[0].screenY + 91 - 300 + fight->viewY);
}

TEST_F(DeployBench, NpcEntriesMakeNoMoreUnitsThanTheNpcSideHasStartPlaces) {
    Npcs({{1000, {"wolf", 60, 60, 0}}});
    // The three entries make 5 + 1 + 1 = 7 units in entry order: wolves at 0 to 4, the named one
    // at 5 and the object's at 6.
    KeshEnemy wolves;
    wolves.number = 1000;
    wolves.count = 5;
    KeshEnemy named;
    named.number = 1000;
    named.count = 1;
    named.name = "alpha";
    KeshEnemy object;
    object.number = 1000;
    object.objectIndex = 12;
    object.count = 1;
    struct Case {
        uint8_t mode;
        int expected;
    };
    // Mode 1: the first camp-2 cell (2 of 4 on its line) and its usable neighbours: 1 + 1 = 2.
    // Mode 4: every usable camp-2 cell: 4. Mode 6 counts no places.
    for (const Case c : {Case{1, 2}, Case{4, 4}, Case{6, 7}}) {
        // Units of the previous mode would otherwise still be in use past this mode's limit.
        fight->units = {};
        // The start places are counted from the camp cells, so the field has to be laid before
        // SetupUnitTable.
        Field(c.mode);
        fight->setup.enemies = {wolves, named, object};
        fight->setup.enemyTotal = 7;
        fight->SetupUnitTable();
        SCOPED_TRACE(int(c.mode));
        // The limit lowers the total and the in-use marks but does not blank the records. In mode
        // 1 only units 0 and 1 take part, yet units 4 to 6 still carry their ids and names.
        EXPECT_EQ(fight->setup.enemyTotal, c.expected);
        EXPECT_EQ(fight->units[4].id, 100400000 + 1000);
        EXPECT_EQ(fight->units[5].name, "alpha");
        EXPECT_EQ(fight->units[6].name, "object12");
        EXPECT_EQ(fight->units[0].name, "wolf");
        // Mode 6 leaves the camp at 0, whereas modes 1 and 4 put the units in camp 2.
        EXPECT_EQ(fight->units[0].camp, c.mode == 6 ? 0 : 2);
        EXPECT_EQ(fight->units[static_cast<size_t>(c.expected) - 1].inUse, 1);
        EXPECT_EQ(fight->units[static_cast<size_t>(c.expected)].inUse, 0);
    }
    // Entries of 255 NPCs fill the 250 units and stop.
    fight->units = {};
    Field(6);
    KeshEnemy crowd;
    crowd.number = 1000;
    crowd.count = 255;
    fight->setup.enemies = {crowd};
    fight->setup.enemyTotal = 255;
    fight->SetupUnitTable();
    EXPECT_EQ(fight->setup.enemyTotal, 250);
    // The last of the 250 units has index 249, so its id is 100000000 + 24900000 + 1000 =
    // 124901000.
    EXPECT_EQ(fight->units[249].id, 100000000 + 249 * 100000 + 1000);
    EXPECT_EQ(fight->units[249].inUse, 1);
}

TEST_F(DeployBench, FootprintSizesByShape) {
    // Kind, shape before, shape after, width, height. Kind 50003 overrides its shape with 4 and a
    // size of 21 by 21, and shape 7 falls back to 0 with no size.
    const std::tuple<int32_t, uint8_t, uint8_t, uint8_t, uint8_t> cases[] = {
        {50003, 0, 4, 21, 21}, {1, 3, 3, 2, 2}, {1, 4, 4, 1, 1}, {1, 5, 5, 2, 1},
        {1, 8, 8, 0, 7},       {1, 9, 9, 0, 2}, {1, 7, 0, 0, 0},
    };
    for (const auto& [kind, shape, after, width, height] : cases) {
        Human& u = fight->units[3];
        u = Human{};
        u.kind = kind;
        u.footprintShape = shape;
        fight->SetUnitFootprintSize(3);
        EXPECT_EQ(u.footprintShape, after);
        EXPECT_EQ(u.footprintWidth, width);
        EXPECT_EQ(u.footprintHeight, height);
    }
    EXPECT_EQ(fight->units[3].footprintValue, 0);
    // Kind 50001 sets the footprint value to 2 by itself. The record still has the shape 0 left by
    // the last case.
    fight->units[3].kind = 50001;
    fight->SetUnitFootprintSize(3);
    EXPECT_EQ(fight->units[3].footprintValue, 2);
    fight->SetUnitFootprintSize(-1);  // outside the table: nothing
    // UnitCount is one past the last valid index, so the two calls cover both ends of the range
    // check.
    fight->SetUnitFootprintSize(TKesh_Fight::UnitCount);
}

TEST_F(DeployBench, CellsLieOnAnIsometricDiamondCappedAtTheLargestIndex) {
    fight->fieldWidth = 1000;
    // A field without height still has one cell, (0, 0).
    fight->fieldHeight = 0;
    fight->viewX = 30;
    fight->LayOutCells();
    EXPECT_EQ(fight->highestCell, 0);
    // Laying out the cells puts the view back to the start, so a test that wants a moved view has
    // to set it afterwards.
    EXPECT_EQ(fight->viewX, 0);
    EXPECT_EQ(fight->Cell(0, 0).screenX, 404);
    EXPECT_EQ(fight->Cell(0, 0).screenY, 0);
    // 321 / 16 is 20 with a remainder, and the part of a cell is dropped.
    fight->fieldHeight = 321;
    fight->LayOutCells();
    EXPECT_EQ(fight->highestCell, 20);
    // A column step moves 48 right and 16 down, a row step 48 left and 16 down. Cell (3, 5) lies
    // at x = 404 + 240 - 144 = 500 and y = -160 + 80 + 48 = -32, where -160 is minus half the
    // height.
    EXPECT_EQ(fight->Cell(3, 5).baseX, 404 + 48 * 5 - 48 * 3);
    EXPECT_EQ(fight->Cell(3, 5).baseY, -160 + 16 * 5 + 16 * 3);
    // cellScreen holds the same screen points in a flat table, indexed by row * DeploySide +
    // column. The two must agree.
    EXPECT_EQ(fight->cellScreen[3 * TKesh_Fight::DeploySide + 5].x, fight->Cell(3, 5).screenX);
    EXPECT_EQ(fight->Cell(21, 0).baseX, 0);  // beyond the grid nothing is laid out
    fight->fieldHeight = 100000;
    fight->LayOutCells();
    EXPECT_EQ(fight->highestCell, TKesh_Fight::HighestCell);
    // Only the index is capped. 100000 / 16 would be 6250, but the origin still uses the full
    // height, so the last cell's y is -50000 + 8000 = -42000.
    EXPECT_EQ(fight->Cell(250, 250).baseY, -50000 + 16 * 500);
}

TEST_F(DeployBench, LinesTakeFightersInListOrderAndUnitsOnFreeCellsOfTheirCamp) {
    Field(1);
    Npcs({{1000, {"wolf", 60, 60, 0}}});
    KeshEnemy wolves;
    wolves.number = 1000;
    wolves.count = 3;
    fight->setup.enemies = {wolves};
    fight->setup.enemyTotal = 3;
    fight->SetupUnitTable();  // two start places: two wolves
    ASSERT_EQ(fight->setup.enemyTotal, 2);
    // Set by hand after SetupUnitTable, which would have kept only the two units that have places.
    // Its column 9 must give way to a cell of the line.
    fight->units[2].inUse = 1;  // one the server sent beyond the places
    fight->units[2].camp = 2;
    fight->units[2].kind = 1000;
    fight->units[2].column = 9;
    // The own fighter has list index 1 and fighter 1 has index 0, so the line is seen to follow
    // the list index and not the table position.
    Fighter(0, 1, 1);
    Fighter(1, 1, 0);
    Fighter(2, 2, 0).column = 17;
    // Fills the own record from the role before deployment, which then sets its cell, facing and
    // screen point.
    fight->SetupOwnRecord();
    fight->DeployParticipants();

    const Human& me = fight->fighters[0];
    // Camp 1 and 2 each have 4 line cells: list index 0 takes the first, 1 the second.
    EXPECT_EQ(me.placed, 1);
    EXPECT_EQ(me.row, 2);
    // Camp 1's line covers columns 2 to 5, so list index 1 means column 3.
    EXPECT_EQ(me.column, 3);
    EXPECT_EQ(me.screenX, fight->Cell(2, 3).screenX - 81);
    EXPECT_EQ(me.facing, 3);  // camp 2's side lies down and left on the screen
    EXPECT_EQ(fight->fighters[1].placed, 1);
    EXPECT_EQ(fight->fighters[1].column, 0);  // other fighters keep the server's cell
    EXPECT_EQ(fight->fighters[2].placed, 1);
    EXPECT_EQ(fight->fighters[2].column, 17);
    EXPECT_EQ(Reports(227), 1);
    // One wolf per cell of camp 2's line: a placed wolf weighs its cell out for the next.
    EXPECT_EQ(fight->units[0].row, 18);
    EXPECT_EQ(fight->units[0].column, 2);
    EXPECT_EQ(fight->units[2].column, 4);
    EXPECT_EQ(fight->units[0].facing, 6);
    // The weight stored for camp 2 on this cell is what sends the next wolf along the line, to
    // columns 3 and 4.
    EXPECT_GT(fight->Occupancy(18, 2)[2], 98);
    std::set<std::pair<int, int>> cells;
    for (int j = 0; j < 3; ++j) cells.insert({fight->units[static_cast<size_t>(j)].row, fight->units[static_cast<size_t>(j)].column});
    EXPECT_EQ(cells.size(), 3u);
    // The table counts follow the deployment.
    EXPECT_EQ(fight->usedFighters, 3);
    EXPECT_EQ(fight->usedUnits, 3);
    EXPECT_EQ(fight->unitCap, 6);
    // Each camp's point is the screen point of the last cell on its line, column 5.
    EXPECT_EQ(fight->campPoint1.x, fight->Cell(2, 5).screenX);
    EXPECT_EQ(fight->campPoint2.y, fight->Cell(18, 5).screenY);
}

TEST_F(DeployBench, AUnitWithoutAStartCellLeavesTheBattleInTheModesThatSaySo) {
    for (const uint8_t mode : {1, 10}) {
        // The previous mode leaves its units placed or removed, so each mode starts from an empty
        // table.
        fight->units = {};
        Field(mode);
        for (int j = 0; j < 3; ++j) {
            Human& u = fight->units[static_cast<size_t>(j)];
            u.inUse = 1;
            u.life = 5;
            u.camp = j == 2 ? 5 : 2;  // camp 5 has no cells
        }
        fight->setup.enemyTotal = 3;
        fight->DeployParticipants();
        SCOPED_TRACE(int(mode));
        EXPECT_EQ(fight->units[0].placed, 1);
        EXPECT_EQ(fight->units[2].placed, 0);
        // Both modes fail to place the camp 5 unit. Mode 1 also takes it out of the battle and
        // lowers the total from 3 to 2, while mode 10 keeps it in use and counted.
        EXPECT_EQ(fight->units[2].inUse, mode == 1 ? 0 : 1);
        EXPECT_EQ(fight->setup.enemyTotal, mode == 1 ? 2 : 3);
    }
}

TEST_F(DeployBench, TheNpcSideStandsBackFromItsLineByTheLayout) {
    Field(10, 30);
    Fighter(0, 1, 0);
    Human& u = fight->units[0];
    // Besides renewing the unit, this clears the weight its last placement left on (28, 2). With
    // that weight in place the next deployment could choose another cell of the line.
    const auto reset = [&] {
        u = Human{};
        u.inUse = 1;
        u.camp = 2;
        u.kind = 1000;
        u.life = 1;
        fight->Occupancy(28, 2) = {};
    };
    // The seed is the line cell's row and column plus the unit's kind: 28 + 2 + 1000 = 1030, whose
    // low byte is 6. Asking with the same arguments gives the draw that deployment adds to the
    // column.
    const int32_t draw = fight->RandomValue(static_cast<uint8_t>((28 + 2 + 1000) & 0xFF), 4);
    // Layout flag 0 with nine units: three columns on, a row back (toward zero).
    reset();
    fight->setup.enemyTotal = 9;
    fight->DeployParticipants();
    EXPECT_EQ(u.row, 27);
    // Line column 2 plus three columns makes 5, and the draw is added to that.
    EXPECT_EQ(u.column, 5 + draw);
    EXPECT_EQ(u.destinationColumn, u.column);
    EXPECT_EQ(u.screenY, fight->Cell(27, 5 + draw).screenY - 91);
    // Layout flag 1 would put it past the field's last row: it keeps its line cell.
    reset();
    // enemyTotal stays at nine, so the flag is what changes the outcome from the previous
    // deployment.
    fight->setup.layoutFlag = 1;
    fight->DeployParticipants();
    EXPECT_EQ(u.row, 28);
    EXPECT_EQ(u.column, 2);
    // Layout value 3 keeps the line.
    reset();
    fight->setup.layoutFlag = 0;
    // Flag 0 moved the unit to row 27 before. With this value set, the same flag leaves it on the
    // line.
    fight->setup.layoutValue = 3;
    fight->DeployParticipants();
    EXPECT_EQ(u.row, 28);
    EXPECT_EQ(u.column, 2);
}

TEST_F(DeployBench, FixedStartCellsOfTheZoneAndContestBattles) {
    struct Case {
        uint8_t mode;
        int32_t number;
        uint8_t camp, participation;
        int column, row;
        int reports;
    };
    // The places are given column first, then row. In mode 5 they depend on the battle number and
    // the camp, and in mode 13 the camp 2 place is the same (60, 93) as in mode 11.
    const Case cases[] = {
        {5, 9608, 2, 0, 105, 162, 1}, {5, 9608, 1, 0, 101, 77, 1}, {5, 9610, 1, 0, 102, 74, 1},
        {5, 9600, 1, 0, 60, 20, 1},   {11, 0, 2, 0, 60, 93, 1},     {13, 0, 1, 0, 20, 26, 1},
        {13, 9602, 2, 0, 60, 93, 1},  {7, 0, 2, 0, 48, 62, 1},      {11, 0, 1, 6, 0, 0, 0},  // a spectator
    };
    for (const Case& c : cases) {
        fight->fighters = {};
        // Sends are counted per case, so those of earlier cases have to go.
        sent.clear();
        // 200 is large enough for the furthest start cell, row 162, to be laid out and have a
        // screen point.
        Field(c.mode, 200);
        // Removes the camp lines Field has just laid, so the fighter's cell can only come from the
        // fixed places.
        std::fill(fight->deployment.begin(), fight->deployment.end(), TKesh_Fight::DeployCell{});
        fight->setup.battleNumber = c.number;
        fight->setup.typeByte = c.participation;
        Fighter(0, c.camp, 0);
        fight->DeployParticipants();
        const Human& me = fight->fighters[0];
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " battle " << c.number);
        EXPECT_EQ(me.column, c.column);
        EXPECT_EQ(me.row, c.row);
        EXPECT_EQ(me.placed, c.reports);
        EXPECT_EQ(Reports(227), c.reports);
        if (c.reports) {
            EXPECT_EQ(me.screenX, fight->Cell(c.row, c.column).screenX - 81);
        }
    }
    // The last case was the spectator. Deployment leaves it unplaced but does not mark it, since
    // SetupOwnRecord does that.
    EXPECT_EQ(fight->fighters[0].unlabelled, 0);
}

TEST_F(DeployBench, NonCombatantsStandOffTheFieldAndFacingsTheModesFix) {
    Field(15, 100);
    Fighter(0, 1, 0);
    Human& watcher = Fighter(4, 1, 0);
    // This mark, not the camp or the list index, is what keeps the fighter off the field.
    watcher.unlabelled = 1;
    watcher.column = 9;
    watcher.row = 8;
    fight->DeployParticipants();
    EXPECT_EQ(fight->fighters[0].facing, 7);
    EXPECT_EQ(watcher.column, 0);
    EXPECT_EQ(watcher.row, 0);
    // The cell the watcher is taken from is kept as its previous position.
    EXPECT_EQ(watcher.previousColumn, 9);
    EXPECT_EQ(watcher.previousRow, 8);

    fight->fighters = {};
    Field(13, 100);
    Fighter(0, 1, 0);
    // The facing follows the unit's kind alone: neither unit is marked in use, yet both are
    // turned.
    fight->units[0].kind = 58130;
    fight->units[1].kind = 58129;
    fight->DeployParticipants();
    EXPECT_EQ(fight->fighters[0].facing, 5);
    EXPECT_EQ(fight->units[0].facing, 1);
    EXPECT_EQ(fight->units[1].facing, 3);
}

TEST_F(DeployBench, AFieldWithoutCampCellsLeavesEveryoneWhereTheServerPutThem) {
    fight->setup.mode = fight->battleKind = 1;
    fight->fieldHeight = 160;
    // Lays out cells 0 to 10 without calling Field, so no cell belongs to a camp.
    fight->LayOutCells();
    Fighter(0, 1, 0).column = 4;
    fight->units[0].inUse = 1;
    fight->units[0].camp = 2;
    fight->DeployParticipants();
    // -100 in a camp point stands for a camp without cells.
    EXPECT_EQ(fight->campPoint1.x, -100);
    EXPECT_EQ(fight->campPoint2.y, -100);
    EXPECT_EQ(fight->fighters[0].column, 4);
    // Keeping the server's column does not count as being placed, so no report goes out either.
    EXPECT_EQ(fight->fighters[0].placed, 0);
    EXPECT_EQ(fight->units[0].inUse, 0);  // mode 1: no start cell, no part
    EXPECT_EQ(Reports(227), 0);
}

}  // namespace
