// The battle's shared rules: hit tests of buttons and menus, what a weapon allows, the sect commands,
// the repeat wait of an action, and the view reset and set-up sequence at a battle's start.
#include <gtest/gtest.h>

#include <map>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "own_role.h"
#include "support/tempdir.h"

namespace {

// Gives each test its own fight object and answers the button hooks from plain members. The hooks
// read those members when called, so a test may fill or change the tables after SetUp.
struct RulesBench : ::testing::Test {
    TempDir dir;
    Made<Tzor_ItemTable> items;
    std::map<int32_t, int32_t> hotKeys;
    std::vector<CommandButtonHooks::SectGrant> tokenTable, weaponTable;
    TKesh_Fight* fight = nullptr;

    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        CommandButtonHooks& h = TheCommandButtonHooks();
        // Testing with count first keeps operator[] from adding entries; a slot without a hot key
        // answers 0.
        h.hotKeySkill = [this](int32_t s) { return hotKeys.count(s) ? hotKeys[s] : 0; };
        h.sectGrants = [this](bool tokens) { return tokens ? tokenTable : weaponTable; };
        fight = &make<TKesh_Fight>();
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        // Only some tests make a role, so it is looked up before being destroyed.
        if (find<Tzor_Role>()) destroy<Tzor_Role>();
        SetRoots({}, {});
        // The hooks hold `this`, and some tests add references to their own locals. Left in place,
        // they would dangle into the next test.
        TheCommandButtonHooks() = CommandButtonHooks{};
        TheTeamBattleHooks() = TeamBattleHooks{};
        TheBattleScreenHooks() = BattleScreenHooks{};
    }
    void Point(int32_t x, int32_t y) {
        fight->pointerX = x;
        fight->pointerY = y;
    }
};

TEST_F(RulesBench, ButtonsAreHitInsideTheirCircleOrTheLongBar) {
    fight->buttons[3] = TableStructure{};
    fight->buttons[3].x = 100;
    fight->buttons[3].y = 200;  // centre (124, 224)
    struct Case {
        int32_t x, y;
        bool on;
    };
    // The radius is 24 and the edge itself is outside: 148 - 124 = 24 misses, 147 hits. Off the
    // axes, 16² + 17² = 545 is below 24² = 576, while 17² + 17² = 578 is not.
    for (const Case& c : {Case{148, 224, false}, Case{147, 224, true}, Case{124, 200, false}, Case{124, 201, true},
                          Case{124 + 16, 224 + 17, true}, Case{124 + 17, 224 + 17, false}}) {
        Point(c.x, c.y);
        EXPECT_EQ(fight->IsPointerOnButton(3), c.on) << c.x << "," << c.y;
    }
    fight->buttons[26].x = 10;
    fight->buttons[26].y = 20;
    // Button 26 is the long bar. From its corner (10, 20) it answers for x from 11 to 311 and y
    // from 21 to 45, so the corner's own row and column are outside.
    for (const Case& c : {Case{10, 30, false}, Case{11, 30, true}, Case{311, 30, true}, Case{312, 30, false},
                          Case{100, 20, false}, Case{100, 45, true}, Case{100, 46, false}}) {
        Point(c.x, c.y);
        EXPECT_EQ(fight->IsPointerOnButton(26), c.on) << c.x << "," << c.y;
    }
    // The first enabled button under the pointer answers; a disabled one is passed over.
    fight->buttons[2].x = 100;
    // Buttons 2 and 3 now share one place, so the enabled flag alone decides which of them
    // answers.
    fight->buttons[2].y = 200;
    fight->buttons[2].enabled = 0;
    fight->buttons[3].enabled = 1;
    Point(124, 224);
    EXPECT_EQ(fight->ButtonUnderPointer(), 3);
    fight->buttons[3].enabled = 0;
    EXPECT_EQ(fight->ButtonUnderPointer(), 0);
    // Button numbers end at 34, and a number past the end throws instead of reading beyond the
    // table.
    EXPECT_THROW(fight->IsPointerOnButton(35), std::exception);
}

