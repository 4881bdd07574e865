// The battle state's side of item use, through the battle door as the item windows, the shortcut bar,
// the equipment and the scene find it after the real wiring: inside a battle they act on and answer from
// the battle state, outside one they answer "no battle" and change nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/battle_wiring.h"
#include "app/role_host.h"
#include "base/global.h"
#include "battle/battle_items.h"
#include "battle/command_buttons.h"
#include "battle/kesh_fight.h"
#include "hud/shortcut_use.h"
#include "itemwin/zor_itemform.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "player/battle_services.h"
#include "world/zor_scene.h"

namespace {

class BattleItems : public ::testing::Test {
protected:
    void SetUp() override {
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
        WireBattle();
        InstallRoleHost();
    }
    void TearDown() override {
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
        if (find<Tzor_ItemTable>()) destroy<Tzor_ItemTable>();
        if (find<Tzor_Role>()) destroy<Tzor_Role>();
        UnwireBattle();
        UninstallRoleHost();
    }

    // The item table with items of the given kinds.
    static void Items(const std::vector<std::pair<uint16_t, uint8_t>>& kinds) {
        auto& table = make<Tzor_ItemTable>();
        int32_t row = 1;
        for (auto [item, kind] : kinds) {
            std::string record(itemrec::Description, '\0');
            record[itemrec::Number] = static_cast<char>(item & 0xFF);
            record[itemrec::Number + 1] = static_cast<char>(item >> 8);
            record[itemrec::Kind] = static_cast<char>(kind);
            table.SetRecord(row++, record);
        }
    }
    static TKesh_Fight& ReadyBattle() {
        TKesh_Fight& fight = make<TKesh_Fight>();
        fight.highestCell = 3;
        fight.fighters[0].gauge = battleitems::ReadyGauge;
        return fight;
    }

};

TEST_F(BattleItems, OutsideABattleTheDoorAnswersNoBattleAndLeavesNothingBehind) {
    BattleServices& use = TheBattleServices();

    EXPECT_FALSE(TheBattleServices().ItemUseBlocked());
    EXPECT_FALSE(Tzor_Role::Host().AttributeWeaponEffect());
    EXPECT_FALSE(Tzor_Role::Host().ClayFigureEffect());
    use.SetClayFigure(58603);
    use.BeginItemUse(28331, 0, 1);
    use.MarkSummonItemUsed(48007);
    use.ClearTargeting();
    TheBattleServices().ClearTargeting();
    TheBattleServices().ClearCarryOver();

    // The next battle starts clean: nothing of the calls above was kept anywhere.
    const TKesh_Fight& fight = make<TKesh_Fight>();
    EXPECT_EQ(fight.clayFigure, 0);
    EXPECT_EQ(fight.summonPictureFrame, 0);
    EXPECT_FALSE(Tzor_Role::Host().ClayFigureEffect());
}

TEST_F(BattleItems, InsideABattleTheBlockAndTheEffectsAnswerFromTheBattleState) {
    TKesh_Fight& fight = make<TKesh_Fight>();
    RoleHost& host = Tzor_Role::Host();
    EXPECT_FALSE(TheBattleServices().ItemUseBlocked());
    EXPECT_FALSE(host.AttributeWeaponEffect());
    EXPECT_FALSE(host.ClayFigureEffect());

    // The item-use block is the flag a thrown bomb raises until its action plays.
    fight.groundItemFlag = true;
    EXPECT_TRUE(TheBattleServices().ItemUseBlocked());
    // Any one of the four attribute-weapon effects refuses.
    for (size_t k = 0; k < fight.attributeWeaponEffects.size(); ++k) {
        fight.attributeWeaponEffects = {};
        fight.attributeWeaponEffects[k] = 1;
        EXPECT_TRUE(host.AttributeWeaponEffect()) << "effect " << k;
    }
    // A clay figure stays in force; an item that is no figure changes nothing.
    BattleServices& use = TheBattleServices();
    use.SetClayFigure(58602);
    EXPECT_FALSE(host.ClayFigureEffect());
    use.SetClayFigure(58635);
    EXPECT_TRUE(host.ClayFigureEffect());
    EXPECT_EQ(fight.clayFigure, 58635);
    use.SetClayFigure(58636);
    EXPECT_EQ(fight.clayFigure, 58635);

    // A new battle asked for while this state stands takes none of it over.
    fight.specialUseItem = 58027;
    fight.fighters[0].hiddenWeapon.item = 16001;
    fight.summonPictureFrame = 4;
    fight.bodyguardCalled = true;
    TheBattleServices().ClearCarryOver();
    EXPECT_FALSE(TheBattleServices().ItemUseBlocked());
    EXPECT_FALSE(host.AttributeWeaponEffect());
    EXPECT_FALSE(host.ClayFigureEffect());
    EXPECT_EQ(fight.specialUseItem, 0);
    EXPECT_EQ(fight.fighters[0].hiddenWeapon.item, 0);
    EXPECT_EQ(fight.summonPictureFrame, 0);
    EXPECT_FALSE(fight.bodyguardCalled);
}

TEST_F(BattleItems, TheEquipmentIsRefusedWhileABattleEffectRunsAndFreeOutsideABattle) {
    Tzor_Role& role = make<Tzor_Role>();
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    auto wearWeapon = [&] { role.equipment[6] = {11180, 5, 1, 0}; };  // an attribute weapon in the hand

    TKesh_Fight& fight = make<TKesh_Fight>();
    fight.attributeWeaponEffects[2] = 1;
    wearWeapon();
    role.UnequipSlot(6);
    EXPECT_EQ(role.equipment[6].item, 11180);
    fight.attributeWeaponEffects = {};
    fight.clayFigure = 58610;
    role.UnequipSlot(6);
    EXPECT_EQ(role.equipment[6].item, 11180);
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"属性武器效果尚未结束,无法卸下此装备", "绝学泥偶效用仍在,不得使用此指令"}));

    // Outside a battle nothing refuses.
    destroy<TKesh_Fight>();
    notices.texts.clear();
    role.UnequipSlot(6);
    EXPECT_TRUE(notices.texts.empty());
}

