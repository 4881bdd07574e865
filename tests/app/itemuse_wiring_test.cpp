// The item rules' snapshot of the running client: the zone battles' safe zones and the special campaign
// battles come from the battle under way and the scene it is fought on.
#include <gtest/gtest.h>

#include "app/itemuse_wiring.h"
#include "base/bytes.h"
#include "crafts/advanced_skill_links.h"
#include "handlers/routing.h"
#include "hud/shortcut_use.h"
#include "hud/zor_controlform.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "sea/dask_boat.h"
#include "sea/dask_boatmanager.h"
#include "support/battle_door.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "support/scripted_role_host.h"
#include "world/zor_scene.h"

namespace {

TEST(ItemUseWiring, TheSnapshotTellsTheSafeZoneAndTheSpecialCampaignOfTheBattle) {
    const ItemUseHooks before = Tzor_ItemUse::Hooks();
    WireItemUse();
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    ScopedBattleDoor door;  // the snapshot asks the battle slice where the own fighter stands
    const auto snapshot = [] { return Tzor_ItemUse::Hooks().world(); };
    EXPECT_FALSE(snapshot().battleSafeZone);  // no battle
    Made<TKesh_Fight> fight;
    fight->battleKind = 5;
    scene->sceneNumber = 9608;
    struct Case {
        int32_t column;
        bool safe;
    };
    for (const Case c : {Case{150, false}, Case{151, true}}) {
        fight->fighters[0].column = c.column;
        EXPECT_EQ(snapshot().battleSafeZone, c.safe) << c.column;
    }
    EXPECT_FALSE(snapshot().specialCampaignBattle);
    fight->battleKind = 14;
    scene->sceneNumber = 4302;
    EXPECT_TRUE(snapshot().specialCampaignBattle);
    Tzor_ItemUse::Hooks() = before;
}

// The tools that need the ship at rest: aboard a ship at sea that still has a course to sail, a right
// click on one is refused; once the ship has stopped it goes on to the tool's own row.
TEST(ItemUseWiring, AToolAtSeaWaitsUntilTheShipIsBerthed) {
    const ItemUseHooks before = Tzor_ItemUse::Hooks();
    WireItemUse();
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(45001, "hoe", 35, 30)));
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    ASSERT_EQ(role->AddItem(45001, 0, 0, 30), 1);
    const int32_t page = role->PageOfItem(45001);
    int32_t slot = 0;
    while (slot < role->Page(page).length && role->Page(page).slots[static_cast<size_t>(slot)].item != 45001) ++slot;
    ASSERT_LT(slot, role->Page(page).length);
    Made<TDask_BoatManager> boats;
    boats->atSea = true;
    boats->boardedShipId = 77;
    boats->AddBoat(77, 3, "mine", 5000, 5000, 100, 100);
    ASSERT_NE(boats->boardedShip, nullptr);
    TDask_Boat& ship = *boats->boardedShip;
    struct Case {
        int32_t destX, destY;
        bool refused;
    };
    for (const Case c : {Case{6000, 6000, true}, Case{0, 0, false}, Case{6000, 0, false}}) {
        ship.destX = c.destX;
        ship.destY = c.destY;
        notices.texts.clear();
        Tzor_ItemUse::UseBagItem(*role, page, slot);
        const bool refused = !notices.texts.empty() && notices.texts.front() == "船必须停泊";
        EXPECT_EQ(refused, c.refused) << c.destX << "," << c.destY;
    }
    boats->atSea = false;
    ship.destX = ship.destY = 6000;
    notices.texts.clear();
    Tzor_ItemUse::UseBagItem(*role, page, slot);
    EXPECT_TRUE(notices.texts.empty() || notices.texts.front() != "船必须停泊") << "ashore no ship is asked";
    Tzor_ItemUse::Hooks() = before;
}

