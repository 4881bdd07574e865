// The battle tick: the frozen battle stands still; the animation counters run to their limits (the
// damage trail's shifts, the bouncing texts, the companion and stance counters); the steps of the tick
// run in their order; the flags are taken up and cleared; the outcome is checked by itself only after
// 15 s; a restored display repositions the records on four frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/battle_tick.h"
#include "battle/battle_view.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "support/wire_fake_socket.h"
#include "zone_layout.h"

namespace {

struct BattleTick : ::testing::Test {
    platform::ManualClock clock;
    // The link is up: the gauge step fills.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    TKesh_Fight* fight = nullptr;
    TKesh* screen = nullptr;

    void SetUp() override {
        screen = &make<TKesh>();
        fight = &make<TKesh_Fight>();
        fight->highestCell = 40;
        fight->fieldWidth = 1600;
        fight->fieldHeight = 1200;
        Human& own = Fighter(0);
        own.camp = 1;
        fight->endConditions[0][25] = 1;  // an emptied enemy side wins: the own camp alone has won
        commute->SetConnected(true);
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TKesh>();
    }
    Human& Fighter(int32_t i) {
        Human& f = fight->fighters[static_cast<size_t>(i)];
        f.inUse = f.present = 1;
        f.row = f.column = static_cast<uint8_t>(10 + i);
        fight->usedFighters = static_cast<uint8_t>(std::max<int32_t>(fight->usedFighters, i + 1));
        return f;
    }
    // A fallen unit: the unit step passes it by, its counters still run.
    Human& FallenUnit(int32_t i) {
        Human& u = fight->units[static_cast<size_t>(i)];
        u.inUse = 1;
        u.defeated = 1;
        u.row = u.column = 20;
        fight->usedUnits = static_cast<uint8_t>(std::max<int32_t>(fight->usedUnits, i + 1));
        return u;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(fight->UpdateTick(), 0);
    }
};

TEST_F(BattleTick, AFrozenBattleStandsStillAndAnswersTheFlag) {
    Human& own = fight->fighters[0];
    own.hitTextCounter = 5;
    own.risingCounters[0] = 3;
    fight->arrowRight = true;
    fight->viewX = -100;
    fight->setup.mode = 3;
    fight->talkList[0].speaker = 0xFFFF;
    fight->restoreCounter = 1;
    own.actionInterval = 100;
    own.actionPhase = 3;
    own.stopwatch.Restart();
    fight->actionStopwatch.Restart();
    clock.Advance(1000);
    fight->frozen = true;
    EXPECT_EQ(fight->UpdateTick(), 1);
    EXPECT_EQ(own.hitTextCounter, 5);
    EXPECT_EQ(own.risingCounters[0], 3);
    EXPECT_EQ(fight->viewX, -100);
    EXPECT_FALSE(screen->dialogueRunning);
    EXPECT_EQ(fight->restoreCounter, 1);
    EXPECT_EQ(own.gauge, 0);        // no gauge step
    EXPECT_EQ(own.actionPhase, 3);  // no animation step
    fight->frozen = false;
    EXPECT_EQ(fight->UpdateTick(), 0);
    EXPECT_EQ(own.hitTextCounter, 6);
    EXPECT_TRUE(screen->dialogueRunning);
}

TEST_F(BattleTick, EachTickTakesUpTheOutcomeFillsTheGaugeAndAnimatesOnce) {
    // The own camp stands alone: the outcome check of the sub-ticks finds the battle won. The gauge
    // buys 1000 div 100 points, the animation moves the running action by its 13 missed 75-ms steps.
    Human& own = fight->fighters[0];
    own.actionInterval = 100;
    own.actionPhase = 3;
    own.stopwatch.Restart();
    fight->actionStopwatch.Restart();
    fight->outcomeRequest = 1;
    fight->outcomeForce = 1;
    fight->mergeNeeded = 1;
    clock.Advance(1000);
    Ticks(1);
    EXPECT_EQ(fight->resultCode, 22);
    EXPECT_EQ(fight->outcomeRequest, 0);
    EXPECT_EQ(own.gauge, 10);
    EXPECT_EQ(own.actionPhase, 4);
    EXPECT_EQ(fight->animationSteps, 13);
    fight->resultCode = 0;
    // Within one animation step of the last: the gauge waits for its interval, the animation for 75 ms.
    clock.Advance(50);
    Ticks(1);
    EXPECT_EQ(fight->resultCode, 0);  // no request: no check
    EXPECT_EQ(own.gauge, 10);
    EXPECT_EQ(fight->animationSteps, 13);
    EXPECT_EQ(fight->subTickStopwatch.counter, 2);  // one step per sub-tick run
    // The link down holds the gauge; the animation runs on.
    commute->SetConnected(false);
    clock.Advance(1000);
    Ticks(1);
    EXPECT_EQ(own.gauge, 10);
    EXPECT_EQ(fight->animationSteps, 13 + 14);
}

TEST_F(BattleTick, TheMainBuildingsAreaIsMarkedOnTwoTicksThenTheStepIsDone) {
    // A headquarters battle: the main building (a building unit's piece) at (20, 20), a wall piece at
    // (24, 23) within five cells of it and one at (27, 20) beyond.
    fight->battleKind = fight->setup.mode = 5;
    fight->setup.battleNumber = 5000;
    zonelayout::Layout pieces;
    pieces.Place(44005, 1, 20, 20, 2, 2);
    const int32_t near = pieces.Place(45001, 2, 24, 23);
    const int32_t far = pieces.Place(45001, 3, 27, 20);
    pieces.SetUp();
    Ticks(1);
    EXPECT_EQ(screen->zoneCounter, 1);
    EXPECT_EQ(screen->zoneStepDone, 0);
    Ticks(1);
    EXPECT_EQ(screen->zoneStepDone, 1);
    EXPECT_EQ(screen->zoneRow, 20);
    EXPECT_EQ(screen->zoneColumn, 20);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(near)].nearMainBuilding, 1);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(far)].nearMainBuilding, 0);
    // Done, the step no longer runs: a building placed later is not marked.
    const int32_t late = pieces.Place(45001, 4, 22, 22);
    pieces.SetUp();
    Ticks(2);
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(late)].nearMainBuilding, 0);
}

