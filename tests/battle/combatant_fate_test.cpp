// A combatant's fall, the outcome request and the withdrawn result when an enemy arrives.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh_fight.h"

namespace {

struct CombatantFate : ::testing::Test {
    Made<TKesh_Fight> fight;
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
            fight->outcomeRequest = fight->outcomeForce = 0;
            Human& h = Standing(unit, 3, c.life);
            h.inUse = c.inUse;
            h.defeated = c.defeated;
            h.statusSlots[5] = 1;
            fight->MarkUnitDefeated(3, unit);
            EXPECT_EQ(fight->outcomeRequest != 0, c.falls);
            EXPECT_EQ(fight->outcomeForce != 0, c.falls);
            if (!c.falls) {
                EXPECT_EQ(h.gauge, 35);
                continue;
            }
            EXPECT_EQ(h.life, 0);
            EXPECT_EQ(h.defeated, 1);
            EXPECT_EQ(h.gauge, 0);
            EXPECT_EQ(h.actionState, 0);
            EXPECT_EQ(h.actionPhase, 0);
            EXPECT_EQ(h.damagedCounter, 0);
            EXPECT_EQ(h.targetIndex, unit ? -1 : 4);
            EXPECT_EQ(h.statusSlots[5], unit ? 0 : 1);
        }
}

TEST_F(CombatantFate, TheFallenFootprintLeavesItsCellAndARiddenUnitGoesDownWithItsRider) {
    fight->Deploy(8, 9)->usable = 1;
    fight->AddFootprint(8, 9, 0, 1, 1);
    ASSERT_GT(fight->Cell(8, 9).occupancy[1], 0);
    Human& rider = Standing(false, 2, 0);
    rider.mountIndex = 6;
    Human& mount = Standing(true, 6, 90);
    mount.kind = 38179;
    fight->MarkUnitDefeated(2, false);
    EXPECT_EQ(fight->Cell(8, 9).occupancy[1], 0);
    EXPECT_EQ(mount.life, 0);
    EXPECT_EQ(fight->fightersMoved, 1);
}

TEST_F(CombatantFate, ASlotOutsideTheTableIsARangeError) {
    EXPECT_THROW(fight->MarkUnitDefeated(250, true), RangeError);
    EXPECT_THROW(fight->MarkUnitDefeated(-1, false), RangeError);
}

TEST_F(CombatantFate, AnEnemyArrivingWithdrawsAPendingResultButNotAReportedOne) {
    fight->fighters[0].camp = 1;
    struct Case {
        uint8_t camp;
        uint16_t code, after;
    };
    for (const Case& c : {Case{2, 22, 0}, Case{1, 22, 22}, Case{3, 1022, 1022}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.code);
        fight->resultCode = c.code;
        fight->previousOutcome = static_cast<uint8_t>(c.code);
        fight->StopIdleCountdown(c.camp);
        EXPECT_EQ(fight->resultCode, c.after);
        if (c.after == 0) {
            EXPECT_EQ(fight->previousOutcome, 0);
        }
    }
}

}  // namespace
