// The action gauge: the delay each status adds, the own carry, the hold at 34 during an action, the
// records that never gain; the 75-ms animation with its phases, caption and end reports; the closing of
// a command with and without the repeat option; the automatic repetition and the continuous action.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/client_options.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/action_gauge.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "platform/clock.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"

namespace {

struct ActionGauge : ::testing::Test {
    platform::ManualClock clock;
    // The link is up: nothing holds the gauges.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    TKesh_Fight* fight = nullptr;
    std::vector<std::pair<int, int>> sent;  // (selector, byte * 1000 + value)
    uint8_t& repeatOption = TheClientOptions().values[BattleRepeatOption];
    Made<Tzor_Role> role;

    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->battleKind = 1;
        Human& own = fight->fighters[0];
        own.inUse = own.present = 1;
        own.actionInterval = 100;
        fight->usedFighters = 1;
        TheBattleSendListener() = [this](uint8_t s, uint8_t b, int32_t v) { sent.emplace_back(s, b * 1000 + v); };
        commute->SetConnected(true);
        repeatOption = 0;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        if (find<TKesh>()) destroy<TKesh>();
        TheBattleSendListener() = nullptr;
        repeatOption = 0;
    }
    Human& Own() { return fight->fighters[0]; }
    // A move mark left on the own fighter's cell, which neither no command nor the attack command
    // keeps: the range marking, asked again, clears it.
    void StrayMarks() {
        fight->Deploy(Own().row, Own().column)->usable = 1;
        fight->Cell(Own().row, Own().column).moveMark = 1;
    }
    bool RangeCleared() { return fight->Cell(Own().row, Own().column).moveMark == 0; }
    Human& Unit(int32_t n) {
        Human& u = fight->units[static_cast<size_t>(n)];
        u.inUse = u.present = 1;
        u.actionInterval = 100;
        u.stopwatch.Restart();
        fight->usedUnits = static_cast<uint8_t>(std::max<int32_t>(fight->usedUnits, n + 1));
        return u;
    }
    // One gauge step t ms after every stopwatch was restarted.
    void GaugeAfter(int64_t t) {
        Own().stopwatch.Restart();
        clock.Advance(t);
        fight->StepActionGauge();
    }
    void AnimateAfter(int64_t t) {
        clock.Advance(t);
        fight->StepActionAnimation(false);
    }
};