TEST_F(BattleTick, TheDamageTrailShiftsTwentyNineTimesAndTakesThePendingValueOnce) {
    Human& own = fight->fighters[0];
    for (int32_t i = 0; i < 31; ++i) own.damageTrail[static_cast<size_t>(i)] = 100 + i;
    own.damageTrailCounter = 1;
    own.pendingDamage = 7;
    own.risingPicture = 4;
    Human& unit = FallenUnit(0);
    unit.damageTrail[0] = 55;
    unit.damageTrailCounter = 1;
    unit.pendingDamage = 9;
    Ticks(28);
    EXPECT_EQ(own.damageTrailCounter, 29);
    EXPECT_EQ(own.risingPicture, 4);
    Ticks(1);
    EXPECT_EQ(own.damageTrailCounter, 0);
    EXPECT_EQ(own.risingPicture, 0);
    EXPECT_EQ(own.pendingDamage, 0);
    // 29 shifts: the pending value went in first and moved 28 places on, zeros behind it.
    EXPECT_EQ(own.damageTrail[28], 7);
    for (int32_t i = 0; i < 28; ++i) EXPECT_EQ(own.damageTrail[static_cast<size_t>(i)], 0) << i;
    EXPECT_EQ(own.damageTrail[29], 100);
    EXPECT_EQ(own.damageTrail[30], 101);
    // A fallen record's trail takes 0 in place of its pending value.
    EXPECT_EQ(unit.damageTrail[28], 0);
    EXPECT_EQ(unit.damageTrail[29], 55);
    Ticks(1);
    EXPECT_EQ(own.damageTrail[29], 100);  // the idle trail no longer moves
}

