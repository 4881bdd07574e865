// The unit tables: used lengths and the unit cap, the merged table and its look-ups, the facing toward a
// point, the remains ring, the sub-choice mask, and the single-record steps of the battle messages.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/cell_grid.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "hud/zor_controlform.h"
#include "net/netcommon.h"
#include "support/captured_notices.h"

namespace {

struct UnitTablesBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    std::vector<std::tuple<int, int, int>> sent;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        TheBattleSendListener() = [this](uint8_t s, uint8_t b, int32_t v) { sent.emplace_back(s, b, v); };
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TKesh>();
        TheBattleScreenHooks() = BattleScreenHooks{};
        TheBattleSendListener() = nullptr;
        TheBattleStateHooks() = BattleStateHooks{};
    }
    Human& Use(Human& h, int32_t id, int32_t kind = 0) {
        h.inUse = h.present = 1;
        h.id = id;
        h.kind = kind;
        return h;
    }
};

TEST_F(UnitTablesBench, UsedLengthsAndTheUnitCap) {
    struct Case {
        uint8_t mode;
        int32_t number;
        std::vector<int> fighters, units;  // slots in use
        int fightersUsed, unitsUsed, cap, sum;
    };
    const Case cases[] = {
        {1, 0, {}, {}, 50, 50, 50, 0},
        {15, 0, {}, {}, 250, 250, 250, 0},
        {28, 0, {}, {}, 250, 250, 250, 0},
        {12, 9603, {}, {}, 250, 250, 250, 0},
        {12, 9604, {}, {}, 50, 50, 50, 0},
        {1, 0, {0, 2}, {4}, 3, 5, 8, 8},       // a gap still counts up to the highest slot
        {1, 0, {249}, {}, 250, 0, 250, 250},
        {1, 0, {249}, {0}, 250, 1, 250, 251},  // the sum above 250 is capped
        {1, 0, {249}, {249}, 250, 250, 250, 500},
    };
    for (const Case& c : cases) {
        fight->fighters = {};
        fight->units = {};
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.number;
        for (int i : c.fighters) fight->fighters[static_cast<size_t>(i)].inUse = 1;
        for (int i : c.units) fight->units[static_cast<size_t>(i)].inUse = 1;
        EXPECT_EQ(fight->UpdateUnitCounts(), c.sum) << int(c.mode);
        EXPECT_EQ((std::tuple<int, int, int>{fight->usedFighters, fight->usedUnits, fight->unitCap}),
                  (std::tuple{c.fightersUsed, c.unitsUsed, c.cap}))
            << int(c.mode) << " " << c.number << " sum " << c.sum;
    }
    // Mode 29 tells the battle screen how many units still live.
    TKesh& screen = make<TKesh>();
    fight->battleKind = 29;
    fight->units = {};
    fight->units[3].inUse = 1;
    fight->units[3].life = 5;
    fight->units[7].inUse = 1;
    fight->units[9].life = 5;  // not in use
    fight->UpdateUnitCounts();
    EXPECT_EQ(screen.mode29Units, 1);
}

TEST_F(UnitTablesBench, MergedTableHoldsTheUsedFightersThenTheUsedUnitsAndTheLookUpsStopAtTheCap) {
    Use(fight->fighters[0], 11, 11).name = "own";
    Use(fight->fighters[1], 12, 12);
    Use(fight->units[0], 100000001, 500).defeated = 1;
    Use(fight->units[1], 100000002, 500).carried = 1;
    Use(fight->units[2], 100000003, 500);
    Use(fight->units[3], 100000004, 600);
    fight->UpdateUnitCounts();
    fight->MergeUnitTables();
    ASSERT_EQ(fight->merged.size(), size_t{TKesh_Fight::MergedCount});
    EXPECT_EQ(fight->merged[0].name, "own");
    std::vector<std::tuple<int, int, int>> got;
    for (size_t i = 0; i < 6; ++i)
        got.emplace_back(fight->merged[i].id, fight->merged[i].sourceTable, fight->merged[i].sourceIndex);
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, int>>{{11, 1, 0},        {12, 1, 1},        {100000001, 2, 0},
                                                           {100000002, 2, 1}, {100000003, 2, 2}, {100000004, 2, 3}}));
    EXPECT_EQ(fight->FindUnitByKind(500), 4);  // the fallen and the carried are passed over
    EXPECT_EQ(fight->FindUnitByKind(600), 5);
    EXPECT_EQ(fight->FindUnitByKind(700), -1);
    EXPECT_EQ(fight->FindById(100000002), 3);
    // Entries past the rebuilt ones stay as they were; the look-ups never read past the cap.
    fight->units[3] = {};
    fight->UpdateUnitCounts();
    fight->MergeUnitTables();
    EXPECT_EQ(fight->merged[5].id, 100000004);
    EXPECT_EQ(fight->FindById(100000004), -1);
    EXPECT_EQ(fight->FindUnitByKind(600), -1);
    // Id 0 is nobody, even when a record in use has it.
    fight->merged[1].id = 0;
    EXPECT_EQ(fight->FindById(0), -1);
    // A cap larger than what was merged stops at the merged table's end.
    fight->unitCap = 250;
    fight->merged.resize(3);
    EXPECT_EQ(fight->FindUnitByKind(600), -1);
}

