// The siege buildings and battlefield objects: who drives the NPC units (235), the building list and
// its hits (240..242), a building's activity (243), and the objects set and damaged (250, 251).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/siege_records.h"
#include "features/vosk_kbuildingnpc.h"
#include "battle/handlers/battle_messages.h"
#include "player/npc_data.h"

namespace {

constexpr uint8_t Blocked = 99, Open = 1;

std::string SgRecord(int32_t id, std::initializer_list<int> tail) {
    std::string b;
    bytes::PutI32(b, id);
    return b + bytes::Of(tail);
}

struct SiegeMessages : ::testing::Test {
    Made<TKesh_Fight> fight;
    Made<TVosk_KBuildingNPC> layout;

    // The working layout of the pieces (kind, code), each 3 rows by 2 columns ending at (20 + 4i, 40),
    // on a field whose cells all block.
    void Layout(std::vector<std::pair<uint16_t, uint16_t>> pieces) {
        layout->working.clear();
        for (auto [kind, code] : pieces) layout->working.push_back({kind, code, 0});
        for (int32_t r = 0; r <= TKesh_Fight::HighestCell; ++r)
            for (int32_t c = 0; c <= TKesh_Fight::HighestCell; ++c) fight->Deploy(r, c)->moveCost = Blocked;
    }
    // The engine's footprints of the first n buildings.
    void Footprints(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(i)];
            b.anchorRow = static_cast<uint16_t>(20 + 4 * i);
            b.anchorColumn = 40;
            b.rowCount = 3;
            b.columnCount = 2;
        }
    }
    // Whether every cell of building i's footprint is open (true) or every one blocks (false); mixed
    // footprints fail.
    bool FootprintOpen(int32_t i) {
        int open = 0;
        for (int32_t r = 18 + 4 * i; r <= 20 + 4 * i; ++r)
            for (int32_t c = 39; c <= 40; ++c) open += fight->Deploy(r, c)->moveCost == Open;
        EXPECT_TRUE(open == 0 || open == 6) << "building " << i << ": " << open << " of 6 cells open";
        // The cells around it stay as they were.
        EXPECT_EQ(fight->Deploy(17 + 4 * i, 40)->moveCost, Blocked);
        EXPECT_EQ(fight->Deploy(20 + 4 * i, 38)->moveCost, Blocked);
        return open == 6;
    }
    std::string List(uint8_t camp, std::vector<std::pair<int32_t, int>> hits) {
        std::string b(1, static_cast<char>(camp));
        for (auto [id, h] : hits) b += SgRecord(id, {h});
        return b;
    }
    std::string Hits(std::vector<std::pair<int32_t, int>> hits) {
        std::string b;
        for (auto [id, h] : hits) b += SgRecord(id, {h});
        return b;
    }
};

