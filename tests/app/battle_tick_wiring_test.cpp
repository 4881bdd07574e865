// The battle frame of the real client runs the battle tick: the own fighter's counters run once per frame,
// and a battle whose own fighter has left (the frozen flag) is left by the scene.
#include <gtest/gtest.h>

#include "hall_road.h"

#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "world/zor_scene.h"

namespace {

using BattleTickWiring = HallRoad;

TEST_F(BattleTickWiring, EveryBattleFrameRunsTheTickAndTheFrozenFlagEndsTheBattle) {
    ASSERT_TRUE(EnterHall());
    ASSERT_TRUE(RunUntil([&] { return Routed(161) == 1; }, 6000));
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 1; }, PracticeWolfCatchMs / 20 + 50));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    ASSERT_EQ(scene.sceneKind, 2);

    Human& own = fight->fighters[0];
    own.hitTextCounter = 1;
    own.hitText = "hit";
    Frame();
    EXPECT_EQ(own.hitTextCounter, 2);
    EXPECT_EQ(own.hitTextY, -4);
    for (int i = 0; i < 34; ++i) Frame();
    EXPECT_EQ(own.hitTextCounter, 0);
    EXPECT_TRUE(own.hitText.empty());

    fight->frozen = true;
    Frame();
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
    EXPECT_NE(scene.sceneKind, 2);
}

}  // namespace
