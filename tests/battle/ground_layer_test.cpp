// The ground layer: the backdrop, the field pictures, the remains of the fallen (merged table and the
// remains ring) and the items on cells by battle mode, read from the plans the drawings draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/battle_pictures.h"
#include "battle/ground_layer.h"
#include "battle/kesh_fight.h"
#include "support/battle_art.h"

namespace {

using namespace groundslots;

struct GroundBench : ::testing::Test {
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = *made;
    std::vector<uint8_t> table = std::vector<uint8_t>(65536, 0);

    void SetUp() override {
        for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 7 + i / 256);
        fight.randomTable = &table;
        fight.highestCell = 10;
        fight.viewX = 5;
        fight.viewY = -3;
    }
    // A usable, on-screen cell at a base position; its screen position is the base moved by the view.
    BattleCell& Shown(int32_t row, int32_t column) {
        fight.Deploy(row, column)->usable = 1;
        BattleCell& c = fight.Cell(row, column);
        c.onScreen = 1;
        c.baseX = 100 * column;
        c.baseY = 10 * row;
        c.screenX = c.baseX + fight.viewX;
        c.screenY = c.baseY + fight.viewY;
        return c;
    }
    void SetUpCap() { fight.unitCap = 0; }
    Human& Fallen(int32_t i, uint8_t row, uint8_t column, uint8_t facing, uint8_t kind) {
        if (fight.merged.size() <= static_cast<size_t>(i)) fight.merged.resize(static_cast<size_t>(i) + 1);
        fight.unitCap = std::max<uint8_t>(fight.unitCap, static_cast<uint8_t>(i + 1));
        Human& h = fight.merged[static_cast<size_t>(i)];
        h.inUse = 1;
        h.defeated = 1;
        h.row = row;
        h.column = column;
        h.facing = facing;
        h.footprintValue = kind;
        return h;
    }
};

std::string NoName(uint16_t) { return {}; }
std::string Named(uint16_t item) { return "I" + std::to_string(item); }

TEST_F(GroundBench, BackdropOnlyOnModeFoursSecondMapKindBySide) {
    fight.battleKind = 4;
    fight.mapKind = 2;
    fight.orientation = 0;
    EXPECT_EQ(BattleBackdropPlan(fight), (BattleSheetDraw{B10200, 728, 407, 0, 0, 0, 0, 532, 95}));
    fight.orientation = 1;
    EXPECT_EQ(BattleBackdropPlan(fight), (BattleSheetDraw{B11200, 728, 407, 0, 0, 0, 0, 2, 96}));
    fight.orientation = 2;
    EXPECT_FALSE(BattleBackdropPlan(fight));
    fight.orientation = 0;
    fight.mapKind = 1;
    EXPECT_FALSE(BattleBackdropPlan(fight)) << "map kind 1 has no backdrop";
    fight.mapKind = 2;
    fight.battleKind = 9;
    EXPECT_FALSE(BattleBackdropPlan(fight));
}

TEST_F(GroundBench, FieldPicturesByKindAndScenery) {
    fight.battleKind = 9;
    struct Case {
        uint8_t kind;
        int32_t scenery;
        std::vector<BattleSheetDraw> expected;
    } cases[] = {
        {1, 0, {{Obj0, 100, 50, 0, 0, 0, 6, 205, 41}}},
        {3, 2, {{Obj0, 100, 100, 0, 250, 0, 6, 202, 24}}},
        {3, 3, {{Obj0, 100, 100, 0, 450, 0, 6, 202, 24}}},
        {3, 4, {}},
        {9, 4, {{Obj0, 150, 100, 0, 150, 0, 6, 180, 29}}},
        {2, 0, {}},  // a tree stands among the fighters instead
        {7, 0, {}},
    };
    for (const Case& c : cases) {
        BattleCell& cell = Shown(7, 2);
        cell.objectKind = c.kind;
        cell.objectVariant = 6;
        fight.scenery = c.scenery;
        EXPECT_EQ(BattleFieldPicturesPlan(fight, false), c.expected) << int(c.kind) << " " << c.scenery;
    }
    // Staff holding Ctrl see through; an unusable or off-screen cell shows nothing; other modes draw none.
    fight.scenery = 0;
    EXPECT_TRUE(BattleFieldPicturesPlan(fight, true).empty());
    fight.Deploy(7, 2)->usable = 0;
    EXPECT_TRUE(BattleFieldPicturesPlan(fight, false).empty());
    Shown(7, 2).onScreen = 0;
    EXPECT_TRUE(BattleFieldPicturesPlan(fight, false).empty());
    Shown(7, 2);
    fight.battleKind = 1;
    EXPECT_TRUE(BattleFieldPicturesPlan(fight, false).empty());
}

