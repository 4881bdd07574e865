// The hall's wolf battle, computed on this client, through the real wiring against the practice server:
// what the client tells the server reaches the server's own reader byte for byte, with the check bytes
// of the link and the battle's masks, and nothing it sends is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hall_road.h"

#include "base/bytes.h"
#include "base/settings.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "battle/unit_step.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_events.h"
#include "battle/handlers/battle_messages.h"
#include "net/battle_mask.h"
#include "net/zor_comm.h"
#include "player/npc_data.h"
#include "support/mrg_writer.h"
#include "support/table_writer.h"
#include "support/wsg_writer.h"
#include "world/zor_manmanager.h"

namespace road_battle_send {

// Steps of the battle that other parts of the engine take; each flag turns on the expectation that
// waits for them (until then the test drives the step that exists, or sends the message itself).
// The unit step's destination choice (ChooseUnitDestination) reports each walk (212).
constexpr bool UnitStepReportsWalks = true;
// Command execution's escape (ExecuteCommand with command 10) sends the flee request (249).
constexpr bool EscapeCommandSends = true;

constexpr int32_t FieldSide = 21;  // cells 0..20
constexpr int32_t OwnLine = 3, WolfLine = 17, FirstColumn = 4, LastColumn = 7;
constexpr uint32_t BattleSeed = 20260315;
constexpr uint16_t WolfNpc = 1000;
// The wolf's move range, as the server's pace list gives it.
constexpr uint8_t WolfMoveRange = 4;

// The wolf battle's field: camp 1 on row 3, camp 2 on row 17. A field with so few exits has every camp
// cell of its lines for an exit.
fixtures::WsgSceneSpec WolfField() {
    fixtures::WsgSceneSpec field = fixtures::PracticeHallSpec();
    fixtures::WsgAreaSpec area;
    area.farX = 220;
    area.farY = 220;
    area.size = FieldSide;
    area.cells.assign(FieldSide * FieldSide * 4, 0);
    auto cell = [](int32_t row, int32_t column) { return static_cast<size_t>(column * FieldSide + row) * 4; };
    // Open ground between the lines, so the wolf can walk toward the own fighter.
    for (int32_t r = OwnLine + 1; r < WolfLine; ++r)
        for (int32_t c = FirstColumn; c <= LastColumn; ++c) area.cells[cell(r, c)] = 1;
    for (int32_t c = FirstColumn; c <= LastColumn; ++c)
        for (auto [row, camp] : {std::pair{OwnLine, 1}, std::pair{WolfLine, 2}}) {
            area.cells[cell(row, c)] = 1;
            area.cells[cell(row, c) + 1] = static_cast<uint8_t>(camp);
        }
    field.areas.push_back(area);
    return field;
}

struct RoadBattleSend : HallRoad {
    std::vector<std::string> battleLines;  // the server's log lines of battle messages