// The own fighter's delay rules, the first that applies, at interval 100 after 1,000 ms.
TEST_F(ActionGauge, OwnDelayByStatusAndActionSlowsTheFill) {
    struct Case {
        const char* what;
        uint8_t mode;
        std::vector<std::pair<size_t, int16_t>> statuses;
        uint8_t actionKind, actionState;
        int32_t slow;
        bool quick;
        int expectedGain;  // 1000 div (100 + d)
    };
    const std::vector<Case> cases = {
        {"none", 1, {}, 0, 0, 0, false, 10},
        {"sealed 1400", 1, {{6, 1}, {9, 1}}, 0, 0, 0, false, 0},
        {"coma 800", 1, {{9, 1}, {3, 1}}, 0, 0, 0, false, 1},
        {"status 21 at 60: 210", 1, {{21, 60}, {3, 1}}, 0, 0, 0, false, 3},
        {"status 21 at 120: 300", 1, {{21, 120}}, 0, 0, 0, false, 2},
        {"status 21 at 200: 450", 1, {{21, 200}}, 0, 0, 0, false, 1},
        {"paralysis 200", 1, {{3, 1}, {5, 900}}, 0, 0, 0, false, 3},
        {"status 19 200", 1, {{19, 1}}, 0, 0, 0, false, 3},
        {"status 5 at -300: 130", 1, {{5, -300}}, 0, 0, 0, false, 4},
        {"status 5 at 3000: at most 200", 1, {{5, 3000}}, 0, 0, 0, false, 3},
        {"fracture above 150: 150", 1, {{23, 151}, {16, 1}}, 0, 0, 0, false, 4},
        {"fracture at 150: no delay", 1, {{23, 150}}, 0, 0, 0, false, 10},
        {"status 21 at 20: 90", 1, {{21, 20}}, 0, 0, 0, false, 5},
        {"status 21 at 30: 150", 1, {{21, 30}}, 0, 0, 0, false, 4},
        {"status 26: 90", 1, {{26, 1}}, 9, 0, 0, false, 5},
        {"action kind 9: 40", 1, {}, 9, 2, 0, false, 7},
        {"action state 2: 20", 1, {}, 0, 2, 0, false, 8},
        {"team battle ignores statuses", 19, {{6, 1}}, 9, 0, 0, false, 10},
        {"tournament slow value: 40", 11, {{6, 1}}, 0, 0, 7, false, 7},
        {"tournament without slow value", 13, {{6, 1}, {5, 99}}, 0, 0, 0, false, 10},
        {"quick gauge: 1", 1, {{6, 1}}, 0, 0, 0, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fight->battleKind = c.mode;
        Human& own = Own();
        own.statusSlots = {};
        for (auto [type, value] : c.statuses) own.statusSlots[type] = static_cast<uint16_t>(value);
        own.actionKind = c.actionKind;
        own.actionState = c.actionState;
        own.tournamentSlow = c.slow;
        own.gauge = 0;
        own.intervalRemainder = 0;
        role->quickGauge = c.quick;
        role->quickGaugeEnd = FrameTick + 5'000;
        GaugeAfter(1000);
        EXPECT_EQ(own.gauge, c.expectedGain);
        if (c.mode == 11 || c.mode == 13) { EXPECT_EQ(own.statusSlots[5], c.slow); }
    }
    // The quick gauge holds until its end tick, across the tick's wrap.
    fight->battleKind = 1;
    Own().statusSlots = {};
    Own().statusSlots[6] = 1;  // sealed: 1400 without the quick gauge
    role->quickGauge = true;
    role->quickGaugeEnd = 0x100;
    for (const auto& [tick, gain] : {std::pair{0xFFFF'FF00u, 9}, std::pair{0x100u, 0}}) {
        FrameTick = tick;
        Own().gauge = 0;
        Own().intervalRemainder = 0;
        GaugeAfter(1000);
        EXPECT_EQ(Own().gauge, gain) << tick;
    }
    FrameTick = 0;
}

TEST_F(ActionGauge, OwnGaugeCarriesTheRestAndWaitsPastIntervalPlusDelay) {
    Human& own = Own();
    GaugeAfter(350);
    EXPECT_EQ(own.gauge, 3);
    EXPECT_EQ(own.intervalRemainder, 50);
    // The carry counts toward the next fill: 50 + 60 = 110 buys one more point.
    clock.Advance(60);
    fight->StepActionGauge();
    EXPECT_EQ(own.gauge, 4);
    EXPECT_EQ(own.intervalRemainder, 10);

    // Sealed: nothing until more than 1,500 ms, and the stopwatch keeps running meanwhile.
    own.statusSlots[6] = 1;
    own.gauge = 0;
    own.intervalRemainder = 0;
    GaugeAfter(1500);
    EXPECT_EQ(own.gauge, 0);
    clock.Advance(1600);
    fight->StepActionGauge();
    EXPECT_EQ(own.gauge, 2);  // 3100 div 1500

    // Capped at 255; held at 34 while an action runs.
    own.statusSlots = {};
    own.gauge = 250;
    GaugeAfter(1000);
    EXPECT_EQ(own.gauge, 255);
    own.actionState = 1;
    GaugeAfter(1000);
    EXPECT_EQ(own.gauge, 34);
}

TEST_F(ActionGauge, UnitsFillByTheirOwnRulesAndOtherFightersNever) {
    Human& other = fight->fighters[1];
    other.inUse = 1;
    other.actionInterval = 100;
    fight->usedFighters = 2;
    Human& sealed = Unit(0);
    sealed.statusSlots[6] = 1;  // 1000
    Human& slowed = Unit(1);
    slowed.statusSlots[5] = 500;  // 50 + 90 = 140
    Human& acting = Unit(2);
    acting.actionState = 1;
    acting.gauge = 30;
    Human& noInterval = Unit(3);
    noInterval.actionInterval = 0;
    Human& fallen = Unit(4);
    fallen.defeated = 1;
    // A ridden horse takes its rider's sealing (1400); its rider is merged entry 0.
    Human& horse = Unit(5);
    horse.kind = 38179;
    horse.ownerIndex = 0;
    fight->merged.assign(1, Human{});
    fight->merged[0].statusSlots[6] = 1;
    Human& lost = Unit(6);  // a horse whose rider lies outside the merged table
    lost.kind = 38179;
    lost.ownerIndex = 7;
    clock.Advance(2400);
    fight->StepActionGauge();
    EXPECT_EQ(sealed.gauge, 2);
    EXPECT_EQ(slowed.gauge, 10);
    EXPECT_EQ(acting.gauge, 34);
    EXPECT_EQ(noInterval.gauge, 0);
    EXPECT_EQ(fallen.gauge, 0);
    EXPECT_EQ(horse.gauge, 1);
    EXPECT_EQ(lost.gauge, 24);
    EXPECT_EQ(other.gauge, 0);
    EXPECT_THROW(BattleUnitGaugeDelay(*fight, TKesh_Fight::UnitCount), RangeError);
}

TEST_F(ActionGauge, NoFillWhileTheLinkIsDownOrMissingOrTheDialogueRuns) {
    commute->SetConnected(false);
    GaugeAfter(1000);
    EXPECT_EQ(Own().gauge, 0);
    commute->SetConnected(true);
    make<TKesh>().dialogueRunning = true;
    GaugeAfter(1000);
    EXPECT_EQ(Own().gauge, 0);
    find<TKesh>()->dialogueRunning = false;
    GaugeAfter(1000);
    EXPECT_EQ(Own().gauge, 10);
    // No link at all: the gauge waits as for one that is down.
    destroy<Tzor_Commute>();
    GaugeAfter(1000);
    EXPECT_EQ(Own().gauge, 10);
}

TEST_F(ActionGauge, AnimationAdvancesByWhole75MsStepsAndCatchesUp) {
    Human& other = fight->fighters[1];
    other.inUse = 1;
    fight->usedFighters = 2;
    Human& u = Unit(0);
    fight->actionStopwatch.Restart();
    AnimateAfter(75);  // not more than 75 ms: nothing
    EXPECT_EQ(Own().actionTimer, 0);
    AnimateAfter(325);  // 400 ms: five steps for every record
    for (const Human* h : {&Own(), &other, &u}) {
        EXPECT_EQ(h->actionTimer, 5);
        EXPECT_EQ(h->actionFrame, 5);
        // The renderer's frame and the running action counter take the same steps.
        EXPECT_EQ(h->animFrame, 5);
        EXPECT_EQ(h->actionValue, 5);
    }
    EXPECT_EQ(fight->largestAnimationSteps, 5);
    EXPECT_EQ(fight->animationSteps, 5);
    AnimateAfter(150);
    EXPECT_EQ(fight->largestAnimationSteps, 5);
    EXPECT_EQ(fight->animationSteps, 7);
    // Forced: runs at once, with the steps that have passed (none here).
    fight->StepActionAnimation(true);
    EXPECT_EQ(Own().actionTimer, 7);
    // The damaged and healed counters run to 13 and stop.
    Own().damagedCounter = 12;
    Own().healed = 3;
    AnimateAfter(76);
    EXPECT_EQ(Own().damagedCounter, 0);
    EXPECT_EQ(Own().healed, 4);
    // The frame ended and starts again; the action counter runs on past it.
    EXPECT_EQ(Own().actionTimer, 0);
    EXPECT_EQ(Own().animFrame, 0);
    EXPECT_EQ(Own().actionValue, 8);
}

TEST_F(ActionGauge, OwnActionRunsItsFourPhasesWithCaptionAndEndReport) {
    Human& own = Own();
    own.actionPhase = 1;
    own.actionState = 3;
    own.actionNumber = 360705;
    own.screenX = 200;
    own.screenY = 100;
    own.actionTimer = 7;
    StrayMarks();
    fight->actionStopwatch.Restart();
    AnimateAfter(80);
    EXPECT_EQ(own.actionPhase, 2);
    EXPECT_EQ(own.actionTimer, 0);
    EXPECT_EQ(own.captionCounter, 1);
    EXPECT_EQ(own.captionNumber, 360705);
    EXPECT_EQ(own.captionY, 132);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{223, 0}}));
    // Phase 2 waits for the result, whatever the time.
    AnimateAfter(2000);
    EXPECT_EQ(own.actionPhase, 2);
    own.actionPhase = 3;  // the result came
    AnimateAfter(600);
    EXPECT_EQ(own.actionPhase, 4);
    EXPECT_EQ(sent.size(), 1u);
    AnimateAfter(600);
    EXPECT_EQ(own.actionPhase, 0);
    EXPECT_EQ(own.actionState, 0);
    EXPECT_EQ(own.actionNumber, 0);
    EXPECT_TRUE(RangeCleared());
}

