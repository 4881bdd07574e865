// The positioned (220) and camp (221) rosters as they fill the fighters and units tables.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/cell_grid.h"
#include "battle/deployment.h"
#include "battle/field_codec.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_step.h"
#include "battle/pace_sources.h"
#include "devserver/practice_battle.h"
#include "devserver/wire_server.h"
#include "battle/handlers/battle_messages.h"
#include "battle/handlers/battle_rosters.h"
#include "handlers/routing.h"
#include "hud/zor_controlform.h"
#include "net/zor_comm.h"
#include "player/npc_data.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t RstOwnId = 500, RstOtherId = 600, RstAbsentId = 700;

int32_t RstUnitId(int32_t slot, int32_t kind) { return 100000000 + slot * 100000 + kind; }

// One record of the positioned roster; the long form carries a 16-bit mask and the maximum-life pair.
struct RstPositioned {
    int32_t id = 0;
    uint8_t camp = 1, row = 3, column = 4, facing = 2;
    int32_t life = 100;
    int16_t label = 0;
    uint16_t mask = 0;
    uint8_t aboard = 0;
    int32_t owner = 0;
    uint8_t maxFlag = 0;
    int32_t maxLife = 0;
};

// The bodies as the intake hands them on: without the type byte.
std::string RstRoster(const std::vector<RstPositioned>& records, bool longForm) {
    std::string s;
    bytes::PutU16(s, static_cast<uint16_t>(records.size()));
    for (const RstPositioned& r : records) {
        bytes::PutI32(s, r.id);
        s += bytes::Of({r.camp, r.row, r.column, r.facing});
        bytes::PutI32(s, r.life);
        bytes::PutU16(s, static_cast<uint16_t>(r.label));
        if (longForm) bytes::PutU16(s, r.mask);
        else bytes::PutU8(s, static_cast<uint8_t>(r.mask));
        bytes::PutU8(s, r.aboard);
        bytes::PutI32(s, r.owner);
        if (longForm) {
            bytes::PutU8(s, r.maxFlag);
            bytes::PutI32(s, r.maxLife);
        }
    }
    return s;
}

struct RstCampRecord {
    int32_t id = 0, life = 50;
    int16_t label = 0;
    uint8_t mask = 0;
};

std::string RstCampRoster(uint8_t camp, const std::vector<RstCampRecord>& records) {
    std::string s = bytes::Of({static_cast<int>(records.size()), camp});
    for (const RstCampRecord& r : records) {
        bytes::PutI32(s, r.id);
        bytes::PutI32(s, r.life);
        bytes::PutU16(s, static_cast<uint16_t>(r.label));
        bytes::PutU8(s, r.mask);
    }
    return s;
}

struct RstBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        make<TKesh>();
        auto& players = make<Tzor_PlayerManager>();
        auto& men = make<Tzor_ManManager>();
        men.ownId = RstOwnId;
        for (auto [id, name, figure] : {std::tuple{RstOwnId, "me", 7}, std::tuple{RstOtherId, "other", 9}}) {
            Tzor_Player* p = players.GetPlayer(players.AddPlayer(id));
            p->name = name;
            p->figure = static_cast<uint8_t>(figure);
            men.AddMan(id);
        }
        // A player the directory knows but the scene does not show.
        players.GetPlayer(players.AddPlayer(RstAbsentId))->name = "gone";
        // The NPC data file knows the units' kinds; scene object 12 names a labelled unit.
        std::vector<fixtures::NpcSpec> wolves;
        for (uint16_t kind : {77, 1000, 4321}) wolves.push_back({.number = kind, .name = "wolf", .maxLife = 300});
        auto& npcs = make<Tzor_NpcData>();
        ASSERT_TRUE(npcs.ReadNpcFile(fixtures::NpcFileBytes(wolves, 0x33, false), 1, 0x33));
        auto& objects = make<TVosk_objArray>(TVosk_objArray::NoArchives{});
        objects.ClearAll();
        objects.At(12).npcNumber = 1;
        objects.At(12).name = "object12";
        TheBattlePaceSources() = BattlePaceSources{};
    }
    void TearDown() override {
        TheBattlePaceSources() = BattlePaceSources{};
        destroy<TVosk_objArray>();
        destroy<Tzor_NpcData>();
        destroy<Tzor_ManManager>();
        destroy<Tzor_PlayerManager>();
        destroy<TKesh>();
        destroy<TKesh_Fight>();
    }
    Human& F(size_t i) { return fight->fighters[i]; }
    Human& U(size_t i) { return fight->units[i]; }
};

