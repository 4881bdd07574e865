// The item rules' snapshot of the running client: the zone battles' safe zones and the special campaign
// battles come from the battle under way and the scene it is fought on.
#include <gtest/gtest.h>

#include "app/itemuse_wiring.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"
#include "support/battle_door.h"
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

}  // namespace