TEST_F(BattleItems, ClosingAWindowEndsTheTargetingAndTheStripReopensExceptForASpectator) {
    for (uint8_t entry : {uint8_t{0}, uint8_t{6}}) {
        TKesh_Fight& fight = make<TKesh_Fight>();
        fight.setup.typeByte = entry;
        fight.entrySelection.fill(7);
        fight.entryState = 2;
        fight.validatingCommand = 5;
        fight.specialUseItem = 58179;
        fight.selectedCommand = 3;
        // A move mark on the own fighter's cell, which the attack command's range does not keep.
        fight.Deploy(0, 0)->usable = 1;
        fight.Cell(0, 0).moveMark = 1;
        TheBattleServices().ClearTargeting();
        EXPECT_EQ(fight.Cell(0, 0).moveMark, 0) << int(entry);  // the range was marked again
        EXPECT_EQ(fight.entrySelection, (std::array<uint8_t, 9>{})) << int(entry);
        EXPECT_EQ(fight.entryState, 0);
        EXPECT_EQ(fight.validatingCommand, 0);
        EXPECT_EQ(fight.specialUseItem, 0);
        EXPECT_EQ(fight.selectedCommand, 3);  // the current command stays
        EXPECT_EQ(fight.stripReopenRequest, entry != 6) << int(entry);
        destroy<TKesh_Fight>();
    }
}