TEST_F(UnitTablesBench, DirectionToSplitsAtTheRatiosAQuarterAndTwo) {
    struct Case {
        int32_t x, y;
        uint8_t facing;
    };
    const Case cases[] = {
        {100, -100, 7}, {-100, 0, 2}, {0, 100, 4},  {100, -20, 6},  {100, -25, 6}, {100, -26, 7},
        {10, -20, 7},   {10, -21, 0}, {100, 100, 5}, {-100, -100, 1}, {-100, 100, 3}, {0, -1, 0},
        {100, 0, 6},    {-10, 21, 4}, {-100, 25, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(TKesh_Fight::DirectionTo(c.x, c.y, 0, 0, 9), c.facing) << c.x << "," << c.y;
    EXPECT_EQ(TKesh_Fight::DirectionTo(5, 5, 5, 5, 3), 3);
    // Far-apart points do not overflow.
    EXPECT_EQ(TKesh_Fight::DirectionTo(INT32_MAX, 0, INT32_MIN, 0, 9), 6);
}

TEST_F(UnitTablesBench, RemainsRingKeepsTheLast31Falls) {
    Human& f = fight->fighters[4];
    f.defeated = 1;
    f.column = 200;
    f.row = 50;
    f.facing = 7;
    f.footprintValue = 3;
    fight->RecordUnitTrail(1, 4);
    const KeshRemains& first = fight->remains[0];
    EXPECT_EQ((std::tuple<int, int, int, int>{first.column, first.row, first.kind, first.seed}),
              (std::tuple{200, 50, 3, (200 + 50 + 7) % 256}));
    EXPECT_EQ(fight->remainsPosition, 1);
    // Only fallen records of tables 1 and 2 leave remains.
    fight->RecordUnitTrail(2, 4);
    fight->RecordUnitTrail(3, 4);
    fight->RecordUnitTrail(0, 4);
    fight->RecordUnitTrail(1, 250);
    EXPECT_EQ(fight->remainsPosition, 1);
    Human& u = fight->units[9];
    u.defeated = 1;
    for (int i = 0; i < 31; ++i) {
        u.column = static_cast<uint8_t>(i);
        fight->RecordUnitTrail(2, 9);
    }
    EXPECT_EQ(fight->remainsPosition, 1);
    EXPECT_EQ(fight->remains[0].column, 30);  // the 32nd fall overwrote the first
    EXPECT_EQ(fight->remains[30].column, 29);
    fight->remainsPosition = 200;  // a bad position writes at the ring's start
    fight->RecordUnitTrail(2, 9);
    EXPECT_EQ(fight->remainsPosition, 1);
}

TEST_F(UnitTablesBench, ChoiceMaskBits) {
    const std::tuple<int, int, bool> cases[] = {{4, 8, true}, {1, 1, true}, {8, 128, true}, {8, 127, false},
                                                {9, 255, false}, {0, 255, false}, {3, 3, false}};
    for (auto [k, mask, in] : cases)
        EXPECT_EQ(TKesh_Fight::IsChoiceInMask(static_cast<uint8_t>(k), static_cast<uint8_t>(mask)), in) << k << "," << mask;
}

TEST_F(UnitTablesBench, ListedCodeElevenTurnsARecordTowardTheSecondListedId) {
    // Five-byte entries after the type byte: the second id stands in characters 6..9.
    const std::string text = std::string(1, char(230)) + PackDWord(1) + PackDWord(42) + std::string(1, char(11));
    Human& me = Use(fight->fighters[0], 1);
    me.facing = 4;
    Use(fight->fighters[2], 42).screenX = 100;
    fight->usedFighters = 3;
    fight->TurnTowardListed(0, 11, 0, text);
    EXPECT_EQ(me.facing, 6);
    EXPECT_EQ(sent, (std::vector<std::tuple<int, int, int>>{{231, 0, 0}}));
    // Other codes, short texts and bad indexes do nothing.
    sent.clear();
    me.facing = 4;
    fight->TurnTowardListed(0, 12, 0, text);
    fight->TurnTowardListed(0, 11, 0, text.substr(0, 8));
    fight->TurnTowardListed(0, 11, 250, text);
    fight->TurnTowardListed(0, 11, -1, text);
    EXPECT_EQ(me.facing, 4);
    EXPECT_TRUE(sent.empty());
    // Another fighter turns without a report; an id beyond the used length is not found.
    Human& other = Use(fight->fighters[1], 2);
    other.facing = 4;
    other.screenY = 50;
    fight->TurnTowardListed(0, 11, 1, text);
    EXPECT_EQ(other.facing, 7);
    fight->usedFighters = 2;
    other.facing = 4;
    fight->TurnTowardListed(0, 11, 1, text);
    EXPECT_EQ(other.facing, 4);
    EXPECT_TRUE(sent.empty());
    // Units look among the units; the computing client reports.
    Use(fight->units[0], 5).screenY = 100;
    Use(fight->units[1], 42).screenX = -100;
    fight->usedUnits = 2;
    fight->TurnTowardListed(1, 11, 0, text);
    EXPECT_EQ(fight->units[0].facing, 1);
    EXPECT_TRUE(sent.empty());
    fight->computingClient = true;
    fight->TurnTowardListed(1, 11, 0, text);
    // The own fighter's facing report, not the unit's.
    EXPECT_EQ(sent, (std::vector<std::tuple<int, int, int>>{{231, 0, 1}}));
}

TEST_F(UnitTablesBench, AnEscapingHorseRunsToTheNearestExitFirstByRowThenColumn) {
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    fight->highestCell = 60;
    Human& horse = Use(fight->units[3], 100000001, 40120);
    horse.row = 30;
    horse.column = 30;
    horse.fleeRow = horse.fleeColumn = -7;
    const auto exit = [&](int r, int c, uint8_t usable = 1) {
        TKesh_Fight::DeployCell* d = fight->Deploy(r, c);
        d->usable = usable;
        d->exit = 1;
    };
    exit(30, 40);  // 10
    exit(25, 35);  // 10 as well, but an earlier row
    exit(20, 40);  // 20
    exit(30, 32, 0);  // nearer but not usable
    exit(61, 30);     // beyond the battlefield's largest index
    fight->HandleHorseCapture(13, 3);
    EXPECT_EQ((std::tuple{horse.fleeFlag, horse.fledFlag, horse.fleeRow, horse.fleeColumn}),
              (std::tuple<uint8_t, uint8_t, int32_t, int32_t>{1, 0, 25, 35}));
    // Exits 99 or more away do not count: the destination stays.
    fight->deployment.assign(fight->deployment.size(), {});
    fight->highestCell = 250;
    exit(129, 30);
    horse.fledFlag = 1;
    fight->HandleHorseCapture(13, 3);
    EXPECT_EQ((std::tuple{horse.fledFlag, horse.fleeRow, horse.fleeColumn}), (std::tuple<uint8_t, int32_t, int32_t>{0, 25, 35}));
    EXPECT_TRUE(notices.texts.empty());

    fight->HandleHorseCapture(14, 3);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"拥有马的数量己达上限,无法再捕捉"});
    // Not a horse, or no such unit: nothing.
    fight->units[4].kind = 40115;
    fight->HandleHorseCapture(14, 4);
    fight->HandleHorseCapture(14, 250);
    fight->HandleHorseCapture(14, -1);
    EXPECT_EQ(notices.texts.size(), 1u);
}

TEST_F(UnitTablesBench, ThreeEventBattlesShowTheirPlaceNameAndKeepTheOldOne) {
    Made<Tzor_ControlForm> panel;
    panel->mapCaption = "old";
    fight->battleKind = 14;
    fight->setup.battleNumber = 645501;
    fight->ShowEventPlaceName();
    fight->battleKind = 13;
    fight->setup.battleNumber = 819100;
    fight->ShowEventPlaceName();
    EXPECT_EQ(panel->mapCaption, "old");
    EXPECT_TRUE(fight->savedPlaceName.empty());
    fight->battleKind = 14;
    fight->ShowEventPlaceName();
    EXPECT_EQ(panel->mapCaption, "烟雨楼"_gbk);
    EXPECT_EQ(fight->savedPlaceName, "old");
    destroy<TKesh_Fight>();  // the battle's end hands the old name back
    EXPECT_EQ(panel->mapCaption, "old");
}

}  // namespace
