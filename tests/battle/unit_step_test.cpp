// The unit step: who may act, resting, target choice (ties, knocked-out targets, fixed targets), the attack
// test by area shape, the attack set-up and facing, the walk; the battle state's zone, wall and object
// services it uses; and a recorded replay of 40 units against the own fighter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/errors.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "battle/unit_step.h"
#include "handlers/routing.h"
#include "player/npc_data.h"

namespace {

// One step reading the merged table as it stands now, as a unit stepping alone in its tick would.
void StepUnit(TKesh_Fight& fight, int32_t n) { BattleUnitStep(fight, n, BattleCandidates(fight)); }
int32_t ChooseTarget(TKesh_Fight& fight, int32_t n, int32_t& distance) {
    return BattleChooseUnitTarget(fight, n, distance, BattleCandidates(fight));
}

using UstSent = std::vector<std::tuple<int, int, int>>;

// An NPC record: its first art, the three aptitudes and the weapon category.
std::string UstRecord(uint16_t firstArt, uint16_t v1, uint16_t v2, uint16_t v3, uint8_t weapon = 1) {
    std::string r(NpcRecordSize, '\0');
    const auto put16 = [&r](size_t at, uint16_t v) {
        r[at] = static_cast<char>(v & 0xFF);
        r[at + 1] = static_cast<char>(v >> 8);
    };
    put16(123, firstArt);
    put16(125, firstArt ? 20 : 0);
    put16(109, v1);
    put16(119, v2);
    put16(121, v3);
    r[81] = static_cast<char>(weapon);
    return r;
}

struct UnitStepBench : ::testing::Test {
    Made<Tzor_NpcData> npcs;
    TKesh_Fight* fight = nullptr;
    UstSent sent;

