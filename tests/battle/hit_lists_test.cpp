// The hit lists: who an action hits (216, 223), their bytes, and the zone and object lists (241, 242,
// 243, 246).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/command_message.h"
#include "battle/hit_lists.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "net/battle_mask.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/wire_fake_socket.h"
#include "zone_layout.h"

namespace hit_lists_bench {

// SetUp rekeys the link with this value and ServerTakes gives it to the reader as its check seed,
// so the two uses have to stay equal.
constexpr uint32_t Seed = 0x13572468;
// Offset goes both into the fight and into MakeBattleMasks, so the expected ids are masked like
// the sent ones. Enemy lies above 100000000, which makes Candidate give it kind 1000 instead of
// its own id.
constexpr int32_t OwnId = 4711, Offset = 5, Enemy = 100000777;

// Low byte first, so 0x1234 becomes the bytes 34 12. The expected messages are built by hand with
// these helpers, independently of the sending code.
std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

struct HitListBench : ::testing::Test {
    WireFakeLink link;
    // Members are made in the order they are declared and destroyed in reverse. The link has to
    // stand before the commute that takes its factory, and the commute before the view on it.
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{3'000'000u};
    Made<Tzor_Role> role;
    Made<TKesh> screen;
    Made<TKesh_Fight> fight;
    platform::ManualClock clock{9'000'000};
    BattleMasks masks;