// The seed tools 16121..16125 need the farming life skill, which the server's life-skill training
// message (188/54) reports: at level 0 the bag and the shortcut bar refuse them alike, from level 1 on
// both arm the tool's work.
TEST(ItemUseWiring, SeedToolsWorkOnceTheFarmingSkillIsLearnt) {
    const ItemUseHooks before = Tzor_ItemUse::Hooks();
    WireItemUse();
    WireAdvancedSkill();
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(16121, "seed", 34, 30)));
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    const auto farming = [](uint8_t level) {
        std::string body{static_cast<char>(54), static_cast<char>(8), static_cast<char>(level)};
        bytes::PutI32(body, 0);
        bytes::PutU16(body, 50);  // the essence
        ASSERT_TRUE(DispatchGuarded(188, body));
    };
    ASSERT_EQ(role->AddItem(16121, 0, 0, 30), 1);
    const int32_t page = role->PageOfItem(16121);
    int32_t slot = 0;
    while (slot < role->Page(page).length && role->Page(page).slots[static_cast<size_t>(slot)].item != 16121) ++slot;
    ASSERT_LT(slot, role->Page(page).length);
    struct Case {
        uint8_t level;
        bool fromBar;
        bool works;
    };
    for (const Case c : {Case{0, false, false}, Case{0, true, false}, Case{1, false, true}, Case{1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.fromBar ? " bar" : " bag"));
        farming(c.level);
        notices.texts.clear();
        role->DropWorkTool();
        role->Page(page).slots[static_cast<size_t>(slot)].state = 0;
        if (c.fromBar) {
            role->shortcuts = {};
            ASSERT_TRUE(role->PutItemOnShortcutBar(page, slot));
            UseItemShortcut(0);
        } else {
            Tzor_ItemUse::UseBagItem(*role, page, slot);
        }
        EXPECT_EQ(role->workTool, c.works ? 16121 : 0);
        const bool refused = !notices.texts.empty() && notices.texts.front() == "技能等级不足..";
        EXPECT_EQ(refused, !c.works);
    }
    UnwireAdvancedSkill();
    Tzor_ItemUse::Hooks() = before;
}

// The holy-beast feed (40788..40797) asks for its amount only once the panel's event message (169/110)
// has given a first total above 0; before, and after a total of 0, the click does nothing.
TEST(ItemUseWiring, TheHolyBeastFeedWaitsForTheEventTotal) {
    const ItemUseHooks before = Tzor_ItemUse::Hooks();
    WireItemUse();
    std::vector<std::string> opened;
    Tzor_ItemUse::Hooks().openWindow = [&](std::string_view what, int32_t, const ItemClick&) {
        opened.emplace_back(what);
        return true;
    };
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(40788, "feed", 30, 30)));
    Made<Tzor_Role> role;
    Made<Tzor_ControlForm> panel;
    ScriptedRoleHost host;
    ASSERT_EQ(role->AddItem(40788, 0, 0, 30), 1);
    const int32_t page = role->PageOfItem(40788);
    int32_t slot = 0;
    while (slot < role->Page(page).length && role->Page(page).slots[static_cast<size_t>(slot)].item != 40788) ++slot;
    ASSERT_LT(slot, role->Page(page).length);
    const auto totals = [](int32_t first) {
        std::string body{static_cast<char>(110)};
        for (int32_t v : {first, 7, 9}) bytes::PutI32(body, v);
        body += std::string{0, 0, 0};
        ASSERT_TRUE(DispatchGuarded(169, body));
    };
    Tzor_ItemUse::UseBagItem(*role, page, slot);
    EXPECT_TRUE(opened.empty()) << "no total yet";
    totals(3);
    Tzor_ItemUse::UseBagItem(*role, page, slot);
    EXPECT_EQ(opened, std::vector<std::string>{"holy-beast feeding"});
    totals(0);
    opened.clear();
    Tzor_ItemUse::UseBagItem(*role, page, slot);
    EXPECT_TRUE(opened.empty()) << "a total of 0";
    Tzor_ItemUse::Hooks() = before;
}

}  // namespace
