// Where the battle's clicks, gauge and outcome meet, through the real battle wiring in a started battle:
// the replayed continuous action acts at its recorded cell, a click on the result banner confirms the
// result and runs the check, and a skill chosen by hot key does not hold back the clicks of the next battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/action_gauge.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "world/scene_events/vosk_event.h"

namespace {

struct BattleInteractionWiring : ::testing::Test {
    TKesh* screen = nullptr;
    TKesh_Fight* fight = nullptr;

    void SetUp() override {
        WireBattle();
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
        StartBattle();
    }
    void StartBattle() {
        screen = &BattleScreen();
        screen->battleKind = 1;
        ASSERT_TRUE(screen->StartBattle());
        fight = find<TKesh_Fight>();
        ASSERT_NE(fight, nullptr);
        fight->highestCell = 40;
        fight->usedFighters = 1;
        Human& own = fight->fighters[0];
        own.inUse = 1;
        own.camp = 1;
        own.row = 10;
        own.column = 10;
        own.atRest = true;
        own.gauge = 35;
        fight->MergeUnitTables();
    }
    void TearDown() override {
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
        UnwireBattle();
    }
};

TEST_F(BattleInteractionWiring, AReplayedContinuousActionActsAtItsRecordedCell) {
    Human& own = fight->fighters[0];
    fight->stripShown = 1;
    fight->continuousActionOn = true;
    fight->continuousRecord = {.entryState = 2, .command = 2, .subChoice = 1, .column = 11, .row = 11};
    // The replay reopens the recorded command; the cell it aims at carries the target mark.
    fight->Cell(11, 11).targetMark = 1;
    fight->hoverRow = fight->hoverColumn = 0;
    fight->RepeatLastCommand();
    EXPECT_EQ(std::make_pair(own.actionTargetRow, own.actionTargetColumn), std::make_pair(uint8_t{11}, uint8_t{11}));
    EXPECT_EQ(own.actionState, 2);
    EXPECT_EQ(own.actionPhase, 1);  // its animation started once the action message went out
}

TEST_F(BattleInteractionWiring, AClickOnTheResultBannerConfirmsAndRunsTheCheck) {
    fight->resultCode = 22;
    fight->previousOutcome = 22;
    fight->outcomeForce = 1;  // raised by the fall that decided the battle
    screen->BattleMouseDown(400, 10, 0);
    EXPECT_EQ(fight->leaveNow, 1);
    EXPECT_EQ(fight->resultCode, 222);  // the check took the confirmed result's leave-now form

    // Outside the banner nothing is confirmed.
    fight->leaveNow = 0;
    fight->resultCode = 22;
    screen->BattleMouseDown(200, 10, 0);
    EXPECT_EQ(fight->leaveNow, 0);
}

TEST_F(BattleInteractionWiring, AKeyPressedWhileAResultWaitsAsksToLeaveNow) {
    fight->resultCode = 22;
    fight->previousOutcome = 22;
    screen->BattleKeyDown('Q', 0);
    EXPECT_EQ(fight->leaveNow, 1);
    EXPECT_EQ(fight->resultCode, 222);
    // A result already reported stays as it is.
    fight->leaveNow = 0;
    fight->resultCode = 1022;
    screen->BattleKeyDown('Q', 0);
    EXPECT_EQ(fight->leaveNow, 0);
    EXPECT_EQ(fight->resultCode, 1022);
}

TEST_F(BattleInteractionWiring, HotKeyChoicesAreClearInTheNextBattle) {
    fight->skillHotKeyChosen = fight->ultimateHotKeyChosen = true;
    screen->BattleMouseDown(400, 300, 1);
    EXPECT_FALSE(fight->clickHeld);  // held back while the choice stands
    StartBattle();
    EXPECT_FALSE(fight->skillHotKeyChosen || fight->ultimateHotKeyChosen);
    screen->BattleMouseDown(400, 300, 1);
    EXPECT_TRUE(fight->clickHeld);
}

TEST_F(BattleInteractionWiring, AnOutcomeThatEndsTheEventStopsTheRunningScript) {
    Made<TVosk_EventPack> events{TVosk_EventPack::NoArchives{}};
    events->FWaitAnswer = events->FNeedServer = true;
    events->pending = {4, 5};
    // The summon picture's result, decided at once over a link: its report ends the event.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender{1'000'000u};
    commute->Rekey(0x5A17C3E9);
    fight->resultCode = 6;
    fight->outcomeForce = 1;
    fight->CheckOutcome();
    EXPECT_GE(fight->resultCode, 1000);
    EXPECT_FALSE(events->FWaitAnswer || events->FNeedServer);
    EXPECT_TRUE(events->pending.empty());
}

}  // namespace