TEST_F(RstBench, ShortFormPutsTheOwnPlayerInSlotZeroOthersInFreeSlotsAndUnitsInTheirIdSlot) {
    F(1).inUse = 1;  // slot 1 taken before: the other player goes to slot 2
    BattleReadRoster(RstRoster({{.id = RstUnitId(7, 4321), .camp = 2, .row = 9, .column = 9, .life = 80},
                             {.id = RstOwnId, .camp = 1, .row = 5, .column = 6, .mask = 0xFF},
                             {.id = RstOtherId, .camp = 3, .row = 7, .column = 8, .life = 90, .mask = 0x10}},
                            false));
    EXPECT_EQ(F(0).id, RstOwnId);
    EXPECT_EQ(F(0).name, "me");
    EXPECT_EQ(F(0).figure, 7);
    EXPECT_EQ(F(0).row, 5);
    for (size_t t = 1; t <= 27; ++t) EXPECT_EQ(F(0).statusSlots[t], 0) << "own status " << t;
    EXPECT_EQ(fight->Cell(5, 6).totalOccupancy + fight->Occupancy(5, 6)[1], 0) << "the own record leaves no footprint";
    EXPECT_GT(fight->Occupancy(7, 8)[3], 0) << "the other player stands on its cell";

    EXPECT_EQ(F(2).id, RstOtherId);
    EXPECT_EQ(F(2).listIndex, 2);
    EXPECT_EQ(F(2).figure, 9);
    EXPECT_EQ(F(2).life, 90);
    EXPECT_GE(F(2).maxLife, 90);
    for (uint32_t t = 1; t <= 20; ++t) EXPECT_EQ(F(2).statusSlots[t], BattleIsStatusSet(t, 0x10) ? 1 : 0) << t;
    EXPECT_EQ(F(2).statusSlots[27], 0) << "statuses 21..27 follow the scene character";

    EXPECT_EQ(U(7).kind, 4321);
    EXPECT_EQ(U(7).name, "wolf");
    EXPECT_EQ(U(7).maxLife, 300);
    EXPECT_EQ(U(7).camp, 2);
    EXPECT_EQ(fight->highestCamp, 3);
    EXPECT_TRUE(the<TKesh>().battleInfoReady);
    EXPECT_EQ(fight->usedFighters, 3);
    EXPECT_EQ(fight->usedUnits, 8);
}

// A player the scene does not show takes the looks and name of scene character 0 (here the own one)
// and arrives down.
TEST_F(RstBench, AbsentPlayersShowSceneCharacterZeroWithNoLife) {
    const Tzor_Man& first = *the<Tzor_ManManager>().GetMan(0);
    BattleReadRoster(RstRoster({{.id = RstAbsentId, .life = 70}, {.id = 801, .life = 70}}, false));
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(F(i).name, "me");
        EXPECT_EQ(std::tuple(F(i).figure, F(i).face, F(i).sceneIndex), std::tuple(first.GetFigure(), first.GetFace(), 0));
        EXPECT_EQ(F(i).life, 0);
        EXPECT_EQ(F(i).defeated, 1);
    }
}

TEST_F(RstBench, LongFormAppliesTheMaximumLifeOnlyWhenFlagged) {
    BattleReadRoster(RstRoster({{.id = RstOtherId, .life = 90, .mask = 0x4000, .maxFlag = 1, .maxLife = 5000},
                             {.id = RstOtherId, .life = 90, .maxFlag = 0, .maxLife = 5000},
                             {.id = RstOwnId, .life = 90, .maxFlag = 1, .maxLife = 5000}},
                            true));
    EXPECT_EQ(F(1).maxLife, 5000);
    EXPECT_EQ(F(2).id, RstOtherId) << "a player already present takes a second slot";
    EXPECT_EQ(F(2).maxLife, 100) << "unflagged: the directory's battle value, 100 before the server gives one";
    EXPECT_NE(F(0).maxLife, 5000) << "not for the own record";
}