TEST_F(ActionGauge, CaptionsAndEndReportsByModeAndRecord) {
    Human& own = Own();
    fight->battleKind = 15;
    own.actionPhase = 1;
    own.actionState = 2;
    own.screenX = 300;
    Human& siege = Unit(0);
    siege.kind = 44005;
    Human& plain = Unit(1);
    plain.kind = 50;
    Human& quiet = Unit(2);
    quiet.actionNumber = 385801;
    for (Human* u : {&siege, &plain, &quiet}) {
        u->actionPhase = 1;
        u->actionState = 3;
    }
    fight->computingClient = true;
    fight->actionStopwatch.Restart();
    AnimateAfter(600);
    EXPECT_EQ(own.caption, "丢置炸弹"_gbk);
    EXPECT_EQ(own.captionX, 300 + 152 - 7 * 8);
    EXPECT_EQ(plain.captionX, 153 - (15 * 8) / 2);
    EXPECT_TRUE(quiet.caption.empty());
    EXPECT_EQ(quiet.captionCounter, 0);
    // Zone modes report the own end at state 2..6; only units outside the siege pieces report.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{223, 0}, {223, 1001}, {223, 1002}}));
    sent.clear();
    own.actionPhase = 3;
    fight->actionEndReported = 1;
    AnimateAfter(600);
    EXPECT_EQ(own.actionPhase, 4);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ActionGauge, FinishCommandEmptiesTheGaugeAndRemembersOnlyRepeatableCommands) {
    Human& own = Own();
    const auto finish = [&](uint8_t command, bool repeat) {
        own.gauge = 40;
        fight->selectedCommand = command;
        fight->entryState = 2;
        fight->innerSubChoice = 4;
        fight->repeatPending = false;
        fight->FinishCommand(repeat);
    };
    finish(3, true);  // option off
    EXPECT_EQ(own.gauge, 0);
    EXPECT_EQ(fight->selectedCommand, 0);
    EXPECT_FALSE(fight->repeatPending);
    EXPECT_EQ(fight->savedCommand, 0);

    repeatOption = 1;
    finish(3, true);
    EXPECT_TRUE(fight->repeatPending);
    EXPECT_EQ(fight->savedCommand, 3);
    EXPECT_EQ(fight->savedEntryState, 2);
    EXPECT_EQ(fight->savedSubChoice, 4);
    for (uint8_t c : {7, 8, 21, 26, 28}) {
        finish(c, true);
        EXPECT_FALSE(fight->repeatPending) << int(c);
    }
    fight->repeatBlocked = true;
    finish(27, true);
    EXPECT_FALSE(fight->repeatPending);
    EXPECT_EQ(fight->savedCommand, 27);
    fight->repeatBlocked = false;

    finish(2, false);  // without the flag the gauge stays
    EXPECT_EQ(own.gauge, 40);
    EXPECT_FALSE(fight->repeatPending);
    EXPECT_EQ(fight->selectedCommand, 0);

    // The charged firearm shot keeps its command.
    own.weapon = 14905;
    own.id = 5;
    own.chargeRunning = 1;
    finish(3, true);
    EXPECT_EQ(fight->selectedCommand, 3);
    EXPECT_EQ(own.gauge, 40);
    EXPECT_FALSE(fight->repeatPending);
}