TEST_F(BattleTick, HitTextsBounceAndTimeOutAt36WhileFloatingTextsKeepTheirOwnLimits) {
    Human& own = fight->fighters[0];
    own.hitTextCounter = 1;
    own.hitText = "hit";
    for (size_t k = 0; k < 4; ++k) {
        own.floatCounters[k] = 1;
        own.floatTexts[k] = "float";
    }
    Human& unit = FallenUnit(0);
    unit.hitTextCounter = 1;
    unit.hitText = "unit";
    unit.captionCounter = 1;
    unit.caption = "caption";
    // Heights after so many sub-ticks: quick rise, fall, rise again, settle.
    const std::pair<int, int32_t> heights[] = {{1, -4}, {12, -22}, {22, -1}, {30, -10}, {35, -5}};
    int done = 0;
    for (auto [ticks, y] : heights) {
        Ticks(ticks - done);
        done = ticks;
        EXPECT_EQ(own.hitTextY, y) << ticks;
        EXPECT_EQ(unit.hitTextY, y) << ticks;
        EXPECT_EQ(own.floatY[1], y) << ticks;
        EXPECT_EQ(own.floatY[2], 0) << ticks;  // text 3 does not move
        if (ticks == 30) {
            EXPECT_EQ(own.hitTextCounter, 31);
            EXPECT_EQ(unit.captionCounter, 0);
            EXPECT_TRUE(unit.caption.empty());
        }
    }
    EXPECT_EQ(own.hitTextCounter, 0);
    EXPECT_TRUE(own.hitText.empty());
    EXPECT_TRUE(unit.hitText.empty());
    for (size_t k = 1; k < 4; ++k) {
        EXPECT_EQ(own.floatCounters[k], 0) << k;
        EXPECT_TRUE(own.floatTexts[k].empty()) << k;
    }
    // Floating text 1 lasts until 55, holding its height after 36.
    EXPECT_EQ(own.floatCounters[0], 36);
    Ticks(18);
    EXPECT_EQ(own.floatCounters[0], 54);
    EXPECT_EQ(own.floatY[0], -5);
    Ticks(1);
    EXPECT_EQ(own.floatCounters[0], 0);
    EXPECT_TRUE(own.floatTexts[0].empty());
}

TEST_F(BattleTick, TheCompanionCyclesWhileItIsThereAndTheStanceHoldsInKindSix) {
    Human& f = Fighter(1);
    f.companionCode = 3;
    f.companionStrength = 10;
    f.companionFrame = 4;
    f.companionCounter2 = 28;
    f.companionFrame2 = 6;
    f.risingCounters = {1, 1, 1, 29};
    f.stanceCounter = 5;
    f.stanceKind = 6;
    Ticks(1);
    EXPECT_EQ(f.companionCounter, 1);  // from 0 as well
    EXPECT_EQ(f.companionCounter2, 29);
    EXPECT_EQ(f.risingCounters, (std::array<uint8_t, 4>{2, 2, 2, 0}));
    Ticks(28);
    EXPECT_EQ(f.companionCounter, 29);
    EXPECT_EQ(f.companionFrame, 4);
    EXPECT_EQ(f.companionCounter2, 0);
    EXPECT_EQ(f.companionFrame2, 0);
    EXPECT_EQ(f.risingCounters, (std::array<uint8_t, 4>{0, 0, 0, 0}));  // values 1..29 shown
    EXPECT_EQ(f.stanceCounter, 5);
    Ticks(1);
    EXPECT_EQ(f.companionCounter, 0);
    EXPECT_EQ(f.companionFrame, 0);
    Ticks(3);
    EXPECT_EQ(f.companionCounter, 3);
    // Either condition failing holds the counter where it is.
    const std::pair<uint16_t, int32_t> absent[] = {{0, 10}, {3, 0}};
    for (auto [code, strength] : absent) {
        f.companionCode = code;
        f.companionStrength = strength;
        Ticks(2);
        EXPECT_EQ(f.companionCounter, 3);
    }
    f.stanceKind = 1;
    Ticks(24);
    EXPECT_EQ(f.stanceCounter, 29);
    Ticks(1);
    EXPECT_EQ(f.stanceCounter, 0);
    f.stanceCounter = INT32_MAX;  // a 32-bit value beyond the limit ends at once
    Ticks(1);
    EXPECT_EQ(f.stanceCounter, 0);
}