    // WhoAnOwnActionHits also calls this by hand before each case, so a field of the fight that a
    // case changes must be set again here. The mark on cell (5, 7) is not, but no later candidate
    // stands there.
    void SetUp() override {
        commute->Rekey(Seed);
        TheCommandMessageState() = {};
        role->SetOwnId(OwnId);
        fight->battleKind = 1;
        fight->highestCell = 20;
        fight->randomOffset = Offset;
        Human& own = fight->fighters[0];
        // Clears what an earlier case left in the entry, such as a defeated flag, a tiger tally or
        // row 90.
        own = Human{};
        own.inUse = 1;
        // The kind equals the id here. A candidate with this kind counts as a copy of the own
        // fighter even when its id is another.
        own.id = own.kind = OwnId;
        own.camp = 1;
        own.row = 3;
        own.column = 4;
        // The tests use state 2 for an attack, 5 for poison, 6 for healing and 0 for not acting.
        own.actionState = 2;
        own.actionTargetRow = 5;
        own.actionTargetColumn = 6;
        // The aimed cell must also be marked as in range, or a candidate without a footprint
        // standing on it is not hit.
        fight->Cell(5, 6).targetMark = 1;
        masks = MakeBattleMasks(OwnId, Offset);
    }
    // The hooks and the message state are shared by the whole program, so they go back to their
    // defaults before another test or case runs.
    void TearDown() override {
        TheBattleSendHooks() = BattleSendHooks{};
        TheCommandExecHooks() = CommandExecHooks{};
        TheCommandMessageState() = {};
    }
    // The merged table: the own fighter's copy first, then the candidates.
    void Merge(const std::vector<Human>& candidates) {
        // The entries are copies taken at this moment. A change to fighters[0] made afterwards
        // does not reach merged[0], so tests alter the fighter first and merge last.
        fight->merged.assign(1, fight->fighters[0]);
        fight->merged.insert(fight->merged.end(), candidates.begin(), candidates.end());
    }
    // The defaults describe someone the own attack hits: in use, of the other camp and on the
    // aimed cell (5, 6). A test then changes just what it is about.
    static Human Candidate(int32_t id = Enemy, uint8_t camp = 2, uint8_t row = 5, uint8_t column = 6) {
        Human c;
        c.inUse = 1;
        c.id = id;
        // 100000777 becomes kind 1000, while a small id such as 101 is its own kind.
        c.kind = id > 100000000 ? 1000 : id;
        c.camp = camp;
        c.row = row;
        c.column = column;
        return c;
    }
    std::vector<std::string> Queued() const { return view.Outgoing(); }
    // Returns the message this command added to the queue, or an empty string if it added none.
    // More than one new message fails the test.
    std::string Send(uint8_t selector, uint8_t byte = 0, int32_t value = 0) {
        const size_t before = Queued().size();
        BattleSendCommand(selector, byte, value);
        const std::vector<std::string> after = Queued();
        EXPECT_LE(after.size(), before + 1);
        // The last entry is taken only when the queue has grown, so an older message is not
        // mistaken for the answer to this command.
        return after.size() > before ? after.back() : std::string();
    }
    // Reads the message back as the practice server would, with the same seed and masks. A refusal
    // fails the test at once and prints the reader's line, besides returning false.
    bool ServerTakes(const std::string& m) const {
        PracticeBattleReader reader;
        reader.checkSeed = Seed;
        reader.masks = masks;
        // The fight's highest cell is 20 and cells count from 0, which makes 21.
        reader.cells = 21;
        const PracticeBattleRead read = ReadBattleMessage(m, reader);
        EXPECT_TRUE(read.ok) << read.line;
        return read.ok;
    }
};

TEST_F(HitListBench, WhoAnOwnActionHits) {
    using Change = std::function<void(Human& c, TKesh_Fight& f)>;
    struct Case {
        const char* what;
        Change change;
        std::vector<int32_t> hit;
    };
    const auto none = std::vector<int32_t>{};
    const auto enemy = std::vector<int32_t>{Enemy};
    // The first case changes nothing and is hit. Most others turn one condition of it around, so a
    // failure points at the rule that its text names.
    const Case cases[] = {
        {"an enemy on the aimed cell", [](Human&, TKesh_Fight&) {}, enemy},
        {"one of the own camp", [](Human& c, TKesh_Fight&) { c.camp = 1; }, none},
        {"a free entry", [](Human& c, TKesh_Fight&) { c.inUse = 0; }, none},
        {"a defeated one", [](Human& c, TKesh_Fight&) { c.defeated = 1; }, none},
        {"an unlabelled one", [](Human& c, TKesh_Fight&) { c.unlabelled = 1; }, none},
        {"a copy of the own fighter", [](Human& c, TKesh_Fight&) { c.kind = OwnId; }, none},
        {"the aimed cell not in range", [](Human&, TKesh_Fight& f) { f.Cell(5, 6).targetMark = 0; }, none},
        {"in range but outside the area",
         [](Human& c, TKesh_Fight& f) {
             // The new cell is marked as well, so the range test passes and the distance from the
             // aimed cell alone spares the candidate.
             c.column = 7;
             f.Cell(5, 7).targetMark = 1;
         },
         none},
        {"a footprint in the target range, its cell unmarked",
         [](Human& c, TKesh_Fight&) {
             // With a footprint the candidate's own inTargetRange flag decides, not the cell mark:
             // (12, 12) is unmarked and far from the aimed cell, yet the candidate is hit.
             c.footprintShape = 3;
             c.row = c.column = 12;
             c.inTargetRange = 1;
         },
         enemy},
        {"a footprint out of the target range, on the aimed cell", [](Human& c, TKesh_Fight&) { c.footprintShape = 3; }, none},
        {"a building unit 44005", [](Human& c, TKesh_Fight&) { c.kind = 44005; }, none},
        {"unit 44010 is hit by the own fighter", [](Human& c, TKesh_Fight&) { c.kind = 44010; }, enemy},
        {"unit 44020", [](Human& c, TKesh_Fight&) { c.kind = 44020; }, none},
        {"unit 41395", [](Human& c, TKesh_Fight&) { c.kind = 41395; }, none},
        {"unit 44001 by an attack", [](Human& c, TKesh_Fight&) { c.kind = 44001; }, enemy},
        {"unit 44001 by poison", [](Human& c, TKesh_Fight& f) {
             c.kind = 44001;
             f.fighters[0].actionState = 5;
         },
         none},
        {"a ridable unit names its owner",
         [](Human& c, TKesh_Fight&) {
             // The list then holds the owner's id 555, not the id of the unit that was hit.
             c.kind = 38179;
             c.ownerId = 555;
         },
         {555}},
        {"mode 5: a tiger tally's other side in the own camp",
         [](Human& c, TKesh_Fight& f) {
             // In this mode a tally makes the side count instead of the camp. Both are in camp 1,
             // but the side values differ, so the candidate is hit.
             f.battleKind = 5;
             f.fighters[0].tigerTally = 1;
             c.camp = 1;
             c.sideValue = 2;
         },
         enemy},
        {"mode 5: a tiger tally's own side in another camp",
         [](Human& c, TKesh_Fight& f) {
             f.battleKind = 5;
             // Here the candidate has the tally and the own fighter has none, which is enough. The
             // side values are equal, so the other camp does not matter.
             c.tigerTally = 1;
             c.camp = 2;
         },
         none},
        {"mode 11: the own fighter in the safe zone (below row 89)",
         [](Human&, TKesh_Fight& f) {
             f.battleKind = 11;
             f.fighters[0].row = 90;
         },
         none},
        {"mode 11: the own fighter on the safe zone's last outer row",
         [](Human&, TKesh_Fight& f) {
             f.battleKind = 11;
             f.fighters[0].row = 89;
         },
         enemy},
        {"mode 26: an ally", [](Human& c, TKesh_Fight& f) {
             f.battleKind = 26;
             c.camp = 1;
         },
         enemy},
        {"mode 26: a ridable unit of the own camp",
         [](Human& c, TKesh_Fight& f) {
             f.battleKind = 26;
             c.camp = 1;
             c.kind = 38179;
         },
         none},
        {"healing: an ally", [](Human& c, TKesh_Fight& f) {
             // Healing turns the camp test around: camp 1, spared by an attack, is now the one
             // reached.
             f.fighters[0].actionState = 6;
             c.camp = 1;
         },
         enemy},
        {"healing: an enemy", [](Human&, TKesh_Fight& f) { f.fighters[0].actionState = 6; }, none},
        {"healing: unit 44001", [](Human& c, TKesh_Fight& f) {
             f.fighters[0].actionState = 6;
             c.camp = 1;
             c.kind = 44001;
         },
         none},
        {"the own fighter not acting", [](Human&, TKesh_Fight& f) { f.fighters[0].actionState = 0; }, none},
        {"the own fighter defeated", [](Human&, TKesh_Fight& f) { f.fighters[0].defeated = 1; }, none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The fixture is rebuilt by hand, since gtest runs SetUp and TearDown once for the whole
        // table and not for each case.
        TearDown();
        SetUp();
        Human c = Candidate();
        k.change(c, *fight);
        // Must follow the change, because both the candidate and the own fighter are copied into
        // the table here.
        Merge({c});
        // The first number picks the table, 0 for fighters and 1 for units, and the second is the
        // index in it.
        EXPECT_EQ(BattleActionTargets(*fight, 0, 0), k.hit);
    }
}

TEST_F(HitListBench, AUnitsAttackReachesByDistanceAndSparesMoreBuildings) {
    Human& u = fight->units[3];
    u.inUse = 1;
    u.id = 100000333;
    u.kind = 1000;
    u.camp = 2;
    u.row = u.column = 10;
    u.actionState = 2;
    // From (10, 10), column 13 is 3 cells away and is reached, while column 14 is 4 away and is
    // not.
    u.attackReach = 3;
    Human near = Candidate(101, 1, 10, 13), far = Candidate(102, 1, 10, 14), building = Candidate(100000103, 1, 11, 10);
    // It stands one cell away and in the other camp, so only its kind spares it. The own fighter
    // does hit 44010.
    building.kind = 44010;
    Human mate = Candidate(100000104, 2, 10, 11);
    Merge({near, far, building, mate});
    EXPECT_EQ(BattleActionTargets(*fight, 1, 3), std::vector<int32_t>{101});
    // An index outside the units table throws instead of giving an empty list.
    EXPECT_THROW(BattleActionTargets(*fight, 1, 250), RangeError);
    // A unit's hit list that hits no one is not sent.
    u.attackReach = 0;
    EXPECT_TRUE(Send(216, 1, 3).empty());
}

TEST_F(HitListBench, TheHiddenWeapon28055KeepsTheLastOneAndStopsAtTheOwnFighter) {
    Human& own = fight->fighters[0];
    own.actionState = 6;
    own.hiddenWeapon.value16 = 28055;
    own.row = 5;
    own.column = 6;  // the own fighter stands in the healing area
    Merge({Candidate(201, 1), Candidate(202, 1)});
    // The own fighter comes first in the merged table and stands in the area, so the search ends
    // with it and the two allies behind it are not listed.
    EXPECT_EQ(BattleActionTargets(*fight, 0, 0), std::vector<int32_t>{OwnId});
    // Working out the targets uses the weapon up, which is why it has to be set again before the
    // second call.
    EXPECT_EQ(own.hiddenWeapon.value16, 0);
    own.hiddenWeapon.value16 = 28055;
    own.row = 3;
    Merge({Candidate(201, 1), Candidate(202, 1)});
    fight->merged[0].row = 3;
    // From row 3 the own fighter is outside the area. Both allies qualify, and the later one
    // replaces the earlier instead of joining it.
    EXPECT_EQ(BattleActionTargets(*fight, 0, 0), std::vector<int32_t>{202});
}

TEST_F(HitListBench, TheActionListHasItsBytesAndWaitsForTheAction) {
    Merge({Candidate(Enemy), Candidate(100000778)});
    const std::string m = Send(216);
    const auto id = [&](int32_t v) { return Le32(masks.Id(static_cast<uint32_t>(v))); };
    // acting id, count, ids (all masked), sequence, check byte
    const std::string head = B(216) + id(OwnId) + B(2 ^ masks.count) + id(Enemy) + id(100000778);
    // Four bytes of sequence and one check byte follow, 19 in all. The check byte covers
    // everything before itself.
    ASSERT_EQ(m.size(), head.size() + 5);
    EXPECT_EQ(bytes::Hex(m.substr(0, head.size())), bytes::Hex(head));
    EXPECT_EQ(bytes::GetU32(m, head.size()), sender->sequence);
    EXPECT_EQ(uint8_t(m.back()), Tzor_MsgSender::CheckByte(m.substr(0, m.size() - 1)));
    EXPECT_TRUE(ServerTakes(m));
    // An own list that hits no one still goes out.
    fight->fighters[0].actionState = 0;
    const std::string empty = Send(223);
    // 1 type byte, 4 for the acting id, 1 for the count, 4 for the sequence and 1 check byte, with
    // no ids between.
    EXPECT_EQ(empty.size(), 11u);
    EXPECT_TRUE(ServerTakes(empty));
    // 216 waits three quarters of the action's time less 0.3 s after the last command.
    fight->fighters[0].actionState = 2;
    fight->notedActionDuration = 2000;
    TheCommandMessageState().lastAttemptMs = platform::MonotonicMs();
    // The 300 ms come off before the three quarters are taken: (2000 - 300) * 3 / 4 = 1275, so at
    // 1274 ms the list is still held back.
    clock.Advance(1274);
    EXPECT_TRUE(Send(216).empty());
    clock.Advance(1);
    // One millisecond more is enough, so the attempt that was held back did not start the wait
    // anew.
    EXPECT_FALSE(Send(216).empty());
    // Modes 15 and 19 have no action lists.
    fight->battleKind = 19;
    EXPECT_TRUE(Send(223).empty());
}

TEST_F(HitListBench, ZonesAndObjects) {
    // A headquarters battle whose layout holds a trigger piece at (5, 6); the set-up makes its records.
    fight->battleKind = fight->setup.mode = 5;
    fight->setup.battleNumber = 5000;
    fight->computingClient = true;
    for (auto& d : fight->deployment) d.usable = 1;
    zonelayout::Layout pieces;
    const int32_t trap = pieces.Place(46005, 1, 5, 6);
    pieces.Place(1000, 1, 10, 10);
    pieces.Place(44005, 2, 10, 11);
    pieces.Place(46010, 3, 10, 12);
    pieces.Place(41391, 4, 10, 13);
    pieces.Place(1000, 5, 10, 14, 1, 1, 2);  // fallen
    pieces.SetUp();
    auto id = [](int32_t record, int32_t code) { return static_cast<uint32_t>(SiegeIdOf(record, code)); };

    // 241: one of camp 2 steps onto the piece of camp 1, which fires at the first of another camp on its cell.
    Merge({Candidate(Enemy, 1), Candidate(100000778, 2)});
    std::vector<std::string> before = Queued();
    BattleZoneCellArrival(5, 6, 1);
    EXPECT_EQ(Queued().size(), before.size()) << "the piece's own camp sets nothing off";
    BattleZoneCellArrival(5, 6, 2);
    ASSERT_EQ(Queued().size(), before.size() + 1);
    const std::string hit = Queued().back();
    // The piece's id goes out unmasked, unlike the ids of 216. Those it hits start at byte 10.
    EXPECT_EQ(hit.substr(0, 5), B(241) + Le32(id(trap, 1)));
    // The first candidate shares the cell but belongs to the piece's camp, so the search passes
    // over it to the second.
    EXPECT_EQ(hit.substr(10), Le32(100000778));
    EXPECT_TRUE(ServerTakes(hit));
    EXPECT_EQ(fight->siegeBuildings[static_cast<size_t>(trap)].activity, 2);
    // Index 2 is the second candidate, because merged[0] holds the own fighter's copy.
    fight->merged[2].row = 4;  // no one of another camp on the cell: the message names no one
    EXPECT_EQ(Send(241, 3, trap).size(), 10u);
    EXPECT_THROW(BattleSendCommand(241, 3, 1501), RangeError);

    // 242: the pieces the own attack marked, the buildings first, each new one before the others; the
    // trigger pieces and the fallen are left out.
    fight->fighters[0].camp = 2;
    fight->fighters[0].actionState = 0;
    fight->validatingCommand = 2;
    for (int32_t c = 10; c <= 14; ++c) {
        fight->Cell(10, c).targetMark = 1;
        fight->MarkObjectsInAttackRange(10, c);
    }
    fight->fighters[0].actionState = 2;
    Merge({});
    const std::string touched = Send(242);
    // The cells were marked from column 10 to 14, yet the codes come out as 4, 2, 1. Code 3 is the
    // trigger piece 46010 and code 5 the fallen one.
    EXPECT_EQ(touched.substr(10), Le32(id(4, 4)) + Le32(id(2, 2)) + Le32(id(1, 1)));
    EXPECT_TRUE(ServerTakes(touched));

    // 243 in mode 13 is the type byte alone; otherwise the piece's report: its hit byte and aimed cell.
    fight->battleKind = 13;
    EXPECT_EQ(Send(243, 3, trap), B(243));
    fight->battleKind = 5;
    EXPECT_EQ(Send(243, 3, trap), B(243) + Le32(id(trap, 1)) + B(2) + B(0) + B(0));
    fight->fighters[0].camp = 1;
    fight->battleKind = 1;

    // 246: at most six objects of the structures table, those in the shown area of the own action.
    for (int32_t i = 0; i <= 7; ++i) {
        BattleStructure& o = fight->structures[static_cast<size_t>(i)];
        o.inUse = o.inArea = 1;
        o.camp = 2;
        o.id = 700 + i;
    }
    // Seven objects remain in the area, 701 to 707. The limit of six keeps 701 to 706 and drops
    // the last.
    fight->structures[0].inArea = 0;  // outside the area
    fight->structureCount = 8;
    const std::string six = Send(246);
    ASSERT_EQ(six.size(), 10u + 6 * 4);
    // The sixth id begins at 10 + 5 * 4 = 30.
    EXPECT_EQ(bytes::GetI32(six, 30), 706);
    EXPECT_TRUE(ServerTakes(six));
    fight->fighters[0].actionState = 0;
    // Without an action nothing is sent, whereas an own 223 that hits no one still goes out.
    EXPECT_TRUE(Send(246).empty());
}

}  // namespace hit_lists_bench
