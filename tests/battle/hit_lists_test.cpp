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

namespace hit_lists_bench {

constexpr uint32_t Seed = 0x13572468;
constexpr int32_t OwnId = 4711, Offset = 5, Enemy = 100000777;

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

struct HitListBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{3'000'000u};
    Made<Tzor_Role> role;
    Made<TKesh> screen;
    Made<TKesh_Fight> fight;
    platform::ManualClock clock{9'000'000};
    BattleMasks masks;
    std::vector<HitListZone> zones;

    void SetUp() override {
        commute->Rekey(Seed);
        TheCommandMessageState() = {};
        role->SetOwnId(OwnId);
        HitListHooks& h = TheHitListHooks();
        h.zoneCount = [this] { return static_cast<int32_t>(zones.size()); };
        h.zone = [this](int32_t z, HitListZone& out) {
            if (z >= static_cast<int32_t>(zones.size())) return false;
            out = zones[static_cast<size_t>(z)];
            return true;
        };
        fight->battleKind = 1;
        fight->highestCell = 20;
        fight->randomOffset = Offset;
        Human& own = fight->fighters[0];
        own = Human{};
        own.inUse = 1;
        own.id = own.kind = OwnId;
        own.camp = 1;
        own.row = 3;
        own.column = 4;
        own.actionState = 2;
        own.actionTargetRow = 5;
        own.actionTargetColumn = 6;
        fight->Cell(5, 6).targetMark = 1;
        masks = MakeBattleMasks(OwnId, Offset);
    }
    void TearDown() override {
        TheBattleSendHooks() = BattleSendHooks{};
        TheCommandExecHooks() = CommandExecHooks{};
        TheHitListHooks() = HitListHooks{};
        TheCommandMessageState() = {};
    }
    // The merged table: the own fighter's copy first, then the candidates.
    void Merge(const std::vector<Human>& candidates) {
        fight->merged.assign(1, fight->fighters[0]);
        fight->merged.insert(fight->merged.end(), candidates.begin(), candidates.end());
    }
    static Human Candidate(int32_t id = Enemy, uint8_t camp = 2, uint8_t row = 5, uint8_t column = 6) {
        Human c;
        c.inUse = 1;
        c.id = id;
        c.kind = id > 100000000 ? 1000 : id;
        c.camp = camp;
        c.row = row;
        c.column = column;
        return c;
    }
    std::vector<std::string> Queued() const { return view.Outgoing(); }
    std::string Send(uint8_t selector, uint8_t byte = 0, int32_t value = 0) {
        const size_t before = Queued().size();
        BattleSendCommand(selector, byte, value);
        const std::vector<std::string> after = Queued();
        EXPECT_LE(after.size(), before + 1);
        return after.size() > before ? after.back() : std::string();
    }
    bool ServerTakes(const std::string& m) const {
        PracticeBattleReader reader;
        reader.checkSeed = Seed;
        reader.masks = masks;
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
             c.column = 7;
             f.Cell(5, 7).targetMark = 1;
         },
         none},
        {"a footprint in the target range, its cell unmarked",
         [](Human& c, TKesh_Fight&) {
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
             c.kind = 38179;
             c.ownerId = 555;
         },
         {555}},
        {"mode 5: a tiger tally's other side in the own camp",
         [](Human& c, TKesh_Fight& f) {
             f.battleKind = 5;
             f.fighters[0].tigerTally = 1;
             c.camp = 1;
             c.sideValue = 2;
         },
         enemy},
        {"mode 5: a tiger tally's own side in another camp",
         [](Human& c, TKesh_Fight& f) {
             f.battleKind = 5;
             c.tigerTally = 1;
             c.camp = 2;
         },
         none},
        {"mode 11: the candidate in the safe zone",
         [](Human&, TKesh_Fight& f) {
             f.battleKind = 11;
             TheCommandExecHooks().inSafeZone = [](int32_t row) { return row == 5; };
         },
         none},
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
        TearDown();
        SetUp();
        Human c = Candidate();
        k.change(c, *fight);
        Merge({c});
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
    u.attackReach = 3;
    Human near = Candidate(101, 1, 10, 13), far = Candidate(102, 1, 10, 14), building = Candidate(100000103, 1, 11, 10);
    building.kind = 44010;
    Human mate = Candidate(100000104, 2, 10, 11);
    Merge({near, far, building, mate});
    EXPECT_EQ(BattleActionTargets(*fight, 1, 3), std::vector<int32_t>{101});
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
    EXPECT_EQ(BattleActionTargets(*fight, 0, 0), std::vector<int32_t>{OwnId});
    EXPECT_EQ(own.hiddenWeapon.value16, 0);
    own.hiddenWeapon.value16 = 28055;
    own.row = 3;
    Merge({Candidate(201, 1), Candidate(202, 1)});
    fight->merged[0].row = 3;
    EXPECT_EQ(BattleActionTargets(*fight, 0, 0), std::vector<int32_t>{202});
}

