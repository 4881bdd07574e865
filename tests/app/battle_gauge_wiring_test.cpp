// The battle tick of the real client fills the own fighter's action gauge and runs the action animation.
#include <gtest/gtest.h>

#include "hall_road.h"

#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"

namespace {

using BattleGaugeWiring = HallRoad;

TEST_F(BattleGaugeWiring, TheBattleTickFillsTheOwnGaugeAndAnimatesTheAction) {
    ASSERT_TRUE(EnterHall());
    ASSERT_TRUE(RunUntil([&] { return Routed(161) == 1; }, 6000));
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 1; }, PracticeWolfCatchMs / 20 + 50));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(RunUntil([&] { return fight->setUpDone; }, 5));
    Human& own = fight->fighters[0];
    ASSERT_EQ(own.inUse, 1);
    if (own.actionInterval == 0) own.actionInterval = 40;
    const int32_t interval = own.actionInterval;
    own.gauge = 0;
    own.intervalRemainder = 0;
    own.stopwatch.Restart();
    ASSERT_TRUE(RunUntil([&] { return fight->IsReadyToAct(); }, 35 * interval / 20 + 20));
    EXPECT_GE(own.gauge, 35);

    // The animation clock of the tick moves the action timer of a running action.
    own.actionPhase = 3;
    own.actionState = 3;
    ASSERT_TRUE(RunUntil([&] { return own.actionPhase == 0; }, 60));
    EXPECT_EQ(own.actionState, 0);
}

}  // namespace