    std::vector<fixtures::MrgEntry> Scenes() override {
        return {{"0103", fixtures::BuildWsgScene(fixtures::PracticeHallSpec())},
                {"0010", fixtures::BuildWsgScene(WolfField())}};
    }
    void SetUp() override {
        HallRoad::SetUp();
        // The NPC table, loaded as the client loads it at start, with the wolf's record: the battle set-up
        // computes the wolf's behaviour profile from it.
        const uint32_t key = TheSharedKeys().npcTableKey;
        dir.Write("Dat/Npc3.Dat", fixtures::NpcFileBytes({{WolfNpc, "wolf"}}, key, false));
        dir.Write("Dat/Npc4.Dat", fixtures::NpcFileBytes({}, key, true));
        if (find<Tzor_NpcData>()) destroy<Tzor_NpcData>();
        Tzor_NpcData& npcs = make<Tzor_NpcData>();
        npcs.LoadNpcData(0, dir.path(), dir.path(), key);
        npcs.BuildIndex();
        server.log = [this](const std::string& line) {
            if (line.find(" battle 2") != std::string::npos) battleLines.push_back(line);
        };
        BattleScreen().battleSeed = BattleSeed;
    }
    void TearDown() override {
        if (find<Tzor_NpcData>()) destroy<Tzor_NpcData>();
        server.log = nullptr;
        BattleScreen().battleSeed.reset();
        HallRoad::TearDown();
    }
    size_t Lines(uint8_t type, const std::string& with = {}) const {
        const std::string head = " battle " + std::to_string(type) + " taken:";
        return static_cast<size_t>(std::count_if(battleLines.begin(), battleLines.end(), [&](const std::string& l) {
            return l.find(head) != std::string::npos && l.find(with) != std::string::npos;
        }));
    }
    // The line of the first message of that type, with the bytes the server read.
    std::string Bytes(uint8_t type) const {
        const std::string head = " battle " + std::to_string(type) + " taken:";
        for (const std::string& l : battleLines)
            if (l.find(head) != std::string::npos) return l.substr(l.rfind('[') + 1, l.size() - l.rfind('[') - 2);
        return {};
    }
};

std::string U8(int v) { return std::string(1, static_cast<char>(v)); }
std::string Le(uint32_t v, int width) {
    std::string s;
    for (int i = 0; i < width; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

TEST_F(RoadBattleSend, AComputedBattleTellsTheServerItsFieldUnitsRestsWalksAndEscape) {
    ASSERT_TRUE(EnterHall());
    Tzor_Commute& link = the<Tzor_Commute>();
    EXPECT_FALSE(Stage().SendsUnpaced());
    // The wolf's battle in the form this client computes (the wolf's own catch is played by the server).
    ASSERT_EQ(server.StartPracticeBattle(PracticeBattleKind::Computed), 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 1; }, 50));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    // Nothing the practice server sends in a computed battle marks the own fighter arrived (a target for
    // the wolf); the test stands in.
    fight->fighters[0].present = 1;
    EXPECT_TRUE(fight->computingClient);  // the fight against the wolf was this client's own
    EXPECT_TRUE(Stage().SendsUnpaced());      // a battle's messages are not held back by the pacing
    ASSERT_TRUE(RunUntil([&] { return fight->setUpDone; }, 5));

    // The own start cell, then the opening: the exits, the field's size, the units and the opening byte.
    ASSERT_TRUE(RunUntil([&] { return Lines(219) == 1; }, 5));
    std::vector<int> types;
    for (const std::string& l : battleLines) types.push_back(std::stoi(l.substr(l.find(" battle ") + 8, 3)));
    EXPECT_EQ(types, (std::vector<int>{227, 217, 210, 218, 219}));
    // The own place in the server's roster, drawn when the roster came, picks the start cell along the line.
    const int32_t ownColumn = FirstColumn + fight->fighters[0].listIndex % (LastColumn - FirstColumn + 1);
    EXPECT_EQ(Lines(227, "id " + std::to_string(the<Tzor_ManManager>().ownId) + " row " + std::to_string(OwnLine) +
                             " column " + std::to_string(ownColumn)),
              1u);
    const uint32_t c = link.CheckValues().Seed();
    auto check = [c](const std::string& before) { return U8(PracticeCheckByte(before, c)); };
    const uint16_t entry = the<TKesh>().battleNumber;
    const int32_t ownId = the<Tzor_ManManager>().ownId;
    EXPECT_EQ(entry, ownId & 0xFFFF);

    std::string exits = U8(217) + Le(entry, 2);
    exits += check(exits);
    for (int32_t x = FirstColumn; x <= LastColumn; ++x) exits += U8(OwnLine) + U8(x) + U8(WolfLine) + U8(x);
    EXPECT_EQ(Bytes(217), bytes::Hex(exits));
    EXPECT_EQ(Bytes(210), bytes::Hex(U8(210) + Le(entry, 4) + U8(FieldSide)));
    EXPECT_EQ(Bytes(219), bytes::Hex(U8(219) + U8(fight->openingByte)));
    // One unit, the wolf, with its cell masked by the battle's masks and its tag.
    const Human& wolf = fight->units[0];
    const BattleMasks masks = MakeBattleMasks(ownId, fight->randomOffset);
    std::string units = U8(218) + Le(0, 4) + U8(1);
    units += check(units);
    units += Le(static_cast<uint32_t>(wolf.id), 4) + U8(wolf.camp) + U8(masks.Cell(wolf.destinationRow)) +
             U8(masks.Cell(wolf.destinationColumn)) + U8(masks.Tag(wolf.id)) + Le(0, 2);
    uint32_t sum = 0;
    for (size_t i = 5; i < units.size(); ++i) sum += static_cast<uint8_t>(units[i]);
    units.replace(1, 4, Le(sum, 4));
    EXPECT_EQ(Bytes(218), bytes::Hex(units));
    // The server unmasks the wolf's cell with its own copy of the masks.
    EXPECT_EQ(Lines(218, " row " + std::to_string(wolf.destinationRow) + " column " +
                             std::to_string(wolf.destinationColumn)),
              1u);

    // The wolf, badly hurt, rests; this client computes it and reports the rest (222, action 9), and
    // its walks (212) once the unit step reports them.
    Human& w = fight->units[0];
    w.maxLife = 60;
    w.life = 1;
    // A unit of behaviour class 3 weighs resting whenever it takes its turn (the other classes on one turn
    // in six): the rest does not hang on the battle's draws.
    const uint8_t behaviourClass = w.behaviourClass;
    w.behaviourClass = 3;
    fight->computingClient = true;
    const std::string wolfId = "id " + std::to_string(w.id) + " action 9";
    ASSERT_TRUE(RunUntil(
        [&] {
            w.gauge = 35;
            return Lines(222, wolfId) >= 1;
        },
        100));
    w.behaviourClass = behaviourClass;

    // Healed, the wolf goes for the own fighter: this client chooses its cell and reports the walk. Its
    // move range comes with the server's pace list, which the practice server does not send; the test
    // hands the client that list.
    if (UnitStepReportsWalks) {
        // The profile the set-up computed from the wolf's record: it looks out 20 cells and chooses targets.
        EXPECT_EQ(w.behaviour[beh::SightRange], 20);
        EXPECT_EQ(w.behaviour[beh::Aggressive], 1);
        w.life = w.maxLife;
        BattleHandleMessage(213, Le(1, 2) + Le(static_cast<uint32_t>(w.id), 4) + U8(10) + U8(WolfMoveRange));
        EXPECT_EQ(w.moveRange, WolfMoveRange);
        ASSERT_TRUE(RunUntil(
            [&] {
                w.gauge = 35;
                return Lines(212, "unit " + std::to_string(w.id)) >= 1;
            },
            60));
    }

    // The own fighter escapes from its start cell, an exit, on its turn.
    Human& own = fight->fighters[0];
    own.present = 1;
    if (EscapeCommandSends) {
        fight->selectedCommand = 10;
        fight->ExecuteCommand(true);
    } else {
        BattleSendCommand(249);
    }
    ASSERT_TRUE(RunUntil([&] { return Lines(249) == 1; }, 5));
    EXPECT_EQ(own.present, 0);

    // Nothing the client sent was refused by the server's reader.
    for (const std::string& l : battleLines) EXPECT_EQ(l.find("refused"), std::string::npos) << l;
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr; }, PracticeBattleMs / 20 + 50));
    EXPECT_FALSE(Stage().SendsUnpaced());
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// The server's reader refuses what does not hold: a wrong length, check byte or mask, a unit id below
// the units' range, a cell off the field, a type the client never sends.
TEST(PracticeBattleReader, RefusesWhatDoesNotHold) {
    PracticeBattleReader r;
    r.checkSeed = 77;
    r.masks = MakeBattleMasks(4711, 0);
    r.cells = 21;
    auto withCheck = [&r](std::string m) { return m + U8(PracticeCheckByte(m, r.checkSeed)); };
    const std::string unit = Le(101001000, 4);
    const std::string move = withCheck(U8(212) + unit + U8(r.masks.Cell(6)) + U8(r.masks.Cell(9))) + Le(5, 4);
    struct Case {
        const char* what;
        std::string message;
        bool ok;
    };
    std::string badCheck = move;
    badCheck[7] = static_cast<char>(badCheck[7] + 1);
    const std::string offField = withCheck(U8(212) + unit + U8(r.masks.Cell(21)) + U8(r.masks.Cell(9))) + Le(5, 4);
    const std::string player = withCheck(U8(212) + Le(4711, 4) + U8(r.masks.Cell(6)) + U8(r.masks.Cell(9))) + Le(5, 4);
    const std::string hits = withCheck(U8(216) + Le(r.masks.Id(4711u), 4) + U8(r.masks.Count(1)) +
                                       Le(r.masks.Id(101001000u), 4) + Le(9, 4));
    const std::string miscounted = withCheck(U8(216) + Le(r.masks.Id(4711u), 4) + U8(r.masks.Count(2)) +
                                             Le(r.masks.Id(101001000u), 4) + Le(9, 4));
    const Case cases[] = {
        {"a unit move", move, true},
        {"with its arc", move + U8(1), true},
        {"with arc kind 3", move + U8(3), false},
        {"a wrong check byte", badCheck, false},
        {"a cell off the field", offField, false},
        {"a player's id as a unit", player, false},
        {"cut short", move.substr(0, 11), false},
        {"a hit list", hits, true},
        {"a miscounted hit list", miscounted, false},
        {"an outcome of 3", withCheck(U8(229) + U8(r.masks.Result(3)) + Le(8, 4)), true},
        {"an outcome of 9", withCheck(U8(229) + U8(r.masks.Result(9)) + Le(8, 4)), false},
        {"a flee request", U8(249), true},
        {"a flee request with a tail", U8(249) + U8(0), false},
        {"244 is never sent", U8(244), false},
        {"nor 213", U8(213) + U8(0), false},
        {"an empty unit list", withCheck(U8(218) + Le(0, 4) + U8(0)), false},  // its sum is not 0
    };
    for (const Case& k : cases) {
        const PracticeBattleRead read = ReadBattleMessage(k.message, r);
        EXPECT_EQ(read.ok, k.ok) << k.what << ": " << read.line;
    }
    EXPECT_NE(ReadBattleMessage(move, r).line.find("row 6 column 9"), std::string::npos);
    EXPECT_FALSE(ReadBattleMessage({}, r).ok);
}

}  // namespace road_battle_send