TEST_F(BattleItems, AnItemUseAimsByItsKindOnlyWhenTheOwnFighterMayAct) {
    Items({{16001, 6}, {28101, 18}, {28120, 20}, {29001, 32}, {58027, 30}, {58179, 6}, {28331, 30}});
    Tzor_Role& role = make<Tzor_Role>();
    role.StoreAttr(100 + 2 * 14, 77);  // hidden weapons
    role.StoreAttr(100 + 2 * 8, 55);   // poison
    role.StoreAttr(100 + 2 * 9, 66);   // medicine
    struct Case {
        uint16_t item;
        uint8_t command, kind;
        int32_t action;
        int16_t level;
        uint16_t special;
        uint8_t leastReach;
    };
    const Case cases[] = {
        {16001, 4, 6, battleitems::HiddenWeaponAction, 77, 0, 3},
        {28101, 6, 18, battleitems::HealingAction, 66, 0, 2},
        {28120, 6, 20, battleitems::HealingAction, 66, 0, 2},
        {29001, 5, 32, battleitems::PoisonAction, 55, 0, 2},
        {58027, 5, 30, battleitems::PoisonAction, 55, 58027, 2},       // a summoned bomb is aimed as poison
        {58179, 4, 6, battleitems::HiddenWeaponAction, 77, 58179, 3},  // its kind decides the command
    };
    for (const Case& c : cases) {
        TKesh_Fight& fight = ReadyBattle();
        fight.continuousArmed = true;
        fight.stripShown = 1;
        fight.Cell(2, 3).targetMark = fight.Cell(2, 3).areaMark = fight.Cell(2, 3).moveMark = 1;
        TheBattleServices().BeginItemUse(c.item, 9, 3);
        const Human& own = fight.fighters[0];
        EXPECT_EQ(fight.validatingCommand, c.command) << c.item;
        EXPECT_EQ(own.actionNumber, c.action) << c.item;
        EXPECT_EQ(own.actionLevel, c.level) << c.item;
        EXPECT_EQ(fight.specialUseItem, c.special) << c.item;
        EXPECT_EQ(own.hiddenWeapon.item, c.item);
        EXPECT_EQ(own.hiddenWeapon.kind, c.kind) << c.item;
        EXPECT_EQ(own.hiddenWeapon.value, 9);
        EXPECT_EQ(own.hiddenWeapon.uses, 3);
        EXPECT_EQ(own.hiddenWeapon.count, 1);
        EXPECT_NE(own.hiddenWeapon.tableRow, 0);
        EXPECT_FALSE(fight.continuousArmed);
        EXPECT_EQ(fight.stripShown, 0);
        EXPECT_EQ(fight.Cell(2, 3).targetMark + fight.Cell(2, 3).areaMark, 0) << c.item;
        EXPECT_EQ(fight.Cell(2, 3).moveMark, 1);
        // The item is aimed: its reach is at least the command's, marked from the own cell.
        EXPECT_GE(own.attackReach, c.leastReach) << c.item;
        EXPECT_EQ(fight.Cell(2, 3).targetMark, 0) << c.item;
        destroy<TKesh_Fight>();
    }

    // A bomb goes straight into the special attack; nothing is aimed here.
    TKesh_Fight& fight = ReadyBattle();
    TheBattleServices().BeginItemUse(28331, 0, 1);
    EXPECT_EQ(fight.selectedCommand, 3);
    EXPECT_EQ(fight.validatingCommand, 3);  // the special attack is carried out
    EXPECT_EQ(fight.fighters[0].actionNumber, battleitems::HealingAction);

    // With the gauge one short nothing starts.
    fight.fighters[0].gauge = battleitems::ReadyGauge - 1;
    fight.fighters[0].hiddenWeapon = {};
    fight.validatingCommand = 0;
    fight.Cell(1, 1).targetMark = 1;
    TheBattleServices().BeginItemUse(16001, 0, 1);
    EXPECT_EQ(fight.validatingCommand, 0);
    EXPECT_EQ(fight.fighters[0].hiddenWeapon.item, 0);
    EXPECT_EQ(fight.Cell(1, 1).targetMark, 1);
    EXPECT_EQ(fight.selectedCommand, 3);
}

TEST_F(BattleItems, TheSummonPictureStartsWhenIdleAndTheBodyguardComesOnce) {
    TKesh_Fight& fight = make<TKesh_Fight>();
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    BattleServices& use = TheBattleServices();
    use.MarkSummonItemUsed(48007);
    EXPECT_EQ(fight.summonPictureFrame, 1);
    fight.summonPictureFrame = 5;
    use.MarkSummonItemUsed(48007);
    EXPECT_EQ(fight.summonPictureFrame, 5);  // a picture playing is not restarted

    use.MarkSummonItemUsed(48005);
    EXPECT_TRUE(fight.bodyguardCalled);
    EXPECT_TRUE(notices.texts.empty());
    use.MarkSummonItemUsed(48005);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"贴身护卫己经被召唤"});
    use.MarkSummonItemUsed(48006);
    EXPECT_EQ(notices.texts.size(), 1u);
}

}  // namespace
