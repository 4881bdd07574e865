// The own role's answers to the features that ask it, through the wiring the running client makes once
// the game stage is up: values it keeps (basic skills, the lightness art, the event flag, the cell map,
// the spouse, the pointer's item, the portrait byte), the shortcut entries the battle fills and clears,
// the trainer followers of the master message and the marriage pick.
#include <gtest/gtest.h>

#include "player/role_lookups.h"

#include "road_fixture.h"

#include "base/bytes.h"
#include "battle/battle_send.h"
#include "battle/command_exec.h"
#include "battle/kesh_fight.h"
#include "battle/talk_window.h"
#include "battle/targeting.h"
#include "handlers/training_owl_messages.h"
#include "hud/shortcut_rows.h"
#include "hud/zor_commandform_combat.h"
#include "itemwin/zor_itemform.h"
#include "player/item_use_checks.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

struct RoadOwnRoleSlots : GameRoad {
    Tzor_Role* role = nullptr;
    Tzor_Man* own = nullptr;
    // The pointer and the options the main window makes in the running client.
    bool madeCursor = false, madeOptions = false;
    void SetUp() override {
        GameRoad::SetUp();
        if (!find<Tzor_Cursor>()) madeCursor = (make<Tzor_Cursor>(), true);
        if (!find<Tzor_GameSet>()) madeOptions = (make<Tzor_GameSet>(), true);
    }
    void TearDown() override {
        GameRoad::TearDown();
        if (madeCursor) destroy<Tzor_Cursor>();
        if (madeOptions) destroy<Tzor_GameSet>();
    }
    void InWorld() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        role = &the<Tzor_Role>();
        own = the<Tzor_ManManager>().OwnCharacter();
        ASSERT_NE(own, nullptr);
    }
};

TEST_F(RoadOwnRoleSlots, KeptValuesAnswerTheirAskers) {
    InWorld();
    // Basic-skill group g keeps its level in attribute 100 + 2g; groups outside 0..14 have none.
    role->StoreAttr(100, 7);
    role->StoreAttr(110, 45);
    role->StoreAttr(128, 90);
    EXPECT_EQ(BasicSkillLevel(0), 7);
    EXPECT_EQ(BasicSkillLevel(15), 0);
    EXPECT_EQ(BasicSkillLevel(-1), 0);
    EXPECT_EQ(BasicSkillLevel(5), 45);
    EXPECT_EQ(BasicSkillLevel(14), 90);

    // The selected lightness art 1005 takes the high arc; any other does not.
    role->StoreAttr(95, 1005);
    EXPECT_TRUE(TheBattleSendHooks().highArc());
    role->StoreAttr(95, 1004);
    EXPECT_FALSE(TheBattleSendHooks().highArc());

    EXPECT_FALSE(TKesh_Fight::ReachHooks().event42Flag());
    role->eventMark = 1;
    EXPECT_TRUE(TKesh_Fight::ReachHooks().event42Flag());

    // The mode-15 cell map: the mark byte of (row, column); cells off the map are never barred.
    role->headquartersMap[2 * (3 * 151 + 4) + 1] = 1;
    role->headquartersMap[2 * (4 * 151 + 3)] = 9;  // a placed value alone is no mark
    const TargetingHooks& t = TheTargetingHooks();
    EXPECT_TRUE(t.mode15CellBarred(3, 4));
    EXPECT_FALSE(t.mode15CellBarred(4, 3));
    EXPECT_FALSE(t.mode15CellBarred(151, 0));
    EXPECT_FALSE(t.mode15CellBarred(0, -1));

    // The own status flags' low six bits are the action state the item form reads.
    own->actionState = 0xC2;
    EXPECT_EQ(ItemFormChecks::Hooks().ownActionState(), 2);
    own->actionState = 0xC0;
    EXPECT_EQ(ItemFormChecks::Hooks().ownActionState(), 0);

    // The portrait byte of the own player record: bit 7 is the female set.
    auto& players = the<Tzor_PlayerManager>();
    Tzor_Player* record = players.GetPlayer(players.IndexOfId(role->id));
    ASSERT_NE(record, nullptr);
    record->face = 0x85;
    EXPECT_EQ(TheTalkWindowHooks().ownPortrait(), (std::pair<int32_t, int32_t>{2, 0x85}));
    record->face = 5;
    EXPECT_EQ(TheTalkWindowHooks().ownPortrait(), (std::pair<int32_t, int32_t>{1, 5}));
}