TEST_F(RstBench, ModeElevenGivesTheHeroLifeWhateverTheRecordSays) {
    fight->battleKind = 11;
    struct Case {
        const char* what;
        int32_t hero, life, maxLife;
    };
    const Case cases[] = {
        {"hero 30", 30, 20000, 20000},
        {"hero 34", 34, 50000, 50000},
        {"a number past the heroes keeps the record's life and the directory's battle value", 37, 7, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 1; i < 3; ++i) fight->fighters[i] = Human{};
        TheBattlePaceSources().mode11Heroes[4] = {RstOtherId, c.hero};
        BattleHandleMessage(220, RstRoster({{.id = RstOtherId, .life = 7}, {.id = RstAbsentId + 1, .life = 8}}, false));
        EXPECT_EQ(F(1).heroIndex, static_cast<uint8_t>(c.hero));
        EXPECT_EQ(F(1).life, c.life);
        EXPECT_EQ(F(1).maxLife, c.maxLife);
        EXPECT_EQ(F(1).innerPower, 1000);
        EXPECT_EQ(F(2).id, RstAbsentId + 1) << "the message goes on past the record";
    }
}

// The scene controller's class list is one list: the roster's class and life and the pace message's move
// range come from the same entry.
TEST_F(RstBench, ModeThirteenTakesClassFromTheListThePaceReadsToo) {
    fight->battleKind = 13;
    TheBattlePaceSources().mode13Classes[6] = {RstOtherId, 10, 7};
    BattleHandleMessage(220, RstRoster({{.id = RstOtherId, .life = 7}}, false));
    std::string pace;
    bytes::PutU16(pace, 1);
    bytes::PutI32(pace, RstOtherId);
    pace += bytes::Of({9, 2});
    BattleHandleMessage(213, pace);
    EXPECT_EQ(F(1).heroIndex, 10);
    EXPECT_EQ(F(1).classExtra, 7);
    EXPECT_EQ(F(1).maxLife, Mode13Hero(10)->life);
    EXPECT_EQ(F(1).moveRange, 6) << "class 10's range from the class table";
}

TEST_F(RstBench, RidableUnitIsBoardedOnlyWhenAnotherPlayerOwnsIt) {
    BattleReadRoster(RstRoster({{.id = RstOwnId},
                             {.id = RstUnitId(1, 38179), .owner = RstOwnId},
                             {.id = RstUnitId(2, 38179), .owner = RstOtherId}},
                            false));
    EXPECT_EQ(U(1).carried, 0);
    EXPECT_EQ(U(2).carried, 1);
    EXPECT_EQ(U(1).ownerIndex, 0);
}

TEST_F(RstBench, CampRosterReusesThePlayersSlotUnlessAFreeOneComesFirst) {
    F(1).inUse = 1;
    F(1).id = RstOtherId;
    F(3).inUse = 1;
    F(3).id = 999;
    BattleReadCampRoster(RstCampRoster(4, {{.id = RstOtherId, .life = 60, .mask = 1},
                                        {.id = 999, .life = 60},
                                        {.id = RstUnitId(3, 77), .life = 40, .label = 12}}));
    EXPECT_EQ(F(1).life, 60);
    EXPECT_EQ(F(1).camp, 4);
    for (uint32_t t = 1; t <= 20; ++t) EXPECT_EQ(F(1).statusSlots[t], BattleIsStatusSet(t, 1) ? 1 : 0) << t;
    EXPECT_EQ(F(2).id, 999) << "the free slot 2 comes before the player's slot 3";
    EXPECT_EQ(U(3).name, "object12");
    EXPECT_EQ(U(3).life, 40);
    EXPECT_EQ(fight->highestCamp, 4);
}

