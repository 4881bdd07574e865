// The walk toward a waypoint and the jump arc, the unit step (arrival, the share of units that think, what
// holds them), a unit's destination choice with its stay rules and its move message, the turn toward the
// nearest enemy and the own fighter's step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "battle/unit_motion.h"
#include "battle/handlers/battle_messages.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "world/zor_scene.h"
#include "zone_layout.h"

namespace {

using UmSent = std::vector<std::tuple<int, int, int>>;

constexpr int Highest = 100;

struct UnitMotionField : ::testing::Test {
    // The link is up and the server not saving: nothing holds the units.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    TKesh_Fight* fight = nullptr;
    UmSent sent;

    void SetUp() override {
        fight = &make<TKesh_Fight>();
        TheBattleSendListener() = [this](uint8_t s, uint8_t b, int32_t v) { sent.emplace_back(s, b, v); };
        commute->SetConnected(true);
        fight->random = WireRandom(4242);
        fight->computingClient = true;
        fight->highestCell = Highest;
        // Every cell usable ground, each at its own screen point.
        for (int r = 0; r <= Highest; ++r)
            for (int c = 0; c <= Highest; ++c) {
                fight->Deploy(r, c)->usable = 1;
                fight->Deploy(r, c)->moveCost = 1;
                BattleCell& cell = fight->Cell(r, c);
                cell.screenX = 400 + 48 * (c - r);
                cell.screenY = 16 * (r + c);
            }
        Human& own = fight->fighters[0];
        own.inUse = own.present = 1;
        own.id = own.kind = 1001;
        own.life = own.maxLife = 100;
        own.camp = 1;
        own.row = own.column = 5;
        own.atRest = 1;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        TheBattleScreenHooks() = BattleScreenHooks{};
        TheBattleSendListener() = nullptr;
    }
    Human& Unit(int n, int32_t kind, int row, int column, uint8_t camp = 2) {
        Human& u = fight->units[static_cast<size_t>(n)];
        u = Human{};
        u.inUse = u.present = 1;
        u.kind = kind;
        u.id = 100000001 + n;
        u.life = u.maxLife = 100;
        u.camp = camp;
        u.row = static_cast<uint8_t>(row);
        u.column = static_cast<uint8_t>(column);
        u.moveRange = 6;
        u.atRest = 1;
        return u;
    }
    void Sync() {
        fight->UpdateUnitCounts();
        fight->MergeUnitTables();
    }
    // Where a record standing on the cell is drawn.
    std::pair<int32_t, int32_t> Stand(int row, int column) {
        const BattleCell& cell = fight->Cell(row, column);
        return {cell.screenX - fight->viewX - 81, cell.screenY - fight->viewY - 91};
    }
};

TEST(UnitMotionWalk, TheLongerAxisMovesNinePixelsTheShorterInProportion) {
    struct Case {
        int x, y, toX, toY, afterX, afterY;
    };
    const Case cases[] = {
        {0, 0, 100, 0, 9, 0},       // 8 div 1 + 1
        {0, 0, 30, 90, 3, 9},       // a = 90 div 31 = 2: 8 div 3 + 1
        {0, 0, 90, 30, 9, 3},
        {100, 50, 0, 50, 91, 50},   // toward smaller coordinates alike
        {40, 40, 37, 44, 40, 40},   // a step past the point is not taken: it stays short of it
        {5, 5, 5, 5, 5, 5},
    };
    TKesh_Fight& fight = make<TKesh_Fight>();
    for (const Case& c : cases) {
        Human& h = fight.units[3];
        h.screenX = c.x;
        h.screenY = c.y;
        h.waypointX = c.toX;
        h.waypointY = c.toY;
        fight.StepTowardWaypoint(2, 3);
        EXPECT_EQ(std::make_pair(h.screenX, h.screenY), std::make_pair(c.afterX, c.afterY))
            << c.x << "," << c.y << " toward " << c.toX << "," << c.toY;
    }
    // A walk settles within one step of its point and stays there.
    Human& own = fight.fighters[0];
    own.screenX = own.screenY = 0;
    own.waypointX = 100;
    own.waypointY = 0;
    for (int i = 0; i < 20; ++i) fight.StepTowardWaypoint(1, 0);
    EXPECT_EQ(own.screenX, 99);
    EXPECT_THROW(fight.StepTowardWaypoint(3, 0), RangeError);
    EXPECT_THROW(fight.StepTowardWaypoint(2, TKesh_Fight::UnitCount), RangeError);
    destroy<TKesh_Fight>();
}

TEST(UnitMotionWalk, TheJumpArcRisesHalfWayAndIsShapedByItsKind) {
    struct Case {
        uint8_t kind;
        int remaining, total, lift;
    };
    const Case cases[] = {
        {1, 100, 100, 130}, {1, 0, 100, 130},  // either end: nothing before shaping
        {1, 50, 100, 194},                     // half-way: 85, less 0.007 x 85^1.8 = 20.8
        {2, 50, 100, 153},                     // 85 less 0.003 x 85^2.3 = 82.1
        {2, 150, 300, -10},                    // 255 shaped below -10
        {1, 200, 400, 130},                    // 340 is out of range: 0
        {0, 50, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleArcLift(c.kind, c.remaining, c.total), c.lift) << int(c.kind) << " " << c.remaining << "/" << c.total;

    TKesh_Fight& fight = make<TKesh_Fight>();
    Human& h = fight.units[0];
    h.arcKind = 1;
    h.jumpTotal = 100;
    h.screenX = 30;
    h.screenY = 40;
    h.targetX = 60;
    h.targetY = 80;
    fight.UpdateArc(2, 0);
    EXPECT_EQ(h.jumpRemaining, 50);
    EXPECT_EQ(h.lift, 194);
    h.arcKind = 0;
    h.lift = 7;
    fight.UpdateArc(2, 0);
    EXPECT_EQ(h.lift, 7);
    destroy<TKesh_Fight>();
}

// ---- the destination choice ----

TEST_F(UnitMotionField, ANearTargetLimitsTheDrawsToThreeCells) {
    // 3 cells from the target: the step limit is 4, so each coordinate moves 0..3 toward it; 8 cells away
    // the whole move range of 6 (0..5).
    for (const auto& [targetRow, targetColumn, most] : {std::tuple{48, 49, 3}, std::tuple{42, 50, 5}}) {
        int farthest = 0;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            fight->random = WireRandom(seed);
            Human& u = Unit(0, 1234, 50, 50);
            fight->ChooseUnitDestination(0, targetRow, targetColumn);
            ASSERT_LE(u.destinationRow, 50);
            ASSERT_GE(u.destinationRow, 50 - most);
            ASSERT_LE(u.destinationColumn, 50);
            if (targetColumn == 50) {
                ASSERT_EQ(u.destinationColumn, 50);
            }
            farthest = std::max(farthest, 50 - int{u.destinationRow});
        }
        EXPECT_EQ(farthest, most);
    }
}

TEST_F(UnitMotionField, AUnitThatWalksTellsTheServerAndTheOwnMountCarriesTheOwnFighter) {
    Human& u = Unit(0, 1234, 50, 50);
    Sync();
    fight->ChooseUnitDestination(0, 40, 40);
    ASSERT_NE(std::make_pair(u.destinationRow, u.destinationColumn), std::make_pair(uint8_t{50}, uint8_t{50}));
    EXPECT_EQ(std::make_pair(u.row, u.column), std::make_pair(u.destinationRow, u.destinationColumn));
    EXPECT_EQ(std::make_pair(u.targetX, u.targetY), Stand(u.row, u.column));
    EXPECT_EQ(u.gauge, 0);
    EXPECT_EQ(u.actionState, 1);
    EXPECT_EQ(u.atRest, 0);
    EXPECT_EQ(fight->unitsMoved, 1);
    EXPECT_EQ(sent, (UmSent{{212, 1, 0}}));
    EXPECT_GT(fight->Occupancy(u.row, u.column)[2], 0);

    // Moving already: the destination is noted, nothing starts.
    sent.clear();
    fight->ChooseUnitDestination(0, 60, 60);
    EXPECT_TRUE(sent.empty());

    Human& mount = Unit(1, 38179, 20, 20, 1);
    mount.ownerId = 1001;
    fight->ChooseUnitDestination(1, 10, 10);
    ASSERT_EQ(mount.atRest, 0);
    EXPECT_EQ(sent, (UmSent{{211, 0, 0}}));
    const Human& own = fight->fighters[0];
    EXPECT_EQ(std::make_pair(own.row, own.column), std::make_pair(mount.row, mount.column));
}

TEST_F(UnitMotionField, AUnitWithNowhereToGoStaysAndMayActAgain) {
    for (int r = 0; r <= Highest; ++r)
        for (int c = 0; c <= Highest; ++c) fight->Deploy(r, c)->usable = 0;
    Human& u = Unit(0, 1234, 50, 50);
    u.facing = 3;
    fight->ChooseUnitDestination(0, 40, 40);
    EXPECT_EQ(std::make_pair(u.row, u.column), std::make_pair(uint8_t{50}, uint8_t{50}));
    EXPECT_EQ(std::make_pair(u.destinationRow, u.destinationColumn), std::make_pair(uint8_t{50}, uint8_t{50}));
    EXPECT_EQ(u.gauge, 35);
    EXPECT_EQ(u.actionState, 0);
    EXPECT_EQ(u.facing, 3);
    EXPECT_TRUE(sent.empty());
    // Its footprint went and came back.
    EXPECT_GT(fight->Occupancy(50, 50)[2], 0);
    // A unit off the field is left alone.
    Human& lost = Unit(1, 1234, 50, Highest + 1);
    lost.gauge = 9;
    fight->ChooseUnitDestination(1, 40, 40);
    EXPECT_EQ(lost.gauge, 9);
    EXPECT_NO_THROW(fight->ChooseUnitDestination(TKesh_Fight::UnitCount, 1, 1));
}

TEST_F(UnitMotionField, AFleeingHorseRunsForItsExitAndLeavesThere) {
    CapturedNotices notes(CapturedNotices::Keep::Utf8);
    Human& horse = Unit(0, 40117, 50, 50);
    horse.name = "青骢"_gbk;
    horse.fleeFlag = 1;
    horse.fleeRow = 52;
    horse.fleeColumn = 47;
    horse.targetTable = 1;
    horse.targetIndex = 0;
    // Not a cell the draws could give, and not a usable one: the exit is taken all the same.
    fight->Deploy(52, 47)->usable = 0;
    fight->Deploy(52, 47)->exit = 1;
    Sync();
    fight->ChooseUnitDestination(0, 40, 60);
    EXPECT_EQ(std::make_pair(horse.row, horse.column), std::make_pair(uint8_t{52}, uint8_t{47}));
    EXPECT_EQ(horse.targetIndex, -1);
    EXPECT_EQ(sent, (UmSent{{212, 1, 0}}));

    commute->SetConnected(false);
    // The path may pass waypoints before the exit: each step lands on the next one.
    for (int step = 0; step < 20 && horse.inUse; ++step) {
        horse.screenX = horse.targetX;
        horse.screenY = horse.targetY;
        fight->StepUnits();
    }
    EXPECT_EQ(horse.inUse, 0);
    EXPECT_EQ(horse.fledFlag, 1);
    EXPECT_EQ(fight->usedUnits, 0);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"青骢逃跑"});
}