TEST_F(GroundBench, RemainsTableByKind) {
    // Seed 9 everywhere: "bone" picks column RandomValue(9, 4), "aBone" row RandomValue(9, 2).
    const int32_t column = fight.RandomValue(9, 4), row = fight.RandomValue(9, 2);
    struct Case {
        uint8_t kind;
        std::optional<BattleSheetDraw> expected;
    } cases[] = {
        {0, BattleSheetDraw{Bone, 160, 72, 0, 0, 0, column, 54, 183}},
        {1, BattleSheetDraw{ABone, 60, 68, 0, 0, row, 0, 114, 183}},
        {2, std::nullopt},
        {3, BattleSheetDraw{ABone, 54, 68, 57, 0, row, 0, 117, 181}},
        {4, BattleSheetDraw{ABone, 83, 68, 110, 0, row, 0, 102, 187}},
        {5, BattleSheetDraw{ABone, 72, 68, 195, 0, row, 0, 102, 187}},
        {6, BattleSheetDraw{ABone, 132, 68, 266, 0, row, 0, 82, 187}},
        {7, BattleSheetDraw{Bk916, 105, 56, 0, 0, 0, 0, 94, 188}},
        {8, BattleSheetDraw{Bk916, 105, 56, 0, 0, 0, 0, 94, 188}},
        {9, std::nullopt},
        {255, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleRemainsPicture(fight, c.kind, 9, 100, 200), c.expected) << int(c.kind);
}

TEST_F(GroundBench, FallenRecordsAndTheRingDrawTheSameEveryFrame) {
    // A fallen fighter on (3, 4) facing 2: seed 9.
    const BattleCell& cell = Shown(3, 4);
    SetUpCap();
    Fallen(0, 3, 4, 2, 0);
    const std::vector<BattleSheetDraw> first = BattleRemainsPlan(fight);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].column, fight.RandomValue(9, 4));
    EXPECT_EQ(first[0].x, cell.screenX - 46);
    EXPECT_EQ(BattleRemainsPlan(fight), first);

    // Left out: standing, unlabelled, kind 2, off-screen, and records past the unit cap.
    Fallen(1, 3, 4, 0, 0).defeated = 0;
    Fallen(2, 3, 4, 0, 0).unlabelled = 1;
    Fallen(3, 3, 4, 0, 2);
    Fallen(4, 5, 5, 0, 0);  // cell (5, 5) is not on screen
    Fallen(5, 3, 4, 0, 7);
    fight.unitCap = 5;
    EXPECT_EQ(BattleRemainsPlan(fight), first);

    // The ring: its own kind and seed; an entry at (0, 0) is never drawn, even on a shown cell.
    Shown(0, 0);
    Shown(2, 1);
    fight.remains[0] = {0, 0, 0, 5};
    fight.remains[1] = {1, 2, 7, 0};
    fight.remains[30] = {4, 3, 1, 200};
    const std::vector<BattleSheetDraw> all = BattleRemainsPlan(fight);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].slot, Bk916);
    EXPECT_EQ(all[2].slot, ABone);
    EXPECT_EQ(all[2].row, fight.RandomValue(200, 2));
}

TEST_F(GroundBench, ZoneModesDrawTheMarkedCellAndOnlyOwnBombs) {
    fight.battleKind = 5;
    fight.fighters[0].camp = 1;
    BattleCell& marked = Shown(2, 2);
    marked.item = 40421;
    marked.itemCamp = 3;
    fight.specialCellRow = 2;
    fight.specialCellColumn = 2;
    BattleCell& own = Shown(4, 1);
    own.item = 58028;
    own.itemCamp = 1;
    BattleCell& enemy = Shown(4, 2);
    enemy.item = 58029;
    enemy.itemCamp = 2;
    BattleCell& other = Shown(4, 3);
    other.item = 1234;
    fight.groundItems = {{1, 4, 0}, {2, 4, 0}, {3, 4, 0}, {200, 250, 0}};
    const GroundItemsPlan plan = BattleGroundItemsPlan(fight, {}, NoName);
    const std::vector<GroundItemDraw> expected = {
        {40421, 3, 200 + 5 + 29, 20 - 3 - 6},
        {58028, 0, 100 + 5 + 29, 40 - 3},  // an own-camp bomb lies 6 pixels lower than other items
    };
    EXPECT_EQ(plan.items, expected);
    EXPECT_EQ(own.screenX, 105) << "the drawn cell's screen position is written";
}

TEST_F(GroundBench, TournamentSlotsWithNamesWhileCtrlIsHeld) {
    fight.battleKind = 13;
    Shown(3, 1);
    fight.mode13Items[0] = {3, 1, 40422};
    fight.mode13Items[9] = {3, 1, 0};
    fight.mode13Items[5] = {200, 200, 7};  // an off-screen cell
    EXPECT_EQ(BattleGroundItemsPlan(fight, {}, Named).items, (std::vector<GroundItemDraw>{{40422, 0, 134, 22}}));
    EXPECT_TRUE(BattleGroundItemsPlan(fight, {}, Named).names.empty());
    fight.controlKey = true;
    const GroundItemsPlan plan = BattleGroundItemsPlan(fight, {}, Named);
    ASSERT_EQ(plan.names.size(), 1u);
    EXPECT_EQ(plan.names[0].text, "I40422");
    EXPECT_EQ(plan.names[0].x, 105 - 4 * 6 + 48);
}

