// The open field's set-up slot scatters its objects over the running battle's field.
#include <gtest/gtest.h>

#include <vector>

#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"

namespace {

TEST(BattleMoveWiring, TheScatterSlotPlacesObjectsOnTheRunningBattle) {
    WireBattle();
    TheBattleScreenHooks().scatterFieldObjects();  // no battle: nothing to do
    if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
    TKesh_Fight& fight = make<TKesh_Fight>(4);
    // A table whose every byte is 0: every band cell of an object line passes the draw and gets rough ground.
    const std::vector<uint8_t> table(65536, 0);
    fight.randomTable = &table;
    fight.highestCell = 40;
    for (int32_t r = 0; r <= 40; ++r)
        for (int32_t c = 0; c <= 40; ++c) *fight.Deploy(r, c) = {1, 0, 0, 1};
    TheBattleScreenHooks().scatterFieldObjects();
    EXPECT_EQ(fight.Cell(20, 24).objectKind, 1);
    EXPECT_EQ(fight.Deploy(20, 24)->moveCost, 2);
    EXPECT_EQ(fight.Cell(22, 24).objectKind, 0);
    destroy<TKesh_Fight>();
    UnwireBattle();
}

}  // namespace