TEST_F(UnitMotionField, StayRulesKeepTheUnitOnItsCell) {
    // One usable cell beside the unit, which the draws find for this seed.
    const auto only = [this](int row, int column) {
        for (int r = 0; r <= Highest; ++r)
            for (int c = 0; c <= Highest; ++c) fight->Deploy(r, c)->usable = r == row && c == column;
    };
    struct Case {
        const char* name;
        uint8_t mode;
        int32_t battle, kind;
        int row, column;  // the unit's cell; the cell after it in its row is the one it may walk to
        bool stays;
    };
    // The barred cells are the battle maps' own: (9, 18) of battle 460000, (13, 15) of battle 819100,
    // (19, 51) of the own map 17001's wall, (80, 51) of battle 1733400's base strip.
    const Case cases[] = {
        {"nothing bars it", 1, 0, 1234, 50, 50, false},
        {"the target stands there", 1, 0, 1234, 50, 50, true},
        {"mode 14's first barred area", 14, 460000, 1234, 9, 17, true},
        {"kind 58120 passes it", 14, 460000, 58120, 9, 17, false},
        {"beside mode 14's first barred area", 14, 460000, 1234, 10, 17, false},
        {"mode 14's second barred area", 14, 819100, 58120, 13, 14, true},
        {"mode 19's barred area", 19, 0, 1234, 19, 50, true},
        {"mode 19 off the wall", 19, 0, 1234, 20, 50, false},
        {"mode 26's base strip", 26, 1733400, 1234, 80, 50, true},
    };
    Made<Tzor_SceneCtrl> scene;
    scene->sceneNumber = 17001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fight->random = WireRandom(7);
        fight->battleKind = c.mode;
        fight->setup.battleNumber = fight->setup.map = c.battle;
        const int row = c.row, column = c.column;
        only(row, column + 1);
        const bool targetThere = std::string_view(c.name) == "the target stands there";
        Human& enemy = fight->fighters[1];
        enemy = fight->fighters[0];
        enemy.id = enemy.kind = 1002;
        enemy.row = static_cast<uint8_t>(targetThere ? row : 10);
        enemy.column = static_cast<uint8_t>(targetThere ? column + 1 : 10);
        Human& u = Unit(0, c.kind, row, column);
        u.moveRange = 2;  // each draw moves 0 or 1 column toward the target
        u.targetTable = 1;
        u.targetIndex = 1;
        Sync();
        fight->ChooseUnitDestination(0, row, column + 3);
        EXPECT_EQ(u.column, c.stays ? column : column + 1);
        EXPECT_EQ(u.gauge, c.stays ? 35 : 0);
    }
}