// Each bad record ends the message: the record before it stays, the after-roster steps do not run.
TEST_F(RstBench, ABadFieldEndsTheMessageKeepingEarlierRecords) {
    struct Case {
        const char* what;
        uint8_t type;
        std::string body;
        bool firstKept;
    };
    const RstPositioned good{.id = RstOtherId};
    std::string shortRecord = RstRoster({good, good}, false);
    shortRecord.resize(shortRecord.size() - 2);  // records of 19 bytes, too short for the owner id
    const std::vector<Case> cases = {
        {"unit slot 253", 220, RstRoster({good, {.id = RstUnitId(253, 10)}}, false), true},
        {"count 0", 220, bytes::Of({0, 0}) + std::string(20, '\0'), false},
        {"row 251", 220, RstRoster({good, {.id = RstOtherId, .row = 251}}, false), true},
        {"column 255", 220, RstRoster({good, {.id = RstUnitId(4, 10), .column = 255}}, false), true},
        {"record too short", 220, shortRecord, false},
        {"camp roster count 0", 221, bytes::Of({0, 1}) + std::string(11, '\0'), false},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_NO_THROW(
            try {
                if (c.type == 221) BattleReadCampRoster(c.body);
                else BattleReadRoster(c.body);
                ADD_FAILURE() << c.what << ": not ended";
            } catch (const RangeError&) {})
            << c.what;
        EXPECT_EQ(F(1).inUse, c.firstKept ? 1 : 0) << c.what;
        EXPECT_FALSE(the<TKesh>().battleInfoReady) << c.what;
        TearDown();
    }
}

TEST_F(RstBench, EveryMaskBitSetsOnlyStatusesOneToTwentySeven) {
    BattleReadRoster(RstRoster({{.id = RstOtherId, .mask = 0xFFFF}}, true));
    int set = 0;
    for (size_t t = 1; t <= 27; ++t) set += F(1).statusSlots[t];
    EXPECT_GT(set, 0);
    EXPECT_EQ(F(1).statusSlots[0], 0);
}

TEST_F(RstBench, ModeFourteenKeepsTheFirstSavedPlaceName) {
    fight->battleKind = 14;
    fight->setup.battleNumber = 645500;
    Made<Tzor_ControlForm> panel;
    panel->mapCaption = "town";
    BattleReadRoster(RstRoster({{.id = RstOtherId}}, false));
    BattleReadRoster(RstRoster({{.id = RstOtherId}}, false));
    EXPECT_EQ(fight->savedPlaceName, "town");
    EXPECT_NE(panel->mapCaption, "town");
}

// The practice server's roster through the client's own receive path and router: the transport takes the
// type byte off before the roster reader sees the body, so a reader that counted it would read every
// field one byte off and put no one on the cells sent.
TEST_F(RstBench, ARosterOverTheWireLandsTheOwnFighterAndTheUnitOnTheirCells) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView{*commute}.firstReplyMode = false;
    const std::vector<std::string> opening = PracticeBattleStart(PracticeBattleKind::Computed, RstOwnId, 103);
    ASSERT_EQ(static_cast<uint8_t>(opening[2][0]), 220);
    commute->TakeReceived(WireServerCodec().Encode(opening[2]));
    ASSERT_EQ(commute->DrainReceiveQueue(DispatchGuarded), 1u);

    EXPECT_EQ(F(0).id, RstOwnId);
    EXPECT_EQ(F(0).camp, 1);
    EXPECT_EQ(std::pair(F(0).row, F(0).column), std::pair(uint8_t{6}, uint8_t{4}));
    EXPECT_EQ(F(0).facing, 6);
    EXPECT_EQ(F(0).life, 100);
    const Human& wolf = U(0);
    EXPECT_EQ(wolf.inUse, 1);
    EXPECT_EQ(wolf.kind, 1000);
    EXPECT_EQ(wolf.camp, 2);
    EXPECT_EQ(std::pair(wolf.row, wolf.column), std::pair(uint8_t{6}, uint8_t{9}));
    EXPECT_EQ(wolf.life, 60);
    EXPECT_GT(fight->Occupancy(6, 9)[2], 0) << "the unit stands on its cell";
    EXPECT_EQ(fight->usedFighters, 1);
    EXPECT_EQ(fight->usedUnits, 1);

    // The engine takes the arrived records as in the battle: the unit is found by its kind, and it
    // chooses the own fighter of the other camp as its target.
    fight->MergeUnitTables();
    EXPECT_EQ(fight->FindUnitByKind(1000), 1);
    int32_t distance = 0;
    EXPECT_EQ(BattleChooseUnitTarget(*fight, 0, distance, BattleCandidates(*fight)), 0);
}

}  // namespace