TEST_F(ActionGauge, CancelContinuousActionNoticesOnlyWhenItWasOn) {
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    fight->CancelContinuousAction();
    EXPECT_TRUE(notices.texts.empty());
    fight->continuousActionOn = fight->continuousArmed = true;
    fight->CancelContinuousAction();
    EXPECT_FALSE(fight->continuousActionOn);
    EXPECT_FALSE(fight->continuousArmed);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"取消连续动作"});
}

TEST_F(ActionGauge, RepetitionWaitsForReadinessAndTakesTheSavedMenuChoice) {
    Human& own = Own();
    fight->stripShown = 1;
    fight->repeatPending = true;
    fight->savedEntryState = 2;
    fight->savedCommand = 3;
    fight->savedSubChoice = 5;
    own.gauge = 34;
    StrayMarks();
    fight->RepeatLastCommand();
    EXPECT_EQ(fight->innerSubChoice, 0);
    EXPECT_FALSE(RangeCleared());
    own.gauge = 35;
    own.atRest = 0;
    fight->RepeatLastCommand();
    EXPECT_FALSE(RangeCleared());
    own.atRest = 1;
    fight->RepeatLastCommand();
    // The sub-command choice took the saved menu item; the range marking went.
    EXPECT_EQ(fight->innerSubChoice, 5);
    EXPECT_TRUE(RangeCleared());

    // The continuous action replays at its recorded cell and is sent: a melee attack on the cell beside the
    // own fighter passes its checks (a role with essence and spirit), and the replay closes the command.
    for (int32_t code : {21, 22, 25, 26, 27}) role->StoreAttr(code, 100);
    fight->highestCell = 20;
    own.row = 8;
    own.column = 6;
    fight->Cell(9, 7).targetMark = 1;
    fight->repeatPending = false;
    fight->continuousActionOn = true;
    fight->continuousRecord = {.entryState = 2, .command = 2, .subChoice = 1, .column = 7, .row = 9};
    fight->stripShown = 1;
    fight->RepeatLastCommand();
    EXPECT_EQ(fight->hoverColumn, 7);
    EXPECT_EQ(fight->hoverRow, 9);
    EXPECT_EQ(fight->innerSubChoice, 1);
    EXPECT_EQ(std::make_pair(own.actionTargetRow, own.actionTargetColumn), std::make_pair(uint8_t{9}, uint8_t{7}));
    EXPECT_TRUE(fight->continuousActionOn);
    EXPECT_EQ(own.gauge, 0);

    // A replay its checks refuse cancels the continuous action and acts on nothing.
    own.gauge = 35;
    own.actionState = 0;
    own.actionTargetRow = own.actionTargetColumn = 0;
    fight->continuousRecord.command = 4;  // hidden weapons, with no hidden-weapon skill chosen
    fight->stripShown = 1;
    fight->RepeatLastCommand();
    EXPECT_FALSE(fight->continuousActionOn);
    EXPECT_EQ(own.actionTargetRow, 0);
    EXPECT_EQ(own.gauge, 35);
}

}  // namespace