// ---- the unit step ----

// Units of the one kind that acts in every sub-tick of mode 29, wandering with no target: a unit that
// thinks starts a move (its at-rest flag drops).
struct UnitStepShare : UnitMotionField {
    void Wanderers(int count) {
        fight->battleKind = 29;
        for (int n = 0; n < count; ++n) {
            Human& u = Unit(n, 60991, 10 + (n / 10) * 9, 10 + (n % 10) * 9);
            u.gauge = 35;
            u.moveRange = 3;
            u.behaviour[beh::Wanders] = 1;
        }
        Sync();
    }
    int Thinking() {
        int moving = 0;
        for (int n = 0; n < fight->usedUnits; ++n) moving += fight->units[static_cast<size_t>(n)].atRest == 0;
        return moving;
    }
};

TEST_F(UnitStepShare, WithMoreThan40UnitsAboutFortyThinkInASubTick) {
    Wanderers(30);
    fight->StepUnits();
    EXPECT_EQ(Thinking(), 30);

    Wanderers(80);
    fight->StepUnits();
    const int moving = Thinking();
    EXPECT_GE(moving, 28);
    EXPECT_LE(moving, 52);
}

TEST_F(UnitStepShare, WhatHoldsTheUnitsStill) {
    struct Case {
        const char* name;
        void (*hold)(TKesh_Fight&, UnitMotionField&);
        int thinking;  // of 10
    };
    const Case cases[] = {
        {"nothing", [](TKesh_Fight&, UnitMotionField&) {}, 10},
        {"the link down", [](TKesh_Fight&, UnitMotionField& t) { t.commute->SetConnected(false); }, 0},
        {"the server saving", [](TKesh_Fight&, UnitMotionField& t) { t.commute->SetServerSaving(true); }, 0},
        {"the end countdown", [](TKesh_Fight&, UnitMotionField&) { BattleHandleMessage(244, std::string(1, char(2))); }, 0},
        {"a dialogue", [](TKesh_Fight&, UnitMotionField&) { make<TKesh>().dialogueRunning = true; }, 0},
        {"paralysis, sealed points, coma",
         [](TKesh_Fight& f, UnitMotionField&) {
             f.units[0].statusSlots[3] = 1;
             f.units[1].statusSlots[6] = 1;
             f.units[2].statusSlots[9] = 1;
         },
         7},
        {"fixed pieces", [](TKesh_Fight& f, UnitMotionField&) { f.units[4].kind = 44010; f.units[5].kind = 44021; }, 8},
        {"a defeated unit", [](TKesh_Fight& f, UnitMotionField&) { f.units[6].defeated = 1; }, 9},
        // Mode 19: a hold byte stops the step at that unit; the later units are not stepped either.
        {"mode 19's hold bytes",
         [](TKesh_Fight& f, UnitMotionField&) {
             f.battleKind = 19;
             for (int n = 0; n < 10; ++n) f.units[static_cast<size_t>(n)].kind = 1234;
             f.units[3].teamHoldBytes[1] = 1;
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wanderers(10);
        fight->eventCountdown = 0;
        commute->SetConnected(true);
        commute->SetServerSaving(false);
        c.hold(*fight, *this);
        fight->StepUnits();
        if (c.thinking >= 0) {
            EXPECT_EQ(Thinking(), c.thinking);
        } else {
            // Units 0..2 stepped (mode 19 lets some act at random); 3 and the later ones never reached it.
            for (int n = 3; n < 10; ++n) EXPECT_EQ(fight->units[static_cast<size_t>(n)].atRest, 1) << n;
        }
        destroy<TKesh>();
    }
}

TEST_F(UnitStepShare, AMovingUnitArrivesWithinTenPixels) {
    // The end condition names a goal cell, so the arrival checks the outcome; forced, the check decides
    // at once: the own fighter has fallen, and nobody of its camp stands: the battle is lost (code 11).
    fight->outcomeForce = 1;
    fight->fighters[0].defeated = 1;
    fight->endConditions[0][0] = 1;
    commute->SetServerSaving(true);
    Human& u = Unit(0, 1234, 30, 31);
    Human& far = Unit(1, 1234, 40, 40);
    Sync();
    const auto [x, y] = Stand(30, 31);
    for (Human* h : {&u, &far}) {
        h->atRest = 0;
        h->actionState = 1;
        h->arcKind = 2;
        h->targetX = x;
        h->targetY = y;
        h->waypointX = x;
        h->waypointY = y;
    }
    u.screenX = x + 7;
    u.screenY = y - 10;
    far.screenX = x - 200;
    far.screenY = y;
    fight->endConditions[1][6] = 3;
    fight->endConditions[1][7] = 4;
    fight->StepUnits();
    EXPECT_EQ(u.atRest, 1);
    EXPECT_EQ(u.arcKind, 0);
    EXPECT_EQ(u.actionState, 0);
    EXPECT_EQ(std::make_pair(u.screenX, u.screenY), std::make_pair(x, y));
    EXPECT_EQ(std::make_pair(u.restX, u.restY), std::make_pair(x, y));
    EXPECT_EQ(fight->outcomeForce, 0);
    EXPECT_EQ(fight->resultCode, 11);
    EXPECT_EQ(fight->unitsMoved, 1);
    EXPECT_EQ(far.atRest, 0);
    EXPECT_EQ(far.arcKind, 2);
}

TEST_F(UnitStepShare, AUnitArrivingOnATriggerPieceSetsItOff) {
    // A headquarters battle's trigger pieces (of camp 1) on the goal cell and on the far unit's cell: the
    // arrival of a unit of camp 2 sets off the piece it arrives on (241), on the computing client.
    fight->battleKind = fight->setup.mode = 5;
    fight->setup.battleNumber = 5000;
    fight->computingClient = true;
    zonelayout::Layout pieces;
    pieces.Place(46005, 1, 30, 31);
    pieces.Place(46005, 2, 40, 40);
    pieces.SetUp();
    commute->SetServerSaving(true);  // the units choose nothing on their own
    Human& u = Unit(0, 1234, 30, 31);
    Human& far = Unit(1, 1234, 40, 40);
    Sync();
    const auto [x, y] = Stand(30, 31);
    for (Human* h : {&u, &far}) {
        h->atRest = 0;
        h->actionState = 1;
        h->arcKind = 2;
        h->targetX = h->waypointX = x;
        h->targetY = h->waypointY = y;
    }
    u.screenX = x + 7;
    u.screenY = y - 10;
    far.screenX = x - 200;
    far.screenY = y;
    fight->StepUnits();
    ASSERT_EQ(u.atRest, 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::tuple<int, int, int>{241, 3, 0}), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::tuple<int, int, int>{241, 3, 1}), 0);
    EXPECT_EQ(fight->siegeBuildings[0].activity, 2);
    EXPECT_EQ(fight->siegeBuildings[1].activity, 0);
}

