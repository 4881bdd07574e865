// The item rules' snapshot of the running client: the zone battles' safe zones and the special campaign
// battles come from the battle under way and the scene it is fought on.
#include <gtest/gtest.h>

#include "app/itemuse_wiring.h"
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

}  // namespace
