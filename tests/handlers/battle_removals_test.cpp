// Fighters and units leaving the battlefield (230), with the own player staying on as a watcher, and the
// formation records of the own camp (226): patterns taken up and left, completion and its notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/formations.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "support/captured_notices.h"
#include "support/scripted_scene_host.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Sends hand-built bodies of message types 230 and 226 through BattleHandleMessage and checks what
// they leave in the fighters table, the units table and the cells. RemovalBench sets up a field of
// 41 by 41 cells with the own player and a mate in camp 1 and an enemy in camp 2. The Rm helpers
// build ids and records, and Weight and ArrayCount read the cells back afterwards. The battle is a
// global that NewBattle replaces, so references into it, such as f and own, must be taken again
// after each NewBattle.
constexpr int32_t RmOwnId = 501, RmMateId = 502, RmEnemyId = 503;
constexpr int32_t RmRidableKind = 38179;

// Packs the table slot and the kind into one id: slot 3 with kind 38179 gives 100,338,179. A kind
// of 100,000 or more would spill into the slot's digits.
int32_t RmUnitId(int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; }

std::string RmId(int32_t id) {
    std::string b;
    bytes::PutI32(b, id);
    return b;
}
// Seven bytes: the four of the id, the pattern, the place and a third byte. Several records simply
// follow one another in a body, with no count in front.
std::string RmRecord(int32_t id, uint8_t pattern, uint8_t place, uint8_t third) {
    return RmId(id) + static_cast<char>(pattern) + static_cast<char>(place) + static_cast<char>(third);
}

// The battle sits behind a unique_ptr, unlike the other globals, so that a test can replace it or
// free it while a message is being handled.
struct RemovalBench : ::testing::Test {
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    std::unique_ptr<Made<TKesh_Fight>> made;
    ScriptedSceneHost host;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        men->ownId = RmOwnId;
        NewBattle();
    }
    TKesh_Fight& fight() { return the<TKesh_Fight>(); }
    void NewBattle() {
        // The old battle is freed before the new one is made, so two never compete for the one
        // global that fight() looks up.
        made.reset();
        made = std::make_unique<Made<TKesh_Fight>>();
        TKesh_Fight& f = fight();
        // The highest index, not a count: rows and columns run from 0 to 40 inclusive, hence the
        // <= in the loops.
        f.highestCell = 40;
        f.highestCamp = 3;
        for (int32_t r = 0; r <= 40; ++r)
            for (int32_t c = 0; c <= 40; ++c) f.Deploy(r, c)->usable = 1;
        Stand(Fighter(0, RmOwnId, 1), 3, 3);
        Stand(Fighter(1, RmMateId, 1), 10, 10);
        Stand(Fighter(2, RmEnemyId, 2), 20, 20);
        // Comes last because it counts the slots filled just above.
        f.UpdateUnitCounts();
    }
    // Sets just these fields and keeps the rest of the slot. The camp has to be set here, before
    // Stand, which stamps the footprint for h.camp.
    Human& Fighter(size_t slot, int32_t id, uint8_t camp) {
        Human& h = fight().fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.camp = camp;
        return h;
    }
    // The screen points are offset by 100 and 200 so that they are non-zero even in row or column
    // 0; a test can then tell a cleared position from one never touched.
    Human& Stand(Human& h, int32_t row, int32_t column, uint8_t shape = 0) {
        h.row = static_cast<uint8_t>(row);
        h.column = static_cast<uint8_t>(column);
        h.screenX = h.targetX = 100 + column;
        h.screenY = h.targetY = 200 + row;
        fight().AddFootprint(row, column, shape, h.camp, 1);
        return h;
    }
    uint16_t Weight(int32_t row, int32_t column, uint8_t camp) { return fight().Occupancy(row, column)[camp]; }
    // The array counter of the pattern over every cell of the field.
    int32_t ArrayCount(int32_t pattern) {
        // Patterns count from 1 and the counters from 0, so pattern 1 is read from effects[0].
        // Passing pattern 0 would index far outside the array.
        int32_t sum = 0;
        for (int32_t r = 0; r <= 40; ++r)
            for (int32_t c = 0; c <= 40; ++c) sum += fight().Cell(r, c).effects[static_cast<size_t>(pattern - 1)];
        return sum;
    }
};