TEST_F(HitListBench, TheActionListHasItsBytesAndWaitsForTheAction) {
    Merge({Candidate(Enemy), Candidate(100000778)});
    const std::string m = Send(216);
    const auto id = [&](int32_t v) { return Le32(masks.Id(static_cast<uint32_t>(v))); };
    // acting id, count, ids (all masked), sequence, check byte
    const std::string head = B(216) + id(OwnId) + B(2 ^ masks.count) + id(Enemy) + id(100000778);
    ASSERT_EQ(m.size(), head.size() + 5);
    EXPECT_EQ(bytes::Hex(m.substr(0, head.size())), bytes::Hex(head));
    EXPECT_EQ(bytes::GetU32(m, head.size()), sender->sequence);
    EXPECT_EQ(uint8_t(m.back()), Tzor_MsgSender::CheckByte(m.substr(0, m.size() - 1)));
    EXPECT_TRUE(ServerTakes(m));
    // An own list that hits no one still goes out.
    fight->fighters[0].actionState = 0;
    const std::string empty = Send(223);
    EXPECT_EQ(empty.size(), 11u);
    EXPECT_TRUE(ServerTakes(empty));
    // 216 waits three quarters of the action's time less 0.3 s after the last command.
    fight->fighters[0].actionState = 2;
    fight->notedActionDuration = 2000;
    TheCommandMessageState().lastAttemptMs = platform::MonotonicMs();
    clock.Advance(1274);
    EXPECT_TRUE(Send(216).empty());
    clock.Advance(1);
    EXPECT_FALSE(Send(216).empty());
    // Modes 15 and 19 have no action lists.
    fight->battleKind = 19;
    EXPECT_TRUE(Send(223).empty());
}

TEST_F(HitListBench, ZonesAndObjects) {
    HitListZone tower;
    tower.present = 1;
    tower.kind = 46005;
    tower.id = 9001;
    tower.type = 3;
    tower.camp = 1;
    tower.row = 5;
    tower.column = 6;
    zones = {tower};
    TheHitListHooks().zoneAreaTest = [](int32_t, int32_t row, int32_t) { return row == 5; };
    Merge({Candidate(Enemy, 1), Candidate(100000778, 2)});
    const std::string hit = Send(241, 3, 0);
    EXPECT_EQ(hit.substr(0, 5), B(241) + Le32(9001));
    EXPECT_EQ(hit.substr(10), Le32(100000778));  // the first of another camp in the area
    EXPECT_TRUE(ServerTakes(hit));
    zones[0].type = 6;
    EXPECT_TRUE(Send(241, 3, 0).empty());  // a zone of type 6 hits no one
    EXPECT_THROW(BattleSendCommand(241, 3, 1501), RangeError);

    // 242: the buildings first, each new one before the others; zones of 46001..46999 are left out.
    auto zone = [](int32_t id, uint16_t kind) {
        HitListZone z;
        z.present = z.flag = 1;
        z.active = 1;
        z.camp = 2;
        z.id = id;
        z.kind = kind;
        return z;
    };
    zones = {zone(1, 1000), zone(2, 44005), zone(3, 46010), zone(4, 41391), zone(5, 1000)};
    zones[4].state = 2;
    const std::string touched = Send(242);
    EXPECT_EQ(touched.substr(10), Le32(4) + Le32(2) + Le32(1));
    EXPECT_TRUE(ServerTakes(touched));

    // 243 in mode 13 is the type byte alone; otherwise the zone's report.
    fight->battleKind = 13;
    EXPECT_EQ(Send(243, 3, 0), B(243));
    fight->battleKind = 1;
    zones[0].type = 4;
    zones[0].row = 7;
    zones[0].column = 8;
    EXPECT_EQ(Send(243, 3, 0), B(243) + Le32(1) + B(4) + B(7) + B(8));

    // 246: at most six objects of the structures table, those in the shown area of the own action.
    for (int32_t i = 0; i <= 7; ++i) {
        BattleStructure& o = fight->structures[static_cast<size_t>(i)];
        o.inUse = o.inArea = 1;
        o.camp = 2;
        o.id = 700 + i;
    }
    fight->structures[0].inArea = 0;  // outside the area
    fight->structureCount = 8;
    const std::string six = Send(246);
    ASSERT_EQ(six.size(), 10u + 6 * 4);
    EXPECT_EQ(bytes::GetI32(six, 30), 706);
    EXPECT_TRUE(ServerTakes(six));
    fight->fighters[0].actionState = 0;
    EXPECT_TRUE(Send(246).empty());
}

}  // namespace hit_lists_bench