TEST_F(RulesBench, MenuItemsAreRowsOfTwentyPixelsBelowTheButton) {
    TableStructure& b = fight->buttons[5];
    b.x = 100;
    b.y = 100;
    // The count limits the rows: with three items y 124 is still item 3, while 130 lies below the
    // last row and gives 0.
    b.skillCount = 3;
    fight->menuCommand = 5;
    fight->menuShiftX = 10;
    fight->menuShiftY = -50;  // items from y 65: 1 in 65..85, 2 in 85..105, 3 in 105..125
    struct Case {
        int32_t x, y, item;
    };
    // The edges are exclusive, so x must lie between 125 and 260 and y above 65. For y 86 the
    // distance is 21, one full row of 20 and a bit, hence item 2.
    for (const Case& c : {Case{126, 70, 1}, Case{125, 70, 0}, Case{259, 70, 1}, Case{260, 70, 0}, Case{200, 65, 0},
                          Case{200, 86, 2}, Case{200, 124, 3}, Case{200, 130, 0}}) {
        Point(c.x, c.y);
        EXPECT_EQ(fight->MenuItemUnderPointer(), c.item) << c.x << "," << c.y;
    }
    fight->menuCommand = 35;  // above 34: button record 0, which lists nothing
    Point(126, 70);
    EXPECT_EQ(fight->MenuItemUnderPointer(), 0);
}

TEST_F(RulesBench, WeaponClassesGroupsAndPlainAttacks) {
    // The kinds feed the classes below: kind 1 gives class 11 and kind 4 class 14, while kind 6
    // has no class and gives 0.
    for (auto [item, kind] : {std::pair<uint16_t, uint8_t>{0, 3}, {2001, 1}, {2002, 4}, {2003, 6}}) ownrole::AddKind(*items, item, kind);
    struct Case {
        int32_t item, cls, group;
    };
    // Class and group are separate answers. Items 15904 and 15906 have class 0 and yet groups 2
    // and 4, so a class of 0 does not mean that there is no group.
    for (const Case& c : {Case{2001, 11, 0}, Case{2002, 14, 1}, Case{2003, 0, 11}, Case{102, 13, 4}, Case{15901, 0, 11},
                          Case{15904, 0, 2}, Case{15906, 0, 4}}) {
        EXPECT_EQ(TKesh_Fight::WeaponClass(c.item), c.cls) << c.item;
        EXPECT_EQ(TKesh_Fight::WeaponSkillGroup(c.item), c.group) << c.item;
    }
    // With true the second argument is a small number used directly; with false it is an item
    // whose kind is looked up. Number 4 and item 2002 of kind 4 agree on 800201, but number 6
    // gives 800701 while item 2003 of kind 6 gives 801201.
    EXPECT_EQ(TKesh_Fight::PlainAttackAction(true, 6), 800701);
    EXPECT_EQ(TKesh_Fight::PlainAttackAction(true, 0), 801201);
    EXPECT_EQ(TKesh_Fight::PlainAttackAction(true, 4), 800201);
    EXPECT_EQ(TKesh_Fight::PlainAttackAction(false, 2002), 800201);
    EXPECT_EQ(TKesh_Fight::PlainAttackAction(false, 2003), 801201);
}