namespace {

// The server sends its roster with the battle start, before the set-up has laid out the cells: the cells
// laid out, each record stands on its own cell's point (less the picture's foot offset), not on the point
// of a cell that had none yet; a fighter that is not on the grid (aboard 2) keeps its position.
TEST_F(RstBench, CellsLaidOutAfterTheRosterPutItsRecordsOnTheirCells) {
    BattleReadRoster(RstRoster({{.id = RstOwnId, .camp = 1, .row = 5, .column = 6, .life = 100},
                                {.id = RstOtherId, .camp = 2, .row = 7, .column = 8, .life = 90},
                                {.id = RstUnitId(3, 4321), .camp = 2, .row = 9, .column = 4, .life = 80}},
                               false));
    F(5).inUse = 1;
    F(5).carried = 2;
    F(5).screenX = F(5).screenY = 0;
    fight->fieldWidth = 1000;
    fight->fieldHeight = 700;
    fight->LayOutCells();
    const auto expectOnCell = [&](const Human& h, const char* who) {
        const BattleCell& cell = fight->Cell(h.row, h.column);
        EXPECT_EQ(std::pair(h.screenX, h.screenY), std::pair(cell.screenX - 81, cell.screenY - 91)) << who;
        EXPECT_EQ(std::pair(h.targetX, h.targetY), std::pair(h.screenX, h.screenY)) << who;
    };
    expectOnCell(F(0), "own fighter");
    expectOnCell(F(1), "other fighter");
    expectOnCell(U(3), "unit");
    // Cell (5, 6) of a 1000 x 700 field: 404 + 48 (6 - 5), -350 + 16 (6 + 5).
    EXPECT_EQ(std::pair(F(0).screenX, F(0).screenY), std::pair(404 + 48 - 81, -350 + 176 - 91));
    EXPECT_EQ(std::pair(F(5).screenX, F(5).screenY), std::pair(0, 0));
}

}  // namespace

namespace {

// --- a roster after the view has moved ---
// A field smaller than the screen is shifted at the first frame: a roster that comes after that stands
// its records on their cells' points as drawn (a record's position is kept without the view offset).
TEST_F(RstBench, ARosterAfterTheViewMovedStandsItsRecordsOnTheirCells) {
    fight->fieldWidth = 600;
    fight->fieldHeight = 200;
    fight->LayOutCells();
    fight->viewX = 200;
    fight->viewY = 365;
    for (int32_t r = 0; r <= fight->highestCell; ++r)
        for (int32_t c = 0; c <= fight->highestCell; ++c) {
            BattleCell& cell = fight->Cell(r, c);
            cell.screenX = cell.baseX + fight->viewX;
            cell.screenY = cell.baseY + fight->viewY;
        }
    BattleReadRoster(RstRoster({{.id = RstOwnId, .camp = 1, .row = 1, .column = 1, .life = 100},
                                {.id = RstUnitId(3, 4321), .camp = 2, .row = 6, .column = 6, .life = 80}},
                               false));
    for (const Human* h : {&F(0), &U(3)}) {
        const BattleCell& cell = fight->Cell(h->row, h->column);
        // Drawn at the position plus the foot offset plus the view: the cell's point on the screen.
        EXPECT_EQ(std::pair(h->screenX + 81 + fight->viewX, h->screenY + 91 + fight->viewY),
                  std::pair(cell.screenX, cell.screenY))
            << h->id;
        EXPECT_EQ(std::pair(h->targetX, h->targetY), std::pair(h->screenX, h->screenY)) << h->id;
    }
}

}  // namespace