TEST_F(SiegeMessages, ListBuildsEveryBuildingFromTheLayoutAndTheFirstHitsSetDamageStages) {
    // 45024 is a key building with damage pictures; the list's hits set its stage without counting it.
    struct Case {
        int hits;
        uint8_t layoutState, state;
        bool open;
    };
    const Case cases[] = {{12, 4, 0, false}, {13, 3, 0, false}, {26, 0, 0, false}, {0, 2, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        Layout({{45024, 7}, {45024, 8}});
        fight->keyBuildingsLeft = 2;
        fight->rangeRefresh = 0;
        BattleHandleMessage(240, List(2, {{SiegeIdOf(0, 7), c.hits}}));
        ASSERT_EQ(fight->siegeBuildingCount, 2);
        const SiegeBuilding& b = fight->siegeBuildings[0];
        EXPECT_EQ(b.present, 1);
        EXPECT_EQ(b.kind, 45024);
        EXPECT_EQ(b.code, 7);
        EXPECT_EQ(b.buildingId, 200'000'007);
        EXPECT_EQ(b.ownerCamp, 2);
        EXPECT_EQ(b.hits, c.hits);
        EXPECT_EQ(b.state, c.state);
        EXPECT_EQ(layout->working[0].state, c.layoutState);
        EXPECT_EQ(fight->keyBuildingsLeft, 2);
        // Building 1 got no hits: 35, as the list starts them.
        EXPECT_EQ(fight->siegeBuildings[1].buildingId, 200'100'008);
        EXPECT_EQ(fight->siegeBuildings[1].hits, 35);
        EXPECT_EQ(fight->rangeRefresh, 1);
        Footprints(2);
        if (c.open) {
            // The engine's footprint arrives with the set-up; the fall opens it when the list repeats.
            BattleHandleMessage(240, List(2, {{SiegeIdOf(0, 7), 0}}));
            EXPECT_TRUE(FootprintOpen(0));
        } else {
            EXPECT_FALSE(FootprintOpen(0));
        }
        EXPECT_FALSE(FootprintOpen(1));
    }
}

TEST_F(SiegeMessages, ListSkipsForeignIdsStopsAtASlotOutsideTheTableAndDropsTheOldList) {
    Layout({{45001, 1}, {45001, 2}, {45001, 3}});
    BattleHandleMessage(240, List(1, {}));
    Layout({{45001, 1}, {45001, 2}});
    // Slot 1 under another code, then slot 0, then slot 1,600 (beyond 1,500): the message ends there.
    const std::string body = List(1, {{SiegeIdOf(1, 9), 5}, {SiegeIdOf(0, 1), 6}, {SiegeIdOf(1600, 1), 7}, {SiegeIdOf(1, 2), 8}});
    BattleHandleMessage(240, body);
    EXPECT_EQ(fight->siegeBuildings[0].hits, 6);
    EXPECT_EQ(fight->siegeBuildings[1].hits, 35);
    EXPECT_EQ(fight->rangeRefresh, 1);
    // The shorter list leaves no building of the longer one behind.
    EXPECT_EQ(fight->siegeBuildingCount, 2);
    EXPECT_EQ(fight->siegeBuildings[2].present, 0);
    // A negative id names no slot either.
    BattleHandleMessage(240, List(1, {{-100'000, 1}, {SiegeIdOf(1, 2), 9}}));
    EXPECT_EQ(fight->siegeBuildings[1].hits, 35);
}

TEST_F(SiegeMessages, SiegeSlotBeforeTheListBindsTheBuildingUnit) {
    Human& other = fight->units[0];
    other.inUse = 1;
    other.kind = 44008;  // no building unit
    Human& tower = fight->units[1];
    tower.inUse = 1;
    tower.kind = 44010;
    fight->usedUnits = 2;
    fight->mergeNeeded = 1;
    BattleHandleMessage(241, bytes::Of({7, 0}));
    EXPECT_EQ(fight->siegeSlot, 7);
    EXPECT_EQ(fight->mergeNeeded, 0);

    Layout({{45001, 1}, {44010, 3}});
    BattleHandleMessage(240, List(1, {}));
    const int32_t id = 200'000'000 + 7 * 100'000 + 3;
    EXPECT_EQ(fight->siegeBuildings[1].buildingId, id);
    EXPECT_EQ(fight->siegeUnitKind, 44010);
    EXPECT_EQ(tower.ownerId, id);
    EXPECT_EQ(tower.ownerIndex, 7);
    EXPECT_EQ(other.ownerId, 0);

    // A 41391..41399 building takes the first unit whatever its kind.
    Layout({{41391, 4}});
    BattleHandleMessage(240, List(1, {}));
    EXPECT_EQ(other.ownerId, 200'000'000 + 7 * 100'000 + 4);
    EXPECT_EQ(fight->siegeUnitKind, 44008);
}

TEST_F(SiegeMessages, HitsDestroyAndCountKeyBuildingsButNeverBelowZeroAndCapturePointsStand) {
    Layout({{45024, 1}, {45006, 2}, {46005, 3}, {45001, 4}});
    BattleHandleMessage(240, List(1, {}));
    Footprints(4);
    fight->keyBuildingsLeft = 1;
    fight->siegeBuildings[2].captureStep = 9;
    fight->siegeBuildings[3].present = 0;  // not standing: its hits are not applied
    fight->rangeRefresh = 0;
    BattleHandleMessage(242, Hits({{SiegeIdOf(0, 1), 0}, {SiegeIdOf(1, 2), 0}, {SiegeIdOf(2, 3), 0}, {SiegeIdOf(3, 4), 0}}));
    EXPECT_EQ(fight->keyBuildingsLeft, 0);
    for (int32_t i : {0, 1}) {
        EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(i)].state, 2) << i;
        EXPECT_EQ(layout->working[static_cast<size_t>(i)].state, 2) << i;
        EXPECT_TRUE(FootprintOpen(i));
    }
    const SiegeBuilding& capture = fight->siegeBuildings[2];
    EXPECT_EQ(capture.hits, 0);
    EXPECT_EQ(capture.state, 0);
    EXPECT_EQ(capture.activity, 2);
    EXPECT_EQ(capture.captureStep, 0);
    EXPECT_FALSE(FootprintOpen(2));
    EXPECT_EQ(fight->siegeBuildings[3].hits, 35);
    EXPECT_FALSE(FootprintOpen(3));
    EXPECT_EQ(fight->rangeRefresh, 1);

    // Hits that leave it standing do not count it, and a slot beyond the table ends the message.
    BattleHandleMessage(242, Hits({{SiegeIdOf(0, 1), 20}, {SiegeIdOf(1501, 1), 0}, {SiegeIdOf(1, 2), 5}}));
    EXPECT_EQ(fight->siegeBuildings[0].hits, 20);
    EXPECT_EQ(layout->working[0].state, 3);
    EXPECT_EQ(fight->siegeBuildings[1].hits, 0);
}

TEST_F(SiegeMessages, ActivitySetsTheTargetOfAStandingSlotWhateverTheCode) {
    Layout({{45025, 1}});
    BattleHandleMessage(240, List(1, {}));
    BattleHandleMessage(243, SgRecord(SiegeIdOf(0, 99), {1, 30, 31}));
    const SiegeBuilding& b = fight->siegeBuildings[0];
    EXPECT_EQ(b.activity, 1);
    EXPECT_EQ(b.targetRow, 30);
    EXPECT_EQ(b.targetColumn, 31);
    // A short message changes nothing; an empty slot or one beyond the table neither.
    BattleHandleMessage(243, SgRecord(SiegeIdOf(0, 1), {0, 5}));
    BattleHandleMessage(243, SgRecord(SiegeIdOf(1, 1), {3, 5, 6}));
    BattleHandleMessage(243, SgRecord(SiegeIdOf(1999, 1), {3, 5, 6}));
    EXPECT_EQ(b.activity, 1);
    EXPECT_EQ(b.targetRow, 30);
    EXPECT_EQ(fight->siegeBuildings[1].activity, 0);
}

TEST_F(SiegeMessages, AnOwnSiegeLoadsItsStoredLayoutAndItsDamageGoesBackIntoIt) {
    layout->stored.resize(7);
    layout->stored[6] = {{45023, 5, 0}};
    fight->setup.battleNumber = 9603;
    BattleHandleMessage(240, List(1, {{SiegeIdOf(0, 5), 10}}));
    ASSERT_EQ(fight->siegeBuildingCount, 1);
    EXPECT_EQ(fight->siegeBuildings[0].kind, 45023);
    EXPECT_EQ(layout->current, 6);
    EXPECT_EQ(layout->stored[6][0].state, 4);
    EXPECT_EQ(layout->working[0].state, 4);
    // A siege whose layout was never stored has no buildings.
    fight->setup.battleNumber = 9712;
    BattleHandleMessage(240, List(1, {}));
    EXPECT_EQ(fight->siegeBuildingCount, 0);
    EXPECT_EQ(fight->siegeBuildings[0].present, 0);
}

struct SiegeObjects : SiegeMessages {
    Made<Tzor_NpcData> npcs;
    // Object i of class `classCode`, 2 rows by 3 columns ending at (50, 60 + 5i), its NPC record's
    // maximum life 9.
    void Object(size_t i, int32_t classCode) {
        BattleStructure& o = fight->structures[i];
        o.inUse = 1;
        o.classCode = classCode;
        o.id = SiegeIdOf(static_cast<int64_t>(i), 50021);
        o.npcRecord = 3;
        o.row = 50;
        o.column = 60 + 5 * static_cast<int32_t>(i);
        o.rowsCovered = 2;
        o.columnsCovered = 3;
    }
    void SetUp() override {
        npcs->base.assign(NpcTableRows, std::string());
        std::string r(NpcRecordSize, '\0');
        r[37] = 9;
        npcs->base[3] = r;
        Layout({});
    }
    bool ObjectOpen(size_t i) {
        int open = 0;
        for (int32_t r = 49; r <= 50; ++r)
            for (int32_t c = 58 + 5 * static_cast<int32_t>(i); c <= 60 + 5 * static_cast<int32_t>(i); ++c)
                open += fight->Deploy(r, c)->moveCost == Open;
        EXPECT_TRUE(open == 0 || open == 6) << "object " << i << ": " << open << " of 6 cells open";
        return open == 6;
    }
};

TEST_F(SiegeObjects, SetMarksLifelessObjectsDestroyedWithoutOpeningTheirCells) {
    Object(0, 201);
    fight->rangeRefresh = 0;
    BattleHandleMessage(250, SgRecord(SiegeIdOf(0, 1), {4, 0}) + SgRecord(SiegeIdOf(3, 1), {5, 7}));
    EXPECT_EQ(fight->structures[0].state, 2);
    EXPECT_EQ(fight->structures[0].look, 4);
    EXPECT_FALSE(ObjectOpen(0));
    // The slot is set whatever the id's code.
    EXPECT_EQ(fight->structures[3].inUse, 1);
    EXPECT_EQ(fight->structures[3].durability, 7);
    EXPECT_EQ(fight->structures[3].state, 0);
    EXPECT_EQ(fight->rangeRefresh, 1);
    // Slot 256 is beyond the table: the message ends there, what came before stands.
    fight->rangeRefresh = 0;
    BattleHandleMessage(250, SgRecord(SiegeIdOf(4, 1), {1, 3}) + SgRecord(SiegeIdOf(256, 1), {1, 3}));
    EXPECT_EQ(fight->structures[4].durability, 3);
    EXPECT_EQ(fight->rangeRefresh, 1);
}

TEST_F(SiegeObjects, DamageMarksHalfLifeDamagedAndAFallOpensCellsExceptKeyAndGateObjects) {
    Object(0, 201);
    Object(1, 201);
    Object(2, 107);
    Object(3, 105);
    Object(4, 201);
    BattleHandleMessage(251, SgRecord(fight->structures[0].id, {4}) + SgRecord(fight->structures[1].id, {5}) +
                                 SgRecord(SiegeIdOf(4, 7), {0}));
    EXPECT_EQ(fight->structures[0].state, 1);
    EXPECT_EQ(fight->structures[0].durability, 4);
    EXPECT_EQ(fight->structures[1].state, 0);
    EXPECT_EQ(fight->structures[1].durability, 5);
    EXPECT_EQ(fight->structures[4].state, 0);  // another id in its slot

    BattleHandleMessage(251, SgRecord(fight->structures[0].id, {0}) + SgRecord(fight->structures[2].id, {0}) +
                                 SgRecord(fight->structures[3].id, {0}));
    for (size_t i : {0, 2, 3}) EXPECT_EQ(fight->structures[i].state, 2) << i;
    EXPECT_TRUE(ObjectOpen(0));
    EXPECT_TRUE(fight->structure107Destroyed);
    EXPECT_FALSE(ObjectOpen(2));
    EXPECT_FALSE(ObjectOpen(3));
    EXPECT_FALSE(ObjectOpen(1));
}

TEST_F(SiegeMessages, HostFlagResetsEveryUnitAndInZoneBattlesEveryBuildingsActivity) {
    struct Case {
        uint8_t mode;
        int32_t battle;
        int flag;
        bool zone;
    };
    const Case cases[] = {{3, 9602, 0, false}, {5, 0, 1, true}, {15, 0, 0, true}, {12, 9602, 1, true}, {12, 9604, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " battle " << c.battle);
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.battle;
        fight->siegeBuildingCount = 2;
        fight->siegeBuildings[0].activity = fight->siegeBuildings[1].activity = 1;
        fight->usedUnits = 2;
        for (Human& u : fight->units) u = Human{};
        for (size_t j : {0, 1}) {
            Human& u = fight->units[j];
            u.inUse = j == 0;
            u.targetIndex = 4;
            u.targetTable = 3;
            u.actionKind = 8;
            u.actionByte = 2;
        }
        fight->units[2] = fight->units[0];  // beyond the used length
        BattleHandleMessage(235, bytes::Of({c.flag}));
        EXPECT_EQ(fight->computingClient, c.flag == 1);
        EXPECT_EQ(fight->siegeBuildings[1].activity, c.zone ? 0 : 1);
        const Human& u = fight->units[0];
        EXPECT_EQ(u.targetIndex, -1);
        EXPECT_EQ(u.targetTable + u.actionKind + u.actionByte, 0);
        EXPECT_EQ(fight->units[1].targetIndex, 4);
        EXPECT_EQ(fight->units[2].targetIndex, 4);
    }
    // An empty message is no flag: nothing changes.
    fight->computingClient = true;
    BattleHandleMessage(235, "");
    EXPECT_TRUE(fight->computingClient);
}

}  // namespace