TEST_F(RulesBench, UltimatesAndSkillItemsFollowTheRolesWeaponClass) {
    // Slot to skill number. 49 is the last valid slot, and 50 must throw.
    hotKeys = {{0, 5500}, {1, 5506}, {2, 5501}, {3, 1101}, {49, 5522}};
    ownrole::AddKind(*items, 2002, 4);
    Tzor_Role& role = make<Tzor_Role>();
    EXPECT_EQ(fight->UltimateForSlot(0), 5500);  // no weapon
    EXPECT_EQ(fight->UltimateForSlot(1), 0);     // never
    EXPECT_EQ(fight->UltimateForSlot(2), 0);
    EXPECT_EQ(fight->UltimateForSlot(3), 0);     // not an ultimate
    EXPECT_TRUE(fight->ItemFitsWeapon(58603));
    EXPECT_FALSE(fight->ItemFitsWeapon(58612));
    ownrole::Hold(role, 15904);  // the token of class 12
    // The answer follows what the role holds at the moment of the call: the new token allows 5501
    // and at the same time withdraws 5500, which was allowed with empty hands.
    EXPECT_EQ(fight->UltimateForSlot(2), 5501);
    EXPECT_EQ(fight->UltimateForSlot(0), 0);
    EXPECT_TRUE(fight->ItemFitsWeapon(58620));
    EXPECT_FALSE(fight->ItemFitsWeapon(58632));
    ownrole::Hold(role, 2002);  // class 14
    EXPECT_EQ(fight->UltimateForSlot(49), 5522);
    EXPECT_FALSE(fight->ItemFitsWeapon(58621));
    EXPECT_FALSE(fight->ItemFitsWeapon(58636));
    EXPECT_THROW(fight->UltimateForSlot(50), std::exception);
}

TEST_F(RulesBench, SectCommandsComeFromTheGrantTables) {
    // Each entry is a value followed by the two commands it grants. Holding value 7 matches the
    // first entry and so gives command 1.
    tokenTable = {{7, 1, 0}, {8, 0, 2}, {7, 3, 3}, {7, 4, 4}};
    weaponTable = std::vector<CommandButtonHooks::SectGrant>(20);
    // Index 19 is the entry that answers for item 12185. With value 9 it grants both 4 and 1.
    weaponTable[19] = {9, 4, 1};
    Tzor_Role& role = make<Tzor_Role>();
    ownrole::Hold(role, 15903, 7);
    EXPECT_TRUE(fight->HasSectCommand(1));
    EXPECT_FALSE(fight->HasSectCommand(2));  // entry 2 names 2, but for value 8
    EXPECT_FALSE(fight->HasSectCommand(3));  // entries 3 and 4 are not asked
    // Effect index 0 belongs to command 1; while the effect is on, the command is withheld even
    // though the token still grants it.
    fight->sectCommandEffects[0] = true;
    EXPECT_FALSE(fight->HasSectCommand(1));
    fight->sectCommandEffects[0] = false;
    ownrole::Hold(role, 12185, 9);
    EXPECT_TRUE(fight->HasSectCommand(4));
    EXPECT_TRUE(fight->HasSectCommand(1));
    EXPECT_FALSE(fight->HasSectCommand(2));
    fight->fighters[0].siegeRole = 1;
    fight->battleKind = 5;
    EXPECT_FALSE(fight->HasSectCommand(4));
    ownrole::Hold(role, 12186, 9);  // not a sect weapon
    // The battle kind goes back to 0 first, so the refusal below comes from the item and not from
    // the siege.
    fight->battleKind = 0;
    EXPECT_FALSE(fight->HasSectCommand(4));
}

TEST_F(RulesBench, RepeatIntervalWaitsOnlyForTheSameAction) {
    // A different action may follow at once, hence 0. Repeating the same one waits for its
    // duration plus a pause.
    fight->ownActionNumber = 110101;
    fight->lastActionSent = 110201;
    EXPECT_EQ(fight->RepeatInterval(), 0);
    fight->lastActionSent = 110101;
    // Without a role the duration is taken at speed level 10 and the pause is 500. With the role
    // made below, level 350 brings them to 0 and 45, and level 50 to 8 and 166.
    EXPECT_EQ(fight->RepeatInterval(), GetActionDuration(110101, 10) + 500);
    EXPECT_EQ(fight->notedActionDuration, GetActionDuration(110101, 10));
    Tzor_Role& role = make<Tzor_Role>();
    role.skills[3].skill = 3004;
    fight->ownActionLevel = 350;
    EXPECT_EQ(fight->RepeatInterval(), GetActionDuration(110101, 0) + 45);
    fight->ownActionLevel = 50;  // speed level 8
    EXPECT_EQ(fight->RepeatInterval(), GetActionDuration(110101, 8) + 166);
}