    void SetUp() override {
        fight = &make<TKesh_Fight>();
        TheBattleSendListener() = [this](uint8_t s, uint8_t b, int32_t v) { sent.emplace_back(s, b, v); };
        fight->random = WireRandom(12345);
        fight->computingClient = true;
        Fighter(0, 1001, 100, 100, 1);
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        TheBattleScreenHooks() = BattleScreenHooks{};
        TheBattleSendListener() = nullptr;
    }
    Human& Fighter(int i, int32_t id, int row, int column, uint8_t camp) {
        Human& f = fight->fighters[static_cast<size_t>(i)];
        f = Human{};
        f.inUse = f.present = 1;
        f.id = f.kind = id;
        f.life = f.maxLife = 100;
        f.camp = camp;
        f.row = static_cast<uint8_t>(row);
        f.column = static_cast<uint8_t>(column);
        f.screenX = column * 32;
        f.screenY = row * 16;
        return f;
    }
    // Unit n with its computed profile copied in, ready to act.
    Human& Unit(int n, int32_t kind, int row, int column, uint8_t camp = 2, uint8_t cls = 0) {
        Human& u = fight->units[static_cast<size_t>(n)];
        u = Human{};
        u.inUse = u.present = 1;
        u.kind = kind;
        u.id = 100000001 + n;
        u.life = u.maxLife = 100;
        u.camp = camp;
        u.row = static_cast<uint8_t>(row);
        u.column = static_cast<uint8_t>(column);
        u.screenX = column * 32;
        u.screenY = row * 16;
        u.npcRecord = 1;
        u.behaviourClass = cls;
        u.moveRange = 3;
        u.gauge = 35;
        EXPECT_TRUE(BattleSetUnitBehaviour(*fight, n));
        u.behaviour = fight->behaviourProfiles[static_cast<size_t>(n)];
        return u;
    }
    void Sync() {
        fight->UpdateUnitCounts();
        fight->MergeUnitTables();
    }
};

TEST_F(UnitStepBench, Mode29LetsOnlyKind60991Act) {
    fight->battleKind = 29;
    Unit(0, 60991, 100, 101);
    Unit(1, 1234, 101, 100);
    Sync();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(BattleUnitTakesTurn(*fight, 0));
        ASSERT_FALSE(BattleUnitTakesTurn(*fight, 1));
    }
    StepUnit(*fight, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(fight->units[1].gauge, 35);
    // Mode 29 sends the unit after the first fighter of another camp, next to it: it attacks.
    StepUnit(*fight, 0);
    EXPECT_EQ(sent, (UstSent{{215, 1, 0}}));
    EXPECT_EQ(fight->units[0].gauge, 0);
    EXPECT_EQ(fight->units[0].targetIndex, 0);
}

// Message 235 tells whether this client drives the battle's units; the own mount steps either way.
TEST_F(UnitStepBench, OnlyTheOwnMountStepsWithoutUnitControl) {
    Human& foreign = Unit(0, 38179, 100, 101, 1);
    foreign.ownerId = 2002;
    foreign.ownerIndex = 1;
    Unit(1, 1234, 100, 99);  // a unit of another camp beside the own fighter
    Sync();
    for (uint8_t control : {0, 1}) {
        RouteMessage(235, std::string(1, static_cast<char>(control)));
        for (int i = 0; i < 30; ++i) StepUnit(*fight, 0);
        EXPECT_EQ(fight->units[0].gauge, 35) << int(control);
        EXPECT_EQ(fight->units[0].destinationRow, 0) << int(control);
    }
    RouteMessage(235, std::string(1, '\0'));
    StepUnit(*fight, 1);
    EXPECT_TRUE(sent.empty()) << "other units wait for unit control";
    RouteMessage(235, std::string(1, '\1'));
    for (int i = 0; i < 60 && sent.empty(); ++i) {
        fight->units[1].gauge = 35;
        StepUnit(*fight, 1);
    }
    EXPECT_FALSE(sent.empty()) << "a driving client steps the other units";
    sent.clear();
    RouteMessage(235, std::string(1, '\0'));
    // The own ridden mount rests for its rider.
    Human& own = fight->units[0];
    own.ownerId = 1001;
    own.ownerIndex = 0;
    fight->fighters[0].gauge = 35;
    for (int i = 0; i < 50 && sent.empty(); ++i) StepUnit(*fight, 0);  // its turn comes by chance
    EXPECT_EQ(sent, (UstSent{{222, 0, 0}}));
    EXPECT_EQ(fight->units[0].gauge, 0);
    EXPECT_EQ(fight->fighters[0].gauge, 0);
    EXPECT_EQ(fight->fighters[0].pendingCommand, 0);
    // A rider with too little life keeps the mount still.
    own.gauge = 35;
    fight->fighters[0].life = 1;
    for (int i = 0; i < 30; ++i) StepUnit(*fight, 0);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(UnitStepBench, RestDependsOnClassLifeAndStatus) {
    Human& u = Unit(0, 1234, 50, 50, 2, 3);
    Sync();
    u.maxLife = 100;
    u.life = 99;  // 100 div 100 = 1: never below random(9) + 1
    for (int i = 0; i < 200; ++i) ASSERT_FALSE(BattleUnitShouldRest(*fight, 0));
    u.life = 9;  // 100 div 10 = 10: always
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(BattleUnitShouldRest(*fight, 0));
    u.behaviourClass = 0;  // others rest only on one draw in six
    int rests = 0;
    for (int i = 0; i < 600; ++i) rests += BattleUnitShouldRest(*fight, 0);
    EXPECT_GT(rests, 60);
    EXPECT_LT(rests, 140);
    u.behaviourClass = 3;
    u.statusSlots[8] = 1;  // bleeding
    EXPECT_FALSE(BattleUnitShouldRest(*fight, 0));
    u.statusSlots[8] = 0;
    u.kind = 40005;
    EXPECT_FALSE(BattleUnitShouldRest(*fight, 0));
    u.kind = 1234;
    u.life = -1;  // max life over zero: the step is abandoned
    EXPECT_THROW(BattleUnitShouldRest(*fight, 0), RangeError);
    EXPECT_NO_THROW(StepUnit(*fight, 0));

    u.life = 9;
    u.pendingCommand = 4;
    for (int i = 0; i < 50 && sent.empty(); ++i) StepUnit(*fight, 0);
    EXPECT_EQ(sent, (UstSent{{222, 1, 0}}));
    EXPECT_EQ(u.gauge, 0);
    EXPECT_EQ(u.pendingCommand, 0);
    // Mode 19's units rest silently.
    fight->battleKind = 19;
    BattleUnitRest(*fight, 0);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(UnitStepBench, TiesGoToTheLaterCandidateOfTheScan) {
    Fighter(1, 1002, 10, 13, 1);
    Fighter(2, 1003, 13, 10, 1);
    Unit(0, 1234, 10, 10);
    Sync();
    int32_t d = 0;
    EXPECT_EQ(ChooseTarget(*fight, 0, d), 2);
    EXPECT_EQ(d, 3);
    EXPECT_EQ(fight->units[0].targetTable, 1);

    // A siege guard scans backwards: of two units at the same distance the lower index wins.
    Fighter(1, 1002, 200, 200, 1);
    Fighter(2, 1003, 200, 201, 1);
    Unit(0, 44001, 50, 50);
    Unit(1, 1234, 50, 53, 1);
    Unit(2, 1234, 53, 50, 1);
    Sync();
    EXPECT_EQ(ChooseTarget(*fight, 0, d), 4);
    EXPECT_EQ(fight->units[0].targetTable, 2);
}

TEST_F(UnitStepBench, AKnockedOutTargetLeavesTheUnitWithoutOneForThatStep) {
    Fighter(1, 1002, 10, 12, 1);
    Fighter(2, 1003, 10, 13, 1);
    Human& u = Unit(0, 1234, 10, 10);
    fight->fighters[1].defeated = 1;
    Sync();
    u.targetIndex = 1;
    u.targetTable = 1;
    int32_t d = 0;
    EXPECT_EQ(ChooseTarget(*fight, 0, d), -1) << "fighter 2 was in sight";
    EXPECT_EQ(u.targetIndex, -1);
    EXPECT_EQ(ChooseTarget(*fight, 0, d), 2) << "the next step finds it";
    // Without a new one the unit keeps a standing target, unless it no longer wants any.
    fight->fighters[2].camp = 0;
    Sync();
    u.targetIndex = 2;
    u.targetTable = 1;
    EXPECT_EQ(ChooseTarget(*fight, 0, d), 2);
    u.behaviour[beh::Aggressive] = 0;
    EXPECT_EQ(ChooseTarget(*fight, 0, d), -1);
}

TEST_F(UnitStepBench, LineShapesAttackInRowOrColumnAndWalkOtherwise) {
    Fighter(1, 1002, 11, 11, 1);
    Human& u = Unit(0, 1234, 10, 10);
    npcs->base[1] = UstRecord(0, 5, 3, 1);
    Sync();
    u.areaShape = 3;
    u.behaviour[beh::AttackRange] = 2;
    u.targetIndex = 1;
    u.targetTable = 1;
    int32_t target = 1, d = 2;
    BattleUnitAct(*fight, 0, target, d);
    EXPECT_TRUE(sent.empty()) << "diagonal: no attack";
    EXPECT_EQ(u.actionState, 0);
    EXPECT_LE(std::abs(u.destinationRow - 11), 1);
    EXPECT_LE(std::abs(u.destinationColumn - 11), 1);

    // In the unit's own cell, distance 0, a line shape still attacks.
    fight->fighters[1].row = 10;
    fight->fighters[1].column = 10;
    Sync();
    d = 0;
    BattleUnitAct(*fight, 0, target, d);
    EXPECT_EQ(sent, (UstSent{{215, 1, 0}}));
    // An all-round shape needs a distance above 0.
    sent.clear();
    u.actionState = 0;
    u.gauge = 35;
    u.areaShape = 0;
    BattleUnitAct(*fight, 0, target, d);
    EXPECT_TRUE(sent.empty());
}

TEST_F(UnitStepBench, APassiveUnitInRangeFacesItsTargetAndSendsNothing) {
    Fighter(1, 1002, 10, 11, 1);  // one column to the right on screen
    Human& u = Unit(0, 1234, 10, 10);
    Sync();
    u.behaviour[beh::Passive] = 1;
    u.facing = 0;
    int32_t target = 1, d = 1;
    BattleUnitAct(*fight, 0, target, d);
    EXPECT_EQ(u.facing, 6);
    EXPECT_EQ(u.actionState, 0);
    EXPECT_EQ(u.gauge, 35);
    EXPECT_TRUE(sent.empty());
}

TEST_F(UnitStepBench, AnNpcWithoutArtsAttacksByItsAptitudes) {
    struct Case {
        uint16_t v1, v2, v3;
        int32_t kind;
        int state, action;
    };
    const Case cases[] = {
        {5, 3, 1, 1234, 5, 800901},   // poison
        {1, 3, 5, 1234, 4, 801401},   // hidden weapons
        {1, 5, 3, 1234, 2, 800101},   // the weapon of category 1
        {1, 5, 3, 56001, 2, 800101},  // above kind 56000 the state from the missing art stays
        {4, 4, 4, 1234, 2, 800101},   // all equal: the last rule wins
    };
    for (const Case& c : cases) {
        sent.clear();
        Fighter(1, 1002, 20, 21, 1);
        Human& u = Unit(0, c.kind, 20, 20);
        npcs->base[1] = UstRecord(0, c.v1, c.v2, c.v3);
        u.behaviour[beh::AttackStyle] = 3;
        Sync();
        int32_t target = 1, d = 1;
        BattleUnitAct(*fight, 0, target, d);
        EXPECT_EQ(u.actionState, c.state) << c.v1 << c.v2 << c.v3;
        EXPECT_EQ(u.actionNumber, c.action) << c.v1 << c.v2 << c.v3;
        EXPECT_EQ(u.gauge, 0);
        EXPECT_EQ(u.actionPhase, 1);
        EXPECT_EQ(u.actionTargetRow, 20);
        EXPECT_EQ(u.actionTargetColumn, 21);
        EXPECT_EQ(u.secondTargetColumn, 21);
        EXPECT_EQ(u.effectCentreColumn, 21);
        EXPECT_EQ(sent, (UstSent{{215, 1, 0}}));
    }
}

TEST_F(UnitStepBench, AMapsFixedTargetThatIsMissingLeavesTheUnitIdle) {
    fight->battleKind = 14;
    fight->setup.map = 1713400;
    Fighter(1, 1002, 30, 31, 1);
    Human& u = Unit(0, 1234, 30, 30);
    Sync();
    int32_t target = 1, d = 1;
    BattleUnitAct(*fight, 0, target, d);
    EXPECT_EQ(target, -1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(u.destinationRow, 0);
    // With an escorted unit of camp 1 on the field, that unit is the target.
    Unit(1, 60730, 30, 32, 1);
    Sync();
    target = 1;
    BattleUnitAct(*fight, 0, target, d);
    EXPECT_EQ(u.targetIndex, 3);
    EXPECT_EQ(u.targetTable, 2);
}

TEST_F(UnitStepBench, EscortGuardsReturnToTheirChargeWhenFarAndFightNearIt) {
    Fighter(1, 1002, 40, 41, 1);  // an enemy right beside the guard
    Human& guard = Unit(0, 60442, 40, 40);
    Unit(1, 60445, 40, 52);  // the escorted unit, 12 cells away
    Sync();
    int32_t d = 0;
    int32_t target = ChooseTarget(*fight, 0, d);
    EXPECT_EQ(target, 3);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(guard.behaviour[beh::Passive], 1);
    EXPECT_EQ(fight->behaviourProfiles[0][beh::Passive], 1);
    BattleUnitAct(*fight, 0, target, d);
    EXPECT_TRUE(sent.empty());
    EXPECT_GE(guard.destinationColumn, 51);

    fight->units[1].column = 45;  // within 8 cells: the guard fights
    Sync();
    target = ChooseTarget(*fight, 0, d);
    EXPECT_EQ(target, 1);
    EXPECT_EQ(guard.behaviour[beh::Passive], 0);
    BattleUnitAct(*fight, 0, target, d);
    EXPECT_EQ(sent, (UstSent{{215, 1, 0}}));
}

TEST_F(UnitStepBench, WanderingStaysWithinTheMoveRangeAndByKind) {
    Human& u = Unit(0, 1234, 50, 50);
    u.moveRange = 4;
    for (int i = 0; i < 100; ++i) {
        BattleUnitWander(*fight, 0);
        ASSERT_LE(std::abs(u.destinationRow - 50), 3);
        ASSERT_LE(std::abs(u.destinationColumn - 50), 3);
    }
    u.kind = 60730;  // escorted units head for lower rows
    BattleUnitWander(*fight, 0);
    EXPECT_EQ(u.destinationRow, 46);
    u.kind = 50001;  // keeps its row
    for (int i = 0; i < 20; ++i) {
        BattleUnitWander(*fight, 0);
        ASSERT_EQ(u.destinationRow, 50);
    }
    u.destinationRow = u.destinationColumn = 0;
    for (size_t still : {beh::Immobile, beh::HoldGround}) {
        u.behaviour[still] = 1;
        BattleUnitWander(*fight, 0);
        EXPECT_EQ(u.destinationColumn, 0) << still;
        u.behaviour[still] = 0;
    }
    u.behaviour[beh::Wanders] = 0;
    BattleUnitWander(*fight, 0);
    EXPECT_EQ(u.destinationColumn, 0);
    // At the field's edge a step past row 0 is outside a byte: abandoned.
    u.behaviour[beh::Wanders] = 1;
    u.kind = 60730;
    u.row = 2;
    EXPECT_THROW(BattleUnitWander(*fight, 0), RangeError);
}

TEST_F(UnitStepBench, ZoneRowsWallCellsObjectsAndTheWalk) {
    fight->battleKind = 5;
    fight->setup.map = 9607;
    EXPECT_FALSE(fight->IsZoneRow(152));
    EXPECT_TRUE(fight->IsZoneRow(153));
    fight->setup.map = 9605;
    EXPECT_FALSE(fight->IsZoneRow(200));
    fight->battleKind = 1;
    fight->setup.map = 9607;
    EXPECT_FALSE(fight->IsZoneRow(200));

    fight->setup.map = 1733400;
    EXPECT_TRUE(fight->IsWallCell(80, 87));
    EXPECT_FALSE(fight->IsWallCell(81, 87));
    fight->setup.map = 1733600;
    EXPECT_TRUE(fight->IsWallCell(21, 37));
    EXPECT_FALSE(fight->IsWallCell(20, 37));

    Human& u = Unit(0, 44001, 40, 40);
    // The objects a unit fights are the zone records.
    fight->siegeBuildingCount = 4;
    const auto object = [this](size_t i, uint16_t kind, uint16_t row, uint16_t column, uint8_t camp) {
        SiegeBuilding& b = fight->siegeBuildings[i];
        b.present = 1;
        b.kind = kind;
        b.code = static_cast<uint16_t>(i + 1);
        b.anchorRow = row;
        b.anchorColumn = column;
        b.ownerCamp = camp;
    };
    object(0, 45001, 40, 45, 1);
    object(1, 46005, 40, 41, 1);  // never a target
    object(2, 45001, 40, 35, 1);  // as near as object 0: the later one wins
    object(3, 45001, 40, 41, 2);  // own camp
    int32_t d = 0;
    EXPECT_EQ(fight->ChooseObjectTarget(0, d), 2);
    EXPECT_EQ(d, 5);
    EXPECT_EQ(u.targetTable, 3);
    u.targetIndex = 2;
    fight->siegeBuildings[2].state = 2;
    fight->siegeBuildings[0].present = 0;
    EXPECT_EQ(fight->ChooseObjectTarget(0, d), -1);
    EXPECT_EQ(u.targetIndex, -1);
    u.targetIndex = 1501;  // past the records: let go, never read
    EXPECT_EQ(fight->ChooseObjectTarget(0, d), -1);
    EXPECT_EQ(u.targetIndex, -1);

    fight->WalkUnitTo(0, 12, 250);
    EXPECT_EQ(u.destinationRow, 12);
    EXPECT_EQ(u.destinationColumn, 250);
    fight->WalkUnitTo(0, 251, 3);
    EXPECT_EQ(u.destinationRow, 12);
}

TEST_F(UnitStepBench, AnIndexOutsideItsTableAbandonsTheStep) {
    Fighter(0, 1001, 10, 11, 1);
    Human& u = Unit(0, 1234, 10, 10);
    Sync();
    u.npcRecord = NpcTableRows;  // read when the attack is set up
    fight->battleKind = 29;
    u.kind = 60991;
    EXPECT_NO_THROW(StepUnit(*fight, 0));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(u.gauge, 35);
    EXPECT_NO_THROW(StepUnit(*fight, 250));
    EXPECT_NO_THROW(StepUnit(*fight, -1));
}

// ---- the replay: 40 NPC units against the own fighter ----

struct UstHash {
    uint64_t h = 1469598103934665603ull;
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint8_t>(v >> (8 * i));
            h *= 1099511628211ull;
        }
    }
};

// Sets up the battle, steps every unit 500 times and writes one line per sub-tick: its number, the hash of
// the tables after it and the announced messages. Between sub-ticks the driver stands in for the tick:
// gauges refill, finished actions end, units reach their destinations.
std::string UstReplay(TKesh_Fight& fight, Tzor_NpcData& npcs, UstSent& sent, bool wholeSubTicks = false) {
    fight.random = WireRandom(20261215);
    fight.computingClient = true;
    fight.battleKind = 1;
    Human& own = fight.fighters[0];
    own = Human{};
    own.inUse = own.present = 1;
    own.id = own.kind = 1001;
    own.life = own.maxLife = 500;
    own.camp = 1;
    own.row = own.column = 60;
    own.screenX = 60 * 32;
    own.screenY = 60 * 16;
    for (int r = 1; r <= 4; ++r) npcs.base[static_cast<size_t>(r)] = UstRecord(r % 2 ? 0 : 1101, r, 5 - r, 2, r);
    const int32_t kinds[] = {1234, 47001, 22091, 38286, 60444, 40117, 44005, 1234};
    for (int n = 0; n < 40; ++n) {
        Human& u = fight.units[static_cast<size_t>(n)];
        u = Human{};
        u.inUse = u.present = 1;
        u.kind = kinds[n % 8];
        u.id = 100000001 + n;
        u.maxLife = 100;
        u.life = 100 - (n * 7) % 95;
        u.camp = 2;
        u.row = static_cast<uint8_t>(40 + (n * 13) % 41);
        u.column = static_cast<uint8_t>(40 + (n * 29) % 41);
        u.npcRecord = 1 + n % 4;
        u.behaviourClass = static_cast<uint8_t>(n % 5 == 4 ? 3 : n % 7 == 6 ? 2 : 0);
        u.moveRange = static_cast<uint8_t>(2 + n % 3);
        u.gauge = static_cast<uint8_t>((n * 5) % 36);
        u.areaShape = n % 9 == 8 ? 3 : 0;
        BattleSetUnitBehaviour(fight, n);
        u.behaviour = fight.behaviourProfiles[static_cast<size_t>(n)];
    }
    std::ostringstream out;
    for (int tick = 0; tick < 500; ++tick) {
        fight.UpdateUnitCounts();
        fight.MergeUnitTables();
        sent.clear();
        if (wholeSubTicks) {
            const BattleCandidates shared(fight);
            for (int n = 0; n < fight.usedUnits; ++n) BattleUnitStep(fight, n, shared);
        } else {
            for (int n = 0; n < fight.usedUnits; ++n) StepUnit(fight, n);
        }
        UstHash hash;
        for (int n = 0; n < fight.usedUnits; ++n) {
            Human& u = fight.units[static_cast<size_t>(n)];
            for (int64_t v : {int64_t{u.row}, int64_t{u.column}, int64_t{u.gauge}, int64_t{u.actionState},
                              int64_t{u.targetIndex}, int64_t{u.targetTable}, int64_t{u.facing}, int64_t{u.actionNumber},
                              int64_t{u.actionTargetRow}, int64_t{u.actionTargetColumn}, int64_t{u.destinationRow},
                              int64_t{u.destinationColumn}, int64_t{u.behaviour[beh::Passive]}, int64_t{u.pendingCommand}})
                hash.Add(v);
            // The tick's stand-in.
            if (u.gauge < 35) u.gauge = static_cast<uint8_t>(std::min(35, u.gauge + 4));
            if (u.gauge == 35) u.actionState = 0;
            if (u.destinationRow != 0 || u.destinationColumn != 0) {
                u.row = u.destinationRow;
                u.column = u.destinationColumn;
                u.screenX = u.column * 32;
                u.screenY = u.row * 16;
            }
        }
        hash.Add(own.gauge);
        out << tick << ' ' << std::hex << hash.h << std::dec;
        for (const auto& [selector, table, index] : sent) out << ' ' << selector << ':' << table << ':' << index;
        out << '\n';
    }
    return out.str();
}

std::filesystem::path UstTranscriptPath() {
    const char* dir = std::getenv("QL_SOURCE_DIR");
    const std::filesystem::path root = dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path();
    return root / "tests" / "battle" / "data" / "unit_step_replay.txt";
}

TEST_F(UnitStepBench, AReplayOf500SubTicksMatchesTheRecordedTranscriptTwice) {
    const std::filesystem::path path = UstTranscriptPath();
    const std::string first = UstReplay(*fight, *npcs, sent);
    const char* update = std::getenv("QL_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << first;
        GTEST_SKIP() << "transcript rewritten: " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no recorded transcript at " << path << " (QL_UPDATE_GOLDEN=1 records one)";
    const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The run announces both kinds of message, or the transcript shows too little.
    EXPECT_NE(recorded.find(" 215:1:"), std::string::npos);
    EXPECT_NE(recorded.find(" 222:1:"), std::string::npos);
    if (first != recorded) std::ofstream("unit_step_replay.actual.txt", std::ios::binary) << first;
    EXPECT_TRUE(first == recorded) << "differs from " << path << "; this run: build folder's unit_step_replay.actual.txt";
    // A second battle state from the same seed, stepped a whole sub-tick at a time on one shared list of
    // candidates as the tick steps it, acts alike.
    fight = &make<TKesh_Fight>();
    EXPECT_TRUE(UstReplay(*fight, *npcs, sent, true) == recorded);
}

}  // namespace