// ---- facing and the own step ----

TEST_F(UnitMotionField, AUnitFacesItsTargetUntilAnEnemyComesNearer) {
    fight->computingClient = true;
    fight->battleKind = 29;  // kind 60991 may act in every sub-tick
    Human& u = Unit(0, 60991, 50, 50);
    u.screenX = 500;
    u.screenY = 500;
    Human& target = fight->fighters[1];
    target = fight->fighters[0];
    target.id = target.kind = 1002;
    target.row = 50;
    target.column = 62;  // 12 cells away
    target.screenX = 900;
    target.screenY = 500;
    Human& near = fight->fighters[2];
    near = target;
    near.id = near.kind = 1003;
    near.row = 45;
    near.column = 50;  // 5 cells away, but the first moments of a battle see no one
    near.screenX = 500;
    near.screenY = 100;
    u.targetTable = 1;
    u.targetIndex = 1;
    Sync();
    fight->FaceNearestEnemy(0);
    EXPECT_EQ(u.facing, 6);

    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    fight->FaceNearestEnemy(0);
    EXPECT_EQ(u.facing, 0);

    // Moving, or not the computing client: it keeps its facing.
    u.facing = 4;
    u.actionState = 1;
    fight->FaceNearestEnemy(0);
    EXPECT_EQ(u.facing, 4);
    u.actionState = 0;
    fight->computingClient = false;
    fight->FaceNearestEnemy(0);
    EXPECT_EQ(u.facing, 4);
}