TEST_F(RulesBench, PeaceLabelFollowsTheStance) {
    // Stances 1 and 3 share one label and 2 has its own.
    fight->SetPeaceButtonLabel(1);
    EXPECT_EQ(fight->buttons[34].label, "服务(L)"_gbk);
    fight->SetPeaceButtonLabel(3);
    EXPECT_EQ(fight->buttons[34].label, "服务(L)"_gbk);
    fight->SetPeaceButtonLabel(2);
    EXPECT_EQ(fight->buttons[34].label, "全体(L)"_gbk);
}

TEST_F(RulesBench, ResetViewSetsTheLimitsFromTheField) {
    fight->fieldWidth = 1001;
    fight->fieldHeight = 803;
    fight->viewX = 40;
    fight->dialogueLine = 3;
    // This flag lives in the battle screen and not in the fight, but the view reset has to clear
    // it too.
    BattleScreen().autoActionBusy = true;
    fight->ResetView();
    EXPECT_EQ(fight->viewX, 0);
    // The horizontal limit is (1001 - 192) / 2 = 404 with the half dropped, the vertical one is
    // -(803 / 2) = -401, and the highest cell is 803 / 16 = 50.
    EXPECT_EQ(fight->viewLimitX, 404);
    EXPECT_EQ(fight->viewLimitY, -401);
    EXPECT_EQ(fight->highestCell, 50);
    EXPECT_EQ(fight->lastCommandTime, -1000);
    EXPECT_EQ(fight->dialogueLine, 0);
    EXPECT_FALSE(BattleScreen().autoActionBusy);
    fight->fieldWidth = 100;  // a narrow field: the limit goes below zero towards zero
    fight->fieldHeight = 100000;
    fight->ResetView();
    EXPECT_EQ(fight->viewLimitX, -46);
    // 100000 / 16 would be 6250, so the highest cell stops at the table's own limit.
    EXPECT_EQ(fight->highestCell, TKesh_Fight::HighestCell);
}

TEST_F(RulesBench, SetUpDeploysTheServersFightersAndCountsThemInTheMergedTable) {
    // A mode-1 field of cells 0..10 whose camp-2 line is row 8, columns 2..4; the server's roster put
    // the own fighter and three other camp-2 fighters in the table, the last of them defeated.
    fight->setup.mode = fight->battleKind = 1;
    fight->fieldWidth = 800;
    // Sixteen pixels to a cell make 10 the highest cell, which keeps row 8 inside the field.
    fight->fieldHeight = 10 * 16;
    for (int32_t c = 2; c <= 4; ++c) *fight->Deploy(8, c) = {1, 2, 0, 0};
    fight->fighters[0].camp = 2;
    for (int i = 1; i <= 3; ++i) {
        Human& f = fight->fighters[static_cast<size_t>(i)];
        f.inUse = 1, f.id = 4320 + i, f.camp = 2, f.life = 10, f.defeated = i == 3 ? 1 : 0;
        f.listIndex = static_cast<uint8_t>(i);
    }
    fight->setup.npcTotal = 12;
    // The command and the gauge start with values other than zero, so the checks at the end show
    // that the set-up really cleared them.
    fight->selectedCommand = 5;
    fight->fighters[0].gauge = 35;
    fight->SetUpBattle();
    EXPECT_EQ(fight->buttons[1].label, "移动(W)"_gbk);  // the buttons were set up
    // The own record is made, the cells have their places and the own fighter stands on its camp's
    // first line cell; the line's other two cells take the next fighters, the fourth finds none.
    const Human& me = fight->fighters[0];
    EXPECT_EQ(me.inUse, 1);
    // Cells step 48 to the right per column and 48 to the left per row. A width of 800 gives a
    // limit of 304, so this cell starts at 304 + 96 - 384 = 16.
    EXPECT_EQ(fight->Cell(8, 2).baseX, fight->viewLimitX + 48 * 2 - 48 * 8);
    EXPECT_EQ(std::pair(int(me.row), int(me.column)), std::pair(8, 2));
    EXPECT_EQ(me.screenX, fight->Cell(8, 2).screenX - 81);
    EXPECT_EQ(fight->fighters[1].placed, 1);
    EXPECT_EQ(fight->fighters[2].placed, 1);
    EXPECT_EQ(fight->fighters[3].placed, 0);
    // Counted after the deployment: four records in use, the two living camp-2 fighters; the merged
    // table holds the deployed records and answers by id.
    EXPECT_EQ(fight->usedFighters, 4);
    EXPECT_EQ(fight->fighters[1].campMembers, 2);
    // The defeated fighter is left out of the count but still receives the result for its camp.
    EXPECT_EQ(fight->fighters[3].campMembers, 2);
    ASSERT_GE(fight->merged.size(), 4u);
    EXPECT_EQ(fight->merged[0].column, 2);
    EXPECT_EQ(fight->merged[2].id, 4322);
    // The search returns a position in the table, not a record: id 4323 was put at index 3.
    EXPECT_EQ(fight->FindById(4323), 3);
    // The set-up ends by closing the command, which empties the own gauge.
    EXPECT_EQ(fight->selectedCommand, 0);
    EXPECT_EQ(fight->fighters[0].gauge, 0);
    EXPECT_EQ(fight->lastDefeatedNpc.total, 12);
    EXPECT_TRUE(fight->setUpDone);
}