// ---- 230: removal ----

TEST_F(RemovalBench, TheOwnPlayerLeavesTheTablesOnFourBytesAndStaysToWatchOnFive) {
    // The length of the body makes the choice: the id alone removes the player, and one more byte
    // turns him into a watcher.
    for (const bool watcher : {false, true}) {
        SCOPED_TRACE(watcher ? "five bytes" : "four bytes");
        NewBattle();
        TKesh_Fight& f = fight();
        Human& own = f.fighters[0];
        own.tigerTally = own.partyMember = own.roleKind = 1;
        // Non-zero on purpose: the watcher's branch must reset both values, while the plain
        // removal has to leave the 12 alone.
        f.resultCode = 12;
        f.previousOutcome = 2;
        std::string body = RmId(RmOwnId);
        if (watcher) body += '\x07';
        BattleHandleMessage(230, body);

        // The copy still has row 3 although the live record ends at row 0, so it must be taken
        // before the position is cleared.
        EXPECT_EQ(f.keptOwnRecord.id, RmOwnId) << "the own record is kept as it was";
        EXPECT_EQ(f.keptOwnRecord.row, 3);
        // The footprint goes for the camp it was stamped with, even when the watcher gives his camp up.
        EXPECT_EQ(Weight(3, 3, 1), 0);
        EXPECT_EQ(own.row, 0);
        EXPECT_EQ(own.column, 0);
        EXPECT_EQ(own.screenX, 0);
        EXPECT_EQ(own.targetY, 0);
        EXPECT_EQ(own.tigerTally + own.partyMember + own.roleKind, 0);
        EXPECT_EQ(f.outcomeForce, 1);
        // Three flags of 1 each, summed.
        EXPECT_EQ(f.fightersMoved + f.outcomeRequest + f.rangeRefresh, 3);
        if (watcher) {
            EXPECT_EQ(own.inUse, 1);
            EXPECT_FALSE(f.frozen);
            EXPECT_EQ(own.carried, 1);
            EXPECT_EQ(own.camp, 0);
            EXPECT_EQ(f.setup.typeByte, 6);
            EXPECT_EQ(f.resultCode, 0);
            EXPECT_EQ(f.previousOutcome, 0);
        } else {
            EXPECT_EQ(own.inUse, 0);
            EXPECT_TRUE(f.frozen);
            EXPECT_EQ(own.camp, 1);
            EXPECT_EQ(f.resultCode, 12);
        }
    }
}

