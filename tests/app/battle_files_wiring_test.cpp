// The event-scene slot: a full event battle reads all five archives, the scene-only call (the two
// siege battlegrounds' second set-up) reads the scene alone and keeps the units the battle has.
#include <gtest/gtest.h>

#include <string>

#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/battle_files.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "support/font_writer.h"
#include "support/mrg_writer.h"

namespace {

TEST(BattleFilesWiring, TheEventSceneSlotLoadsTheWholeBattleOrOnlyItsScene) {
    fixtures::TempDataRoot root;
    const std::string unit = std::string("\x05\x06\xE8\x03\x02\0\0\0", 8) + std::string(8, '\0');
    fixtures::WriteMrg(root.path() / "rol" / "Rol.mrg", {{"19002", unit}});
    fixtures::WriteMrg(root.path() / "rol" / "Sce.mrg", {{"19002", std::string("\x04Hall", 5) + std::string(6, '\0') + "\x03"}});
    WireBattle();
    int scenes = 0;
    battlefiles::TheBattleFileHooks().loadSceneLayer = [&](const std::string&, uint8_t) { ++scenes; };
    if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
    TKesh_Fight& fight = make<TKesh_Fight>();

    TheBattleScreenHooks().loadEventScene(19002, true);
    EXPECT_EQ(fight.CellAt(5, 6)->sceneUnit, 0);
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(BattleScreen().mapLayer, 3);
    TheBattleScreenHooks().loadEventScene(19002, false);
    EXPECT_EQ(fight.CellAt(5, 6)->sceneUnit, 1000);
    EXPECT_EQ(scenes, 2);

    destroy<TKesh_Fight>();
    BattleScreen().mapLayer = 0;
    battlefiles::TheBattleFileHooks() = battlefiles::BattleFileHooks{};
    UnwireBattle();
}

}  // namespace