TEST_F(RulesBench, TeamSkillTargetsRefuseTheOwnCellForSomeActions) {
    TeamBattleHooks& t = TheTeamBattleHooks();
    TeamBattleHooks::SelectedSkill sel;
    std::vector<std::string> notices;
    // The hook reads `sel` by reference, so each case only has to change the variable before
    // asking again.
    t.selectedSkill = [&sel] { return sel; };
    t.notice = [&notices](const std::string& n) { notices.push_back(n); };
    fight->fighters[0].row = 4;
    fight->fighters[0].column = 5;
    struct Case {
        int32_t slot, kind, action, row, column;
        bool ok;
    };
    // The own cell is (4, 5). Slots 0 and 6 are refused even away from it, and for kind 3 the
    // action number decides: 408901 is refused on the own cell and 409101 is allowed. An unknown
    // kind such as 99 is allowed.
    const Case cases[] = {
        {0, 1, 0, 1, 1, false},        {6, 1, 0, 1, 1, false},     {2, 1, 0, 4, 5, false},
        {3, 1, 0, 4, 5, true},         {2, 1, 0, 5, 4, true},      {1, 3, 408901, 4, 5, false},
        {1, 3, 409101, 4, 5, true},    {1, 4, 409101, 4, 5, false}, {1, 13, 413301, 4, 5, false},
        {1, 14, 413601, 4, 5, false},  {1, 14, 413601, 1, 5, true}, {1, 15, 413901, 4, 5, false},
        {1, 15, 413901, 4, 6, true},   {1, 99, 413901, 4, 5, true},
    };
    for (const Case& c : cases) {
        sel.slot = c.slot;
        sel.targetKind = c.kind;
        fight->ownActionNumber = c.action;
        EXPECT_EQ(fight->CheckTeamSkillTarget(c.row, c.column), c.ok) << c.slot << " " << c.kind << " " << c.action;
    }
    // Only three of the eight refusals above give a notice; the others are silent. The order of
    // the cases fixes the order of this list.
    EXPECT_EQ(notices, (std::vector<std::string>{"不能对自己施展"_gbk, "请点选「小地图」"_gbk, "请点选「小地图」"_gbk}));
    // A kind-2 entry still cooling down refuses anywhere.
    sel = {1, 2, 3, 2999, 99};
    EXPECT_FALSE(fight->CheckTeamSkillTarget(0, 0));
    sel.msSinceUsed = 3000;
    EXPECT_TRUE(fight->CheckTeamSkillTarget(0, 0));
}

}  // namespace