TEST_F(BattleTick, TheOutcomeIsCheckedByItselfOnlyMoreThan15sAfterItWasSet) {
    // The own camp stands alone, so every check finds the battle won; one that runs after the result has
    // waited its 15 s reports it.
    std::vector<uint8_t> sent;
    TheBattleSendListener() = [&sent](uint8_t selector, uint8_t, int32_t) { sent.push_back(selector); };
    fight->resultCode = 22;
    fight->MergeUnitTables();
    fight->outcomeStopwatch.Restart();
    clock.Advance(15'000);
    Ticks(1);
    EXPECT_EQ(fight->resultCode, 22);
    EXPECT_TRUE(sent.empty());
    clock.Advance(1);
    Ticks(1);
    EXPECT_GT(fight->resultCode, 1000);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0] == 229 || sent[0] == 230) << int(sent[0]);
    // Without a result only a request or the force flag asks for it.
    fight->resultCode = 0;
    Ticks(1);
    EXPECT_EQ(fight->resultCode, 0);
    fight->outcomeForce = 1;
    Ticks(1);
    EXPECT_EQ(fight->resultCode, 22);
    TheBattleSendListener() = nullptr;
}

TEST_F(BattleTick, TheRunTakesUpTheChangeFlagsAndClearsItsOwn) {
    Human& own = fight->fighters[0];
    own.kind = 77;
    fight->mergeNeeded = fight->rangeRefresh = fight->fightersMoved = fight->unitsMoved = 1;
    fight->commandsChanged = true;
    fight->changeFlags = {1, 1, 1};
    clock.Advance(5'001);  // past the start's grace, so that the check decides: the own camp stands alone
    Ticks(1);
    EXPECT_EQ(fight->resultCode, 22);
    EXPECT_EQ(fight->changeFlags, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(fight->mergeNeeded + fight->rangeRefresh + fight->fightersMoved + fight->unitsMoved + fight->outcomeRequest, 0);
    EXPECT_FALSE(fight->commandsChanged);
    ASSERT_GE(fight->merged.size(), 1u);
    EXPECT_EQ(fight->merged[0].kind, 77);  // the merged table is rebuilt every run
    fight->resultCode = 0;
    Ticks(1);
    EXPECT_EQ(fight->resultCode, 0);  // the flags were taken up: no check this time
}

TEST_F(BattleTick, ARestoredDisplayRepositionsEveryRecordOnFourFramesInARow) {
    Human& own = fight->fighters[0];
    Human& unit = FallenUnit(0);
    const BattleCell& cell = fight->Cell(own.row, own.column);
    fight->viewX = -40;
    fight->viewY = -20;
    fight->startPhase = 2;  // past the start: the own step no longer centres the view
    fight->restoreCounter = 1;
    std::vector<int> repositioned;
    for (int frame = 1; frame <= 7; ++frame) {
        own.screenX = own.targetX = unit.screenY = 12345;
        Ticks(1);
        if (own.screenX != 12345) {
            repositioned.push_back(frame);
            EXPECT_EQ(own.screenX, cell.screenX + 40 - 81);
            EXPECT_EQ(own.targetX, own.screenX);
            EXPECT_EQ(own.screenY, cell.screenY + 20 - 91);
            EXPECT_NE(unit.screenY, 12345);
        }
    }
    EXPECT_EQ(repositioned, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(fight->restoreCounter, 0);
}

}  // namespace
