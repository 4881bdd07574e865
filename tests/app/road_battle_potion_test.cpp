// Against the practice server, in a battle: a potion used from the shortcut bar is taken out of the bag
// at once and starts the battle's item targeting (the healing action with at least its least reach);
// nothing on the way is left unwired, and a fighter that may not act yet leaves bag and bar as they were.
// A hidden weapon from the bar starts the throw's targeting, but not from the safe side of a war.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"

#include "base/gbk.h"
#include "base/hook.h"
#include "battle/battle_items.h"
#include "battle/kesh_fight.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_cursor.h"

namespace {

constexpr uint16_t PtPotion = 20001;

struct RoadBattlePotion : GameRoad {
    Made<Tzor_ItemTable> items;
    void SetUp() override {
        GameRoad::SetUp();
        // The practice medicine, here a healing potion (kind 18).
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(PtPotion, "m", 18, 50)));
        if (!find<Tzor_Cursor>()) make<Tzor_Cursor>();
    }
    void TearDown() override {
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
        GameRoad::TearDown();
        destroy<Tzor_Cursor>();
    }
    // Links the first bag slot holding the potion to shortcut entry 0.
    void LinkPotion(Tzor_Role& role) {
        const int32_t page = role.PageOfItem(PtPotion);
        int32_t slot = -1;
        for (int32_t i = 0; i < role.Page(page).length && slot < 0; ++i)
            if (role.Page(page).slots[static_cast<size_t>(i)].item == PtPotion) slot = i;
        ASSERT_GE(slot, 0);
        role.LinkSlotToShortcutEntry(0, page, slot);
        ASSERT_EQ(role.shortcuts[0].item, PtPotion);
    }
    static bool CalledEmpty(const std::string& name) {
        const auto& calls = HookSlot::EmptyCalls();
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
};

TEST_F(RoadBattlePotion, APotionFromTheShortcutBarStartsTheHealingTargeting) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1 && Routed(119) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t held = role.CountItemSlots(PtPotion);
    ASSERT_GT(held, 0);

    TKesh_Fight& fight = make<TKesh_Fight>(1);
    fight.highestCell = 20;
    Human& own = fight.fighters[0];
    own.inUse = own.present = 1;
    own.row = 5;
    own.column = 6;

    // Not ready to act: the bar and the bag stay as they were.
    LinkPotion(role);
    the<Tzor_ControlForm>().RightClickItemShortcut(1, 0, 0);
    EXPECT_EQ(role.CountItemSlots(PtPotion), held);
    EXPECT_EQ(own.hiddenWeapon.item, 0);

    own.gauge = battleitems::ReadyGauge;
    the<Tzor_ControlForm>().RightClickItemShortcut(1, 0, 0);
    EXPECT_EQ(role.shortcuts[0].item, 0);
    EXPECT_EQ(role.CountItemSlots(PtPotion), held - 1);
    EXPECT_EQ(own.hiddenWeapon.item, PtPotion);
    EXPECT_EQ(own.hiddenWeapon.kind, 18);
    EXPECT_EQ(fight.validatingCommand, 6);
    EXPECT_EQ(own.actionNumber, battleitems::HealingAction);
    EXPECT_GE(own.attackReach, 2);
    EXPECT_EQ(fight.stripShown, 0);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// The same practice item, here a hidden weapon (kind 6).
struct RoadBattleHiddenWeapon : RoadBattlePotion {
    void SetUp() override {
        RoadBattlePotion::SetUp();
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(PtPotion, "d", 6, 50)));
    }
};

TEST_F(RoadBattleHiddenWeapon, AHiddenWeaponFromTheShortcutBarStartsTheThrowOffTheSafeSide) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1 && Routed(119) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t held = role.CountItemSlots(PtPotion);
    ASSERT_GT(held, 0);

    TKesh_Fight& fight = make<TKesh_Fight>(1);
    fight.highestCell = 20;
    fight.battleKind = 5;
    Human& own = fight.fighters[0];
    own.inUse = own.present = 1;
    own.gauge = battleitems::ReadyGauge;
    own.row = 5;
    own.column = 90;

    // On the safe side of a war the bar refuses, and entry and bag stay.
    LinkPotion(role);
    the<Tzor_ControlForm>().RightClickItemShortcut(1, 0, 0);
    const auto& notes = the<Tzor_NoteForm>().notices;
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().text, "安全区内无法使用暗器"_gbk);
    EXPECT_EQ(role.shortcuts[0].item, PtPotion);
    EXPECT_EQ(own.hiddenWeapon.item, 0);

    own.column = 6;
    the<Tzor_ControlForm>().RightClickItemShortcut(1, 0, 0);
    EXPECT_EQ(role.shortcuts[0].item, 0);
    EXPECT_EQ(role.CountItemSlots(PtPotion), held) << "the battle spends the weapon when it is thrown";
    EXPECT_EQ(own.hiddenWeapon.item, PtPotion);
    EXPECT_EQ(own.hiddenWeapon.kind, 6);
    EXPECT_EQ(fight.validatingCommand, 4);
    EXPECT_EQ(own.actionNumber, battleitems::HiddenWeaponAction);
    EXPECT_GE(own.attackReach, 3);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
