// The own bag against the practice server: equipping, taking off, dropping, the belt bag, a use and a
// shortcut link, each confirmed by the server's answer; the role's notices and unbuilt steps.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/hook.h"
#include "devserver/practice_scene.h"
#include "handlers/player_state_messages.h"
#include "shell/zor_stagectrl.h"
#include "hud/zor_noteform.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_cursor.h"
#include "world/zor_gditemmanager.h"

namespace {

struct RoadBag : GameRoad {
    Made<Tzor_ItemTable> items;
    void SetUp() override {
        GameRoad::SetUp();
        int32_t row = 1;
        for (auto [number, kind, slot] : std::initializer_list<std::tuple<uint16_t, uint8_t, uint8_t>>{
                 {11001, 1, 6}, {20001, 10, 0}, {45001, 35, 0}, {58119, 38, 0}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 50, 0, slot)));
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }
    static int32_t SlotOf(const Tzor_Role& role, int32_t page, uint16_t item) {
        const BagPage& p = role.Page(page);
        for (int32_t i = 0; i < p.length; ++i)
            if (p.slots[static_cast<size_t>(i)].item == item) return i;
        return -1;
    }
};

TEST_F(RoadBag, EquipUnequipDropBeltUseAndLink) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    ASSERT_EQ(role.equipment[6].item, 11001);

    // Equip the spare sword: the worn one comes off first, both confirmed.
    const int32_t spare = SlotOf(role, 1, 11001);
    ASSERT_GE(spare, 0);
    role.EquipFromBag(6, 1, spare);
    EXPECT_EQ(role.equipment[6].state, 18);
    ASSERT_TRUE(RunUntil([&] { return Routed(23) >= 2 && Routed(24) >= 1; }));
    EXPECT_EQ(role.equipment[6].state, 0);
    EXPECT_EQ(role.Page(1).slots[static_cast<size_t>(spare)].Code(), 0);

    // Take it off: the bag copy waits in state 2 until message 24.
    role.UnequipSlot(6);
    EXPECT_EQ(role.equipment[6].item, 0);
    ASSERT_TRUE(RunUntil([&] { return Routed(24) >= 2; }));
    EXPECT_EQ(role.CountItemSlots(11001), 2);
    EXPECT_EQ(role.CountNormalItemSlots(11001), 2);

    // Drop a medicine: it leaves the bag when the server lists it on the ground.
    const int32_t medicines = role.CountItemSlots(20001);
    const int32_t medicine = SlotOf(role, 2, 20001);
    role.DropItem(2, medicine);
    EXPECT_EQ(role.Page(2).slots[static_cast<size_t>(medicine)].Code(), 19);
    ASSERT_TRUE(RunUntil([&] { return Routed(13) >= 1; }));
    EXPECT_EQ(role.CountItemSlots(20001), medicines - 1);
    EXPECT_GE(the<Tzor_GdItemManager>().Count(), 1);

    // The belt bag: store the letter, then take it out again.
    Frames(30);  // past the equip's debounce
    const int32_t letter = SlotOf(role, 3, 58119);
    role.PutOnBelt(0, 3, letter);
    EXPECT_EQ(role.belt[0].state, 22);
    ASSERT_TRUE(RunUntil([&] { return Routed(184) >= 1; }));
    EXPECT_EQ(role.belt[0].item, 58119);
    EXPECT_EQ(role.belt[0].state, 0);
    role.TakeFromBelt(0);
    ASSERT_TRUE(RunUntil([&] { return Routed(184) >= 2; }));
    EXPECT_FALSE(role.HasBeltItems());
    EXPECT_EQ(role.Page(3).slots[static_cast<size_t>(SlotOf(role, 3, 58119))].Code(), 0);

    // Link the tool to the shortcut bar and use it from there: the server wears one use off.
    const int32_t tool = SlotOf(role, 3, 45001);
    const uint8_t uses = role.Page(3).slots[static_cast<size_t>(tool)].uses;
    ASSERT_TRUE(role.PutItemOnShortcutBar(3, tool));
    EXPECT_EQ(role.shortcuts[0].item, 45001);
    EXPECT_EQ(role.shortcuts[0].toolFlag, 1);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->shortcutEntry = 0;
    role.SendUseItem(3, tool, 0);
    ASSERT_TRUE(RunUntil([&] { return Routed(105) >= 1; }));
    EXPECT_EQ(role.Page(3).slots[static_cast<size_t>(tool)].uses, uses - 1);
    EXPECT_EQ(role.Page(3).slots[static_cast<size_t>(tool)].Code(), 20);
    if (find<Tzor_Cursor>()) { EXPECT_EQ(role.shortcuts[0].uses, uses - 1); }
}

// The role's refusals reach the message window through the notices service, and a step whose owner is
// not built yet is noted as an empty slot instead of passing silently.
TEST_F(RoadBag, RoleNoticesReachTheMessageWindowAndUnbuiltStepsAreNoted) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    ASSERT_NE(Tzor_Role::InstalledHost(), nullptr);
    Tzor_Role& role = the<Tzor_Role>();
    role.BeginHealSkill();  // no healing art among the equipped ones
    const auto& notices = the<Tzor_NoteForm>().notices;
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().text, "需装备恒山慈悲疗法或者逍遥仙鹤术"_gbk);
    // Unequipping recomputes the element totals through the advanced-skill engine, a built step.
    role.ConfirmUnequip(6);
    const auto& empty = HookSlot::EmptyCalls();
    EXPECT_EQ(std::find(empty.begin(), empty.end(), "RoleHost.SumWorkBonuses"), empty.end());
    role.AnswerSectMarriage(true, 1);  // the marriage pick, a built step
    EXPECT_EQ(std::find(empty.begin(), empty.end(), "RoleHost.PickMarriageTarget"), empty.end());
}

// Message 153 sub-code 3 starts a contest: from then on the bag refuses every drop and sends nothing.
TEST_F(RoadBag, AContestKeepsEveryItemInTheBag) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    HandleCharacterEffects(std::string(1, char(3)));
    EXPECT_EQ(the<Tzor_StageCtrl>().contestFlag, 1);
    const int32_t medicine = SlotOf(role, 2, 20001);
    ASSERT_GE(medicine, 0);
    const int32_t medicines = role.CountItemSlots(20001);
    role.DropItem(2, medicine);
    EXPECT_EQ(role.Page(2).slots[static_cast<size_t>(medicine)].Code(), 0);
    Frames(20);
    EXPECT_EQ(Routed(13), 0u);
    EXPECT_EQ(role.CountItemSlots(20001), medicines);
}

}  // namespace