TEST_F(RoadOwnRoleSlots, TheBattleFillsTheFirstEmptyShortcutEntryAndClearsTheOneInUse) {
    InWorld();
    // The live page is full: the returned weapon goes to the first empty entry of a later page, and the
    // page shown stays.
    for (int32_t e = 0; e < 8; ++e) role->shortcuts[size_t(e)] = {uint16_t(16100 + e), 0, 1, 1, 0, 0, 1};
    role->SaveShortcutPage();
    const int32_t shown = role->ShortcutPageNumber();
    TheCommandExecHooks().placeOnShortcutBar(16040, 3, 9);
    EXPECT_EQ(role->ShortcutPageNumber(), shown);
    EXPECT_EQ(role->shortcuts[0].item, 16100);
    const std::vector<uint8_t>& saved = the<Tzor_GameSet>().ShortcutStorage;
    const size_t next = size_t(shown) * 8 * ShortcutSlot::Bytes;  // entry 0 of the following page
    ASSERT_GT(saved.size(), next + 4);
    EXPECT_EQ(saved[next] | saved[next + 1] << 8, 16040);
    EXPECT_EQ(saved[next + 4], 9);

    // An emptied live entry is the first empty one.
    role->shortcuts[5] = {};
    TheCommandExecHooks().placeOnShortcutBar(16041, 0, 4);
    EXPECT_EQ(role->shortcuts[5].item, 16041);
    EXPECT_EQ(role->shortcuts[5].uses, 4);

    // The entry in use is cleared; with no entry in use nothing is.
    auto& cursor = the<Tzor_Cursor>();
    cursor.shortcutEntry = 255;
    TheTargetingHooks().clearShortcutInUse(16102, false);
    EXPECT_EQ(role->shortcuts[2].item, 16102);
    cursor.shortcutEntry = 2;
    TheTargetingHooks().clearShortcutInUse(16102, false);
    EXPECT_EQ(role->shortcuts[2].item, 0);
    // A summon item whose bag slot is gone: the entry's item fields are cleared directly.
    cursor.shortcutEntry = 3;
    TheTargetingHooks().clearShortcutInUse(58027, true);
    EXPECT_EQ(role->shortcuts[3].item, 0);
    EXPECT_EQ(role->shortcuts[3].uses, 0);
}

TEST_F(RoadOwnRoleSlots, TheMasterMessageSetsAndRemovesTrainerFollowersAndTheMarriagePickArms) {
    InWorld();
    auto trainers = [&](int32_t figure) {
        std::string body(1, char(62));
        bytes::PutI32(body, own->id);
        bytes::PutU32(body, uint32_t(figure));
        HandleTrainerStates(body);
    };
    trainers(59001);  // 59000..59999: the second master
    EXPECT_TRUE(own->secondMaster);
    EXPECT_FALSE(own->master);
    trainers(41001);
    EXPECT_TRUE(own->master);
    trainers(0);
    EXPECT_FALSE(own->master);
    EXPECT_FALSE(own->secondMaster);

    role->AnswerSectMarriage(true, 1);
    EXPECT_EQ(the<Tzor_Cursor>().mode, 6);
    EXPECT_TRUE(the<Tzor_Cursor>().pickArmed);
}

// A summon token without a target: the pointer carries it into the panel's gift pick, which only cancels
// the pointer when the click finds no other character.
TEST_F(RoadOwnRoleSlots, TheTargetlessSummonTokenArmsTheGiftPick) {
    InWorld();
    auto& cursor = the<Tzor_Cursor>();
    Tzor_ItemForm::Hooks().armGiveTarget(23045);
    EXPECT_EQ(cursor.mode, 101);
    EXPECT_EQ(cursor.PendingItemNumber, 23045);
    ASSERT_TRUE(cursor.pickArmed);
    cursor.PickClick(1, 0, 5, 5);
    EXPECT_FALSE(cursor.pickArmed);
    EXPECT_EQ(cursor.mode, 0);
}

}  // namespace