TEST_F(RemovalBench, AWatcherLeavesTheBattleScreenOnlyInTheScoreModes) {
    struct Case {
        uint8_t mode;
        bool leaves;
    };
    for (const Case c : {Case{5, false}, Case{6, true}, Case{10, true}, Case{18, true}, Case{32, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        NewBattle();
        fight().battleKind = c.mode;
        // Scene kind 2 stands for the battle screen here; the checks below expect it to change
        // exactly when the battle is left.
        scene->sceneKind = 2;
        bool left = false;
        // Leaving frees the battle state, as the battle screen does.
        host.leaveBattle = [&] {
            left = true;
            made.reset();
        };
        BattleHandleMessage(230, RmId(RmOwnId) + '\x01');
        EXPECT_EQ(left, c.leaves);
        EXPECT_EQ(find<TKesh_Fight>() == nullptr, c.leaves);
        EXPECT_EQ(scene->sceneKind != 2, c.leaves);
        // The hook holds a reference to left, which ends with this pass of the loop, so it must
        // not outlive it.
        host.leaveBattle = nullptr;
    }
    // Four bytes leave the own player out of the battle, not watching it: the screen stays.
    NewBattle();
    fight().battleKind = 6;
    scene->sceneKind = 2;
    BattleHandleMessage(230, RmId(RmOwnId));
    EXPECT_NE(find<TKesh_Fight>(), nullptr);
    EXPECT_EQ(scene->sceneKind, 2);
}

TEST_F(RemovalBench, ARiddenUnitHandsItsRiderBackBeforeItsCellIsCleared) {
    TKesh_Fight& f = fight();
    Human& own = f.fighters[0];
    Human& mount = f.units[3];
    mount.inUse = 1;
    mount.kind = RmRidableKind;
    mount.id = RmUnitId(3, RmRidableKind);
    mount.camp = 1;
    // Rider and mount point at each other: the mount names its owner by id and slot, the rider
    // names the mount by its slot in units.
    mount.ownerId = RmOwnId;
    mount.ownerIndex = 0;
    Stand(mount, 9, 8);
    own.mountIndex = 3;
    own.carried = 1;
    f.UpdateUnitCounts();

    BattleHandleMessage(230, RmId(mount.id));
    EXPECT_EQ(mount.inUse, 0);
    EXPECT_EQ(mount.row, 0);
    EXPECT_EQ(mount.screenX, 0);
    // The rider takes over the mount's (9, 8). Were the mount cleared first, he would be put at
    // (0, 0).
    EXPECT_EQ(own.row, 9) << "the rider stands where the mount stood";
    EXPECT_EQ(own.column, 8);
    EXPECT_EQ(own.carried, 0);
    EXPECT_EQ(own.mountIndex, -1);
    EXPECT_EQ(Weight(9, 8, 1), 99) << "only the rider weighs on the cell now";
    EXPECT_EQ(f.usedUnits, 0);
}

TEST_F(RemovalBench, AnIdNamingNoSlotOfTheUnitsTableEndsTheMessage) {
    // Cleared so that a 1 afterwards can come from the message alone.
    fight().fightersMoved = 0;
    // Slot 250 gives the id 125,000,001, one past the last unit slot. The handler returns quietly
    // instead of throwing at its caller.
    BattleHandleMessage(230, RmId(RmUnitId(250, 1)));
    EXPECT_EQ(fight().fightersMoved, 0);
    // An id nobody carries still recounts and asks for the checks.
    BattleHandleMessage(230, RmId(777));
    EXPECT_EQ(fight().fightersMoved, 1);
    EXPECT_EQ(fight().fighters[1].inUse, 1);
}

TEST_F(RemovalBench, AFighterLeavingTakesItsOwnCampsArrayAlongButNotAnEnemys) {
    TKesh_Fight& f = fight();
    Human& mate = f.fighters[1];
    Human& enemy = f.fighters[2];
    // Follows the rule (pattern + 4126) * 100 + 1: 412701 is pattern 1, and 412801 below is
    // pattern 2.
    mate.arrayLaid = 412701;
    BattlePlaceArrayMarks(f, 1, 1);
    enemy.arrayLaid = 412801;
    BattlePlaceArrayMarks(f, 2, 2);
    mate.formationId = 350101;
    ASSERT_GT(ArrayCount(1), 0);

    BattleHandleMessage(230, RmId(RmMateId));
    EXPECT_EQ(mate.inUse, 0);
    EXPECT_EQ(mate.arrayLaid, 0);
    EXPECT_EQ(ArrayCount(1), 0);
    EXPECT_EQ(mate.formationId, 0) << "the formation it led ends with it";

    BattleHandleMessage(230, RmId(RmEnemyId));
    // The enemy is of another camp than the own player, so its array and the marks on the cells
    // outlast its removal.
    EXPECT_EQ(enemy.arrayLaid, 412801);
    EXPECT_GT(ArrayCount(2), 0);
}

// ---- 226: formation records ----

TEST_F(RemovalBench, APatternIsTakenUpOnceAndCountedOnceWhileTheFormationForms) {
    for (uint8_t pattern = 1; pattern <= 4; ++pattern) {
        SCOPED_TRACE(static_cast<int>(pattern));
        NewBattle();
        Human& mate = fight().fighters[1];
        BattleHandleMessage(226, RmRecord(RmMateId, pattern, 1, 0));
        EXPECT_EQ(mate.arrayLaid, (pattern + 4126) * 100 + 1);
        const int32_t once = ArrayCount(pattern);
        // The mate stands at (10, 10), well inside the field, so none of the five cells falls off
        // an edge.
        EXPECT_EQ(once, 5) << "five cells around the fighter";
        // The next records while it still forms keep one stamp on the cells, and the pattern it leads.
        BattleHandleMessage(226, RmRecord(RmMateId, pattern, 2, 0) + RmRecord(RmMateId, pattern % 4 + 1, 3, 0));
        EXPECT_EQ(ArrayCount(pattern), once);
        // pattern % 4 + 1 is the next pattern, with 4 going round to 1. That second record asks
        // for a change of pattern, which is ignored while one is held.
        EXPECT_EQ(ArrayCount(pattern % 4 + 1), 0);
        EXPECT_EQ(mate.arrayLaid, (pattern + 4126) * 100 + 1);
        // Taking it up lowers the counters to nothing.
        BattleHandleMessage(226, RmRecord(RmMateId, 0, 0, 0));
        EXPECT_EQ(ArrayCount(pattern), 0);
        EXPECT_EQ(mate.arrayLaid, 0);
    }
}

TEST_F(RemovalBench, CompletionAndLeavingAreToldForTheOwnFighterOnly) {
    TKesh_Fight& f = fight();
    Human& own = f.fighters[0];
    Human& mate = f.fighters[1];
    for (const int32_t id : {RmMateId, RmOwnId}) {
        // Place 9 completes the formation. arrayState then holds the place, the third byte and a
        // completion flag.
        BattleHandleMessage(226, RmRecord(id, 2, 9, 44));
        const Human& h = id == RmOwnId ? own : mate;
        EXPECT_EQ(h.arrayLaid, 412801);
        EXPECT_EQ(h.arrayState, (std::array<uint8_t, 3>{9, 44, 1}));
    }
    // Both fighters completed theirs, but one notice came.
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"阵型成立"}));
    // A complete formation is not stamped again; the next place breaks it up.
    BattleHandleMessage(226, RmRecord(RmOwnId, 2, 9, 0));
    // Five cells for each of the two fighters; a second stamp for the repeated record would make
    // it 15.
    EXPECT_EQ(ArrayCount(2), 10);
    BattleHandleMessage(226, RmRecord(RmOwnId, 2, 4, 0));
    EXPECT_EQ(own.arrayState[2], 0);
    // Emptied so that the next comparison sees just the notices of leaving.
    notes.texts.clear();

    for (const int32_t id : {RmMateId, RmOwnId}) BattleHandleMessage(226, RmRecord(id, 0, 3, 5));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"取消布阵"}));
    EXPECT_EQ(own.lastFormationPattern, 2);
    EXPECT_EQ(own.arrayLaid, 0);
    EXPECT_EQ(mate.arrayLaid, 0);
    EXPECT_EQ(own.arrayState, (std::array<uint8_t, 3>{3, 5, 0})) << "the record's place and byte stay";
    EXPECT_EQ(ArrayCount(2), 0);
}