TEST_F(GroundBench, HeadquartersMapShowsBombsAndSupplies) {
    fight.battleKind = 15;
    fight.controlKey = true;
    Shown(1, 2);
    Shown(1, 3);
    Shown(1, 4);
    std::vector<uint8_t> map(HeadquartersMapSide * HeadquartersMapSide * 2);
    auto at = [&](int32_t row, int32_t column) { return 2 * static_cast<size_t>(row * HeadquartersMapSide + column); };
    map[at(1, 2)] = 4;       // bomb 58028, no name
    map[at(1, 3)] = 9;       // bomb 58027, bomb name 4
    map[at(1, 4) + 1] = 9;   // supply 58027 with the supply text
    map[at(1, 4)] = 3;       // not a bomb code
    const GroundItemsPlan plan = BattleGroundItemsPlan(fight, {&map}, Named);
    std::vector<uint16_t> items;
    for (const GroundItemDraw& d : plan.items) items.push_back(d.item);
    EXPECT_EQ(items, (std::vector<uint16_t>{58028, 58027, 58027}));
    ASSERT_EQ(plan.names.size(), 2u);
    EXPECT_EQ(plan.names[0].text, "普通炸弹"_gbk);
    EXPECT_EQ(plan.names[1].text, "普通炸弹"_gbk);
    // A map cut short is read only as far as it goes.
    std::vector<uint8_t> shortMap(10);
    EXPECT_TRUE(BattleGroundItemsPlan(fight, {&shortMap}, Named).items.empty());
}

TEST_F(GroundBench, OtherModesDrawCellItemsOnlyOnceItemsWerePlaced) {
    fight.battleKind = 1;
    fight.fighters[0].camp = 2;
    BattleCell& c = Shown(2, 3);
    c.item = 777;
    c.itemCamp = 9;
    BattleCell& bomb = Shown(2, 4);
    bomb.item = 58030;
    bomb.itemCamp = 1;  // an enemy bomb
    EXPECT_TRUE(BattleGroundItemsPlan(fight, {}, NoName).items.empty());
    fight.cellItemsChanged = 1;
    EXPECT_EQ(BattleGroundItemsPlan(fight, {}, NoName).items, (std::vector<GroundItemDraw>{{777, 9, 334, 11}}));
    // The event battle shows the item a marker of list 2 names on its cell.
    fight.battleKind = 14;
    fight.setup.battleNumber = 1736603;
    Shown(5, 5);
    fight.SetCellMarker(5, 5, 2, 4321, 0);
    const std::vector<GroundItemDraw> items = BattleGroundItemsPlan(fight, {}, NoName).items;
    EXPECT_NE(std::find(items.begin(), items.end(), GroundItemDraw{4321, 0, 534, 41}), items.end());
}

TEST(GroundSpecialItems, AnyNonZeroLookInAnyShowItemList) {
    // 12020 opens the first list, 12847 closes the third; the first two lists end in empty entries.
    EXPECT_TRUE(BattleHasSpecialItem({0, 0, 12847}));
    EXPECT_TRUE(BattleHasSpecialItem({-2, 12020, 0}));
    EXPECT_FALSE(BattleHasSpecialItem({0, 0, 0})) << "the empty entries of the lists match no look";
    EXPECT_FALSE(BattleHasSpecialItem({12020 + 65536, 18, -2}));
}

TEST(GroundArt, TheDataKitHoldsEveryGroundAndObjectPicture) {
    std::vector<std::string> names;
    for (const fixtures::BattleArtSheet& s : fixtures::BattleArtSheets()) names.push_back(s.name);
    for (const char* want : {"Obj0", "T010", "aBone", "B10200", "B11200", "Bk916", "Break3", "t00920", "t00921", "t00923"})
        EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
    // The slots the drawings name hold the pictures they mean.
    const std::pair<int32_t, const char*> slots[] = {{Bone, "bone"},     {Obj0, "Obj0"},     {T010, "T010"},
                                                     {ABone, "aBone"},   {B10200, "B10200"}, {B11200, "B11200"},
                                                     {Bk916, "Bk916"},   {Break3, "Break3"}, {T00920, "t00920"},
                                                     {T00921, "t00921"}, {T00923, "t00923"}};
    for (const auto& [slot, name] : slots) EXPECT_EQ(battlepictures::SlotName(slot), name);
}

}  // namespace