TEST_F(UnitMotionField, TheOwnStepMovesTheOwnFighterToTheCellAtOnce) {
    Human& own = fight->fighters[0];
    fight->AddFootprint(5, 5, 0, 1, 1);
    own.facing = 2;
    fight->StartOwnStep(8, 5);
    EXPECT_EQ(std::make_pair(own.row, own.column), std::make_pair(uint8_t{8}, uint8_t{5}));
    EXPECT_EQ(std::make_pair(own.previousRow, own.previousColumn), std::make_pair(uint8_t{5}, uint8_t{5}));
    EXPECT_EQ(std::make_pair(own.targetX, own.targetY), Stand(8, 5));
    EXPECT_EQ(own.facing, 3);  // rows grow down and to the left on the screen
    EXPECT_EQ(own.atRest, 0);
    EXPECT_EQ(fight->fightersMoved, 1);
    EXPECT_EQ(fight->Occupancy(5, 5)[1], 0);
    EXPECT_GT(fight->Occupancy(8, 5)[1], 0);

    // Under way, or toward a cell off the field: nothing.
    fight->StartOwnStep(9, 9);
    EXPECT_EQ(own.row, 8);
    own.atRest = 1;
    fight->StartOwnStep(Highest + 1, 5);
    fight->StartOwnStep(-1, 5);
    EXPECT_EQ(own.row, 8);
}

}  // namespace
