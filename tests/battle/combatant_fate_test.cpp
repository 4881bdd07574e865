// A combatant's fall, the outcome request and the withdrawn result when an enemy arrives.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/kesh_fight.h"

namespace {

// Checks how a battle record goes down and how the battle's result code is set, withdrawn and
// reported. The first fixture writes a record straight into the fighter or unit table, then calls
// MarkUnitDefeated or StopIdleCountdown on it. OutcomeCheck builds a small battle, runs
// CheckOutcomeAt with times given by the test and collects the selectors of what is sent. Its
// merged table is a copy of the fighters, so a test that changes a fighter's life, camp or defeat
// copies the table again before the next check.
struct CombatantFate : ::testing::Test {
    Made<TKesh_Fight> fight;
    // The gauge, action state, phase and damage counter start above zero so that a reset to 0
    // shows, and the target 4 differs from both 0 and -1. The defeated flag and the status slots
    // are left alone, so a caller that reuses a slot sets them itself.
    Human& Standing(bool unit, size_t slot, int32_t life) {
        Human& h = unit ? fight->units[slot] : fight->fighters[slot];
        h.inUse = 1;
        h.life = life;
        h.camp = 1;
        h.row = 8;
        h.column = 9;
        h.gauge = 35;
        h.actionState = 2;
        h.actionPhase = 1;
        h.damagedCounter = 1;
        h.targetIndex = 4;
        return h;
    }
};

TEST_F(CombatantFate, OnlyAStandingRecordInUseWithNoLifeLeftGoesDown) {
    struct Case {
        const char* name;
        uint8_t inUse;
        int32_t life;
        uint8_t defeated;
        bool falls;
    };
    for (bool unit : {false, true})
        for (const Case& c : {Case{"no life", 1, 0, 0, true}, Case{"below zero", 1, -7, 0, true},
                              Case{"alive", 1, 1, 0, false}, Case{"free slot", 0, 0, 0, false},
                              Case{"down already", 1, 0, 1, false}}) {
            SCOPED_TRACE(std::string(c.name) + (unit ? " unit" : " fighter"));
            // A case that falls leaves both flags set, so they are cleared before each case;
            // otherwise "alive", which follows two falls, would seem to have asked for the
            // outcome.
            fight->outcomeRequest = fight->outcomeForce = 0;
            Human& h = Standing(unit, 3, c.life);
            h.inUse = c.inUse;
            h.defeated = c.defeated;
            h.statusSlots[5] = 1;
            fight->MarkUnitDefeated(3, unit);
            EXPECT_EQ(fight->outcomeRequest != 0, c.falls);
            EXPECT_EQ(fight->outcomeForce != 0, c.falls);
            // A refused call must leave the record untouched: the gauge still holds the 35 given
            // by Standing.
            if (!c.falls) {
                EXPECT_EQ(h.gauge, 35);
                continue;
            }
            // Life ends at exactly 0 even when it was below: the case with -7 is brought up to 0.
            EXPECT_EQ(h.life, 0);
            EXPECT_EQ(h.defeated, 1);
            EXPECT_EQ(h.gauge, 0);
            EXPECT_EQ(h.actionState, 0);
            EXPECT_EQ(h.actionPhase, 0);
            EXPECT_EQ(h.damagedCounter, 0);
            // Only a unit loses its target and its status slots. A fallen fighter keeps target 4
            // and the 1 in slot 5.
            EXPECT_EQ(h.targetIndex, unit ? -1 : 4);
            EXPECT_EQ(h.statusSlots[5], unit ? 0 : 1);
        }
}

TEST_F(CombatantFate, TheFallenFootprintLeavesItsCellAndARiddenUnitGoesDownWithItsRider) {
    fight->Deploy(8, 9)->usable = 1;
    fight->AddFootprint(8, 9, 0, 1, 1);
    // Without a count above zero here, the zero expected after the fall would prove nothing.
    ASSERT_GT(fight->Occupancy(8, 9)[1], 0);
    Human& rider = Standing(false, 2, 0);
    // The rider is tied to its mount by the index into the unit table. The mount starts with 90
    // life and is never marked itself, so its 0 can only come from the rider's fall.
    rider.mountIndex = 6;
    Human& mount = Standing(true, 6, 90);
    mount.kind = 38179;
    fight->MarkUnitDefeated(2, false);
    EXPECT_EQ(fight->Occupancy(8, 9)[1], 0);
    EXPECT_EQ(mount.life, 0);
    EXPECT_EQ(fight->fightersMoved, 1);
}

TEST_F(CombatantFate, ASlotOutsideTheTableIsARangeError) {
    // An index past the unit table and a negative fighter index both throw instead of reaching a
    // neighbouring record.
    EXPECT_THROW(fight->MarkUnitDefeated(250, true), RangeError);
    EXPECT_THROW(fight->MarkUnitDefeated(-1, false), RangeError);
}

TEST_F(CombatantFate, AnEnemyArrivingWithdrawsAPendingResultButNotAReportedOne) {
    fight->fighters[0].camp = 1;
    struct Case {
        uint8_t camp;
        uint16_t code, after;
    };
    // The camp given is compared with the own fighter's camp 1. An arrival from camp 2 clears a
    // pending 22 and one from camp 1 leaves it. The 1022 is 22 plus the 1000 that marks a reported
    // result, and it stays even when camp 3 arrives.
    for (const Case& c : {Case{2, 22, 0}, Case{1, 22, 22}, Case{3, 1022, 1022}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.code);
        fight->resultCode = c.code;
        // The cast keeps the low byte, so 1022 becomes 254 while 22 and 0 stay whole.
        fight->previousOutcome = static_cast<uint8_t>(c.code);
        fight->StopIdleCountdown(c.camp);
        EXPECT_EQ(fight->resultCode, c.after);
        if (c.after == 0) {
            EXPECT_EQ(fight->previousOutcome, 0);
        }
    }
}

// The outcome check over a small battle: the own fighter (camp 1), one ally and one enemy, each in both
// tables; the sends are caught by the battle's send listener.
struct OutcomeCheck : ::testing::Test {
    Made<TKesh_Fight> fight;
    std::vector<uint8_t> sent;
    void SetUp() override {
        // Only the selector is kept; the tests tell reports apart by it, 230 for the usual one and
        // 229 for the solo one.
        TheBattleSendListener() = [this](uint8_t selector, uint8_t, int32_t) { sent.push_back(selector); };
        fight->battleKind = 1;
        Put(0, 1, 101);
        Put(1, 2, 102);
        fight->usedFighters = 2;
        Merge();
    }
    // The listener is global and holds a pointer to this fixture, so it has to go before the
    // fixture does.
    void TearDown() override { TheBattleSendListener() = nullptr; }
    // Fills one slot but neither raises usedFighters nor clears an earlier defeat. A third fighter
    // also needs usedFighters set to 3, or Merge leaves it out.
    void Put(size_t slot, uint8_t camp, int32_t id) {
        Human& h = fight->fighters[slot];
        h.inUse = h.present = 1;
        h.camp = camp;
        h.id = h.kind = id;
        h.life = 50;
    }
    void Merge() {
        fight->merged.assign(fight->fighters.begin(), fight->fighters.begin() + fight->usedFighters);
    }
    // Writes the fallen state directly instead of going through MarkUnitDefeated, so no outcome is
    // requested or forced and the test alone decides when the check runs.
    void Fall(size_t slot) {
        fight->fighters[slot].life = 0;
        fight->fighters[slot].defeated = 1;
        Merge();
    }
    // A check at `stopwatch` ms after the result was set, long after the battle began.
    void Check(uint32_t stopwatch = 0) { fight->CheckOutcomeAt(60'000, stopwatch); }
};

TEST_F(OutcomeCheck, TheCampCountsDecideTheCodeInBothCountingModes) {
    struct Case {
        const char* name;
        uint8_t countingMode, annihilation;
        int32_t enemyLife, ownLife;
        uint8_t enemyDown, ownDown, ownFallEnds;
        uint16_t code;
    };
    // With counting mode 1 a life of 1 already counts as gone, while a defeated flag on a fighter
    // with 50 life does not. An own fall that ends the battle gives code 1 by itself, but the own
    // fighter is alone in its camp here, so the empty camp turns it into 11.
    const Case cases[] = {
        {"both standing", 0, 1, 50, 50, 0, 0, 0, 0},
        {"enemy down, annihilation wins", 0, 1, 0, 50, 1, 0, 0, 22},
        {"enemy down, no annihilation flag", 0, 0, 0, 50, 1, 0, 0, 0},
        {"own camp empty", 0, 1, 50, 0, 0, 1, 0, 11},
        {"own fall ends it, camp empty overrides", 0, 1, 50, 0, 0, 1, 1, 11},
        {"by life: enemy at 1 counts as gone", 1, 0, 1, 50, 0, 0, 0, 22},
        {"by life: own at 1 empties the camp", 1, 0, 50, 1, 0, 0, 0, 11},
        {"by life: a defeated flag alone counts nothing", 1, 0, 50, 50, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pending code would carry over into the next case; the 22 of the second case would hide
        // the 0 expected in the third.
        fight->resultCode = 0;
        fight->endConditions[0][15] = c.countingMode;
        fight->endConditions[0][25] = c.annihilation;
        fight->endConditions[0][0] = c.ownFallEnds;
        fight->fighters[1].life = c.enemyLife;
        fight->fighters[1].defeated = c.enemyDown;
        fight->fighters[0].life = c.ownLife;
        fight->fighters[0].defeated = c.ownDown;
        Merge();
        Check();
        EXPECT_EQ(fight->resultCode, c.code);
    }
    EXPECT_TRUE(sent.empty()) << "nothing is reported before its countdown";
}

TEST_F(OutcomeCheck, AWonBattleWaitsItsCountdownCanBeWithdrawnAndIsReportedOnce) {
    fight->endConditions[0][25] = 1;
    Put(2, 1, 103);  // an ally: the player is not the only fighter
    fight->usedFighters = 3;
    Fall(1);
    Check();
    ASSERT_EQ(fight->resultCode, 22);
    Check(14'999);
    EXPECT_TRUE(sent.empty());
    fight->StopIdleCountdown(2);  // a new enemy joined
    EXPECT_EQ(fight->resultCode, 0);
    // The fallen enemy is still the only member of camp 2, so the check finds 22 again. At 15,001
    // ms it is reported as 230 and the code becomes 22 + 1000 = 1022.
    Check();
    Check(15'001);
    EXPECT_EQ(sent, std::vector<uint8_t>{230});
    EXPECT_EQ(fight->resultCode, 1022);
    Check(40'000);
    EXPECT_EQ(sent.size(), 1u) << "a reported result is never judged again";
}

TEST_F(OutcomeCheck, TheReportTakesTheLeaveNowFormAndTheSoloMessageWhenAlone) {
    struct Case {
        const char* name;
        uint8_t mode;
        bool alone, leaveNow;
        uint32_t stopwatch;
        uint16_t after;
        std::vector<uint8_t> sent;
    };
    // Leaving early adds 200 to a pending 22 and shortens the wait to about a second: at 900 ms
    // the code is 222 and nothing is sent, at 1,500 ms it is reported and becomes 1222. A code
    // that is already 222 does not gain another 200.
    const Case cases[] = {
        {"pending 22, key pressed after 1.5 s", 1, false, true, 1'500, 1222, {230}},
        {"pending 22, key pressed at 0.9 s", 1, false, true, 900, 222, {}},
        {"alone: the solo report", 1, true, false, 15'001, 1022, {229}},
        {"mode 20 never sends the solo report nor a 22", 20, true, false, 15'001, 22, {}},
        {"mode 13 keeps a 222", 13, false, true, 15'001, 222, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        fight->battleKind = c.mode;
        fight->usedFighters = c.alone ? 2 : 3;
        if (!c.alone) Put(2, 1, 103);
        fight->fighters[2].inUse = c.alone ? 0 : 1;
        fight->fighters[1].inUse = c.alone ? 0 : 1;
        Merge();
        // The pending result is written by hand, so each case starts at the report stage and does
        // not depend on the camp counts.
        fight->resultCode = fight->previousOutcome = 22;
        if (c.mode == 13) fight->resultCode = fight->previousOutcome = 222;
        fight->leaveNow = c.leaveNow;
        Check(c.stopwatch);
        EXPECT_EQ(fight->resultCode, c.after);
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(OutcomeCheck, AFallThatEndsTheBattleWaitsForTheKeyThenReportsOneHundredAndOne) {
    fight->endConditions[0][0] = 1;
    // The ally keeps camp 1 occupied, so the own fall gives code 1 and not 11. Code 1 has no
    // countdown and still waits at 20,000 ms. The key adds 100, the report adds 1000, which makes
    // 1101, and leaveNow is used up.
    Put(2, 1, 103);
    fight->usedFighters = 3;
    Fall(0);
    Check();
    EXPECT_EQ(fight->resultCode, 1);
    Check(20'000);
    EXPECT_TRUE(sent.empty()) << "code 1 is in neither report list";
    fight->leaveNow = 1;
    Check(20'000);
    EXPECT_EQ(fight->resultCode, 1101);
    EXPECT_EQ(sent, std::vector<uint8_t>{230});
    EXPECT_EQ(fight->leaveNow, 0);
}

TEST_F(OutcomeCheck, ModeTwentyFiveLeavesOneSecondAfterTheCampEmpties) {
    fight->battleKind = 25;
    Put(2, 2, 103);  // a second enemy: the player is not alone in the battle
    fight->usedFighters = 3;
    Fall(0);
    Check();
    EXPECT_EQ(fight->resultCode, 11) << "the empty camp is found after the mode-25 rule";
    // The second check finds the pending 11, turns it into 111 and sets leaveNow itself, without a
    // key. The wait must be exceeded: 1,000 ms sends nothing, 1,001 ms does.
    Check(500);
    EXPECT_EQ(fight->resultCode, 111);
    EXPECT_EQ(fight->leaveNow, 1);
    Check(1'000);
    EXPECT_TRUE(sent.empty());
    Check(1'001);
    EXPECT_EQ(sent, std::vector<uint8_t>{230});
    EXPECT_EQ(fight->resultCode, 1111);
}

TEST_F(OutcomeCheck, ASpectatorSeesACampEmptyAndTheStartGraceHoldsUnforcedChecks) {
    fight->setup.typeByte = 6;
    fight->fighters[0].camp = 0;
    fight->fighters[0].unlabelled = 1;  // the watcher itself is never counted
    Fall(1);
    fight->CheckOutcomeAt(4'999, 0);
    EXPECT_EQ(fight->resultCode, 0) << "not forced inside the first 5 s";
    // The forced check runs at the same 4,999 ms that held back the unforced one, and it uses up
    // the flag.
    fight->outcomeForce = 1;
    fight->CheckOutcomeAt(4'999, 0);
    EXPECT_EQ(fight->resultCode, 3);
    EXPECT_EQ(fight->outcomeForce, 0);
    fight->CheckOutcomeAt(30'000, 15'001);
    EXPECT_EQ(sent, std::vector<uint8_t>{230});
}

TEST_F(OutcomeCheck, TheModeElevenGoalAsksTheServerOnceAndLoses) {
    fight->battleKind = 11;
    Human& own = fight->fighters[0];
    // The own fighter rests on the goal cell and is the designated fighter. Both camps still
    // stand, so the 11 comes from the goal and not from the camp counts.
    own.atRest = 1;
    own.column = 66;
    own.row = 26;
    fight->designatedFighterId = own.id;
    Check();
    EXPECT_EQ(fight->resultCode, 11);
    EXPECT_TRUE(fight->goalReported);
    fight->goalReported = true;
    Check();
    EXPECT_EQ(fight->resultCode, 11);
    fight->resultCode = 0;
    own.row = 83;  // camp 2's goal
    Check();
    EXPECT_EQ(fight->resultCode, 0);
}

TEST_F(OutcomeCheck, EndConditionsKeyUnitsTimeAndThresholds) {
    Human& u = fight->units[4];
    u.inUse = 1;
    u.kind = 7001;
    fight->usedUnits = 5;
    struct Case {
        const char* name;
        size_t record, at;
        uint16_t value;
        uint8_t defeated, damaged;
        int32_t life;
        uint16_t code;
    };
    // A condition met in record 0 loses with 11, one in record 1 wins with 22. Check runs at
    // 60,000 ms, so a limit of 59 s has passed and one of 60 s has not. The life threshold of 20
    // counts only while the damage counter is set: life 10 wins with the counter at 1 and does
    // nothing at 0.
    const Case cases[] = {
        {"record 0's key unit down", 0, 1, 7001, 1, 0, 0, 11},
        {"record 1's key unit down", 1, 1, 7001, 1, 0, 0, 22},
        {"key unit standing", 1, 1, 7001, 0, 0, 30, 0},
        {"record 1's time limit passed", 1, 4, 59, 0, 0, 30, 22},
        {"record 0's time limit not yet", 0, 4, 60, 0, 0, 30, 0},
        {"record 1's threshold reached while hurt", 1, 9, 7001, 0, 1, 10, 22},
        {"threshold but not hurt", 1, 9, 7001, 0, 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fight->endConditions = {};
        fight->resultCode = 0;
        // The value is stored low byte first: 7001 becomes 89 and then 27, as 27 * 256 + 89 =
        // 7001.
        fight->endConditions[c.record][c.at] = static_cast<uint8_t>(c.value & 0xFF);
        fight->endConditions[c.record][c.at + 1] = static_cast<uint8_t>(c.value >> 8);
        fight->endConditions[c.record][11] = 20;  // life threshold
        u.defeated = c.defeated;
        u.damagedCounter = c.damaged;
        u.life = c.life;
        Check();
        EXPECT_EQ(fight->resultCode, c.code);
    }
}

TEST_F(OutcomeCheck, ConfusionAndRidingTouchTheOutcomeThroughCampAndRider) {
    // Confusion gave the enemy the own camp (214): camp 2 is empty, and annihilation wins.
    fight->endConditions[0][25] = 1;
    fight->fighters[1].camp = 1;
    Merge();
    Check();
    EXPECT_EQ(fight->resultCode, 22);
    // The rider falls: its ridable unit goes down with it, and the outcome is asked for at once.
    fight->resultCode = 0;
    Human& rider = fight->fighters[1];
    rider.camp = 2;
    rider.life = 0;
    rider.mountIndex = 3;
    fight->units[3].inUse = 1;
    fight->units[3].kind = 38179;
    fight->units[3].life = 40;
    // Cleared so that the 1 found below can only come from MarkUnitDefeated.
    fight->outcomeForce = 0;
    fight->MarkUnitDefeated(1, false);
    EXPECT_EQ(fight->units[3].life, 0);
    EXPECT_EQ(fight->outcomeForce, 1);
    Merge();
    Check();
    EXPECT_EQ(fight->resultCode, 22);
}

TEST_F(OutcomeCheck, AnOwnEscortFallingLosesAtOnceAndAnEnemyNpcIsRemembered) {
    fight->fighters[0].roleValue = 501;
    Human& escort = fight->units[1];
    escort.inUse = 1;
    escort.kind = 39036;
    escort.ownerId = 101;
    escort.camp = 1;
    // The escort belongs to the own fighter, id 101. Its fall sets 11 inside MarkUnitDefeated,
    // with no outcome check run. Neither unit here is given any life, which is what lets them
    // fall.
    fight->MarkUnitDefeated(1, true);
    EXPECT_EQ(fight->resultCode, 11);
    Human& npc = fight->units[2];
    npc.inUse = 1;
    npc.kind = 5005;
    npc.camp = 2;
    npc.name = "wolf";
    fight->MarkUnitDefeated(2, true);
    EXPECT_EQ(fight->lastDefeatedNpc.number, 5005);
    EXPECT_EQ(fight->lastDefeatedNpc.name, "wolf");
}

}  // namespace