TEST_F(RemovalBench, RecordsOfOtherCampsAndUnitsChangeNothingAndACutRecordEndsTheMessage) {
    TKesh_Fight& f = fight();
    f.units[1].inUse = 1;
    f.units[1].id = RmUnitId(1, 500);
    f.units[1].camp = 1;
    // The unit is of the own camp and in use, so it is being a unit that rules it out, not its
    // camp.
    BattleHandleMessage(226, RmRecord(RmEnemyId, 1, 9, 0) + RmRecord(f.units[1].id, 1, 9, 0));
    EXPECT_EQ(f.fighters[2].arrayLaid, 0);
    EXPECT_EQ(f.fighters[2].arrayState[2], 0);
    EXPECT_EQ(ArrayCount(1), 0);

    // A camp mate's slot counts whether in use or not.
    f.fighters[1].inUse = 0;
    // The second record has six bytes instead of seven. Its place 9 would complete the formation,
    // so a field written before the whole record was read would show.
    BattleHandleMessage(226, RmRecord(RmMateId, 3, 1, 0) + RmId(RmOwnId) + '\x01' + '\x09');
    EXPECT_EQ(f.fighters[1].arrayLaid, 412901);
    EXPECT_EQ(f.fighters[0].arrayLaid, 0) << "the record cut short changes nothing";
    EXPECT_EQ(f.fighters[0].arrayState[2], 0);
}

}  // namespace
