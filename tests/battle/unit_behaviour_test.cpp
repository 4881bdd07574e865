// Unit behaviour profiles: computed from the NPC record, kind, orders and the battle's mode and map; the
// reserved tail of a slot is kept; slots and records outside their tables are refused.
#include <gtest/gtest.h>
#include "player/zor_role.h"

#include <array>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "player/npc_data.h"

namespace {

// An NPC record with the fields the profile reads.
struct UbtNpc {
    // Kept at 32 bits because the profile compares it unsigned, which the 0xFFFFFFFF case relies
    // on.
    uint32_t reach = 0;           // byte 73
    uint16_t attribute = 0;       // each of the fifteen at 93
    uint16_t levels[3] = {};      // the first three arts' levels
    // Builds a zeroed record of full size and writes just the fields above, so everything else in
    // it reads as 0.
    std::string Bytes() const {
        std::string r(NpcRecordSize, '\0');
        const auto put16 = [&r](size_t at, uint16_t v) {
            // Low byte first: a reach of 10000 (0x2710) puts 0x10 at byte 73 and 0x27 at byte 74.
            r[at] = static_cast<char>(v & 0xFF);
            r[at + 1] = static_cast<char>(v >> 8);
        };
        // The 32-bit reach is written as two halves, the low one first, and fills bytes 73 to 76.
        put16(73, static_cast<uint16_t>(reach & 0xFFFF));
        put16(75, static_cast<uint16_t>(reach >> 16));
        for (size_t i = 0; i < 15; ++i) put16(93 + 2 * i, attribute);
        // The levels lie four bytes apart, at 125, 129 and 133; the two bytes after each stay 0.
        for (size_t i = 0; i < 3; ++i) put16(125 + 4 * i, levels[i]);
        return r;
    }
};

using UbtBytes = std::array<int, 13>;

struct UnitBehaviourBench : ::testing::Test {
    Made<Tzor_NpcData> npcs;
    TKesh_Fight* fight = nullptr;
    void SetUp() override { fight = &make<TKesh_Fight>(); }
    void TearDown() override {
        destroy<TKesh_Fight>();
        destroy<TKesh>();
    }
    // Unit 3 of the kind and class on record 7; returns its computed bytes 0..12.
    UbtBytes Compute(uint8_t mode, int32_t map, int32_t kind, uint8_t cls, const UbtNpc& npc, uint8_t leftOwner = 0) {
        // Record 7 is replaced on each call, so the unit's npcRecord below has to name the same
        // row.
        npcs->base[7] = npc.Bytes();
        fight->battleKind = mode;
        fight->setup.map = map;
        Human& u = fight->units[3];
        // The unit starts afresh because the computation may rewrite its class or move range, and
        // a leftover would leak into the next case. The profile slot is not reset, which the
        // reserved tail test depends on.
        u = Human{};
        u.kind = kind;
        u.behaviourClass = cls;
        u.npcRecord = 7;
        u.leftOwner = leftOwner;
        EXPECT_TRUE(BattleSetUnitBehaviour(*fight, 3));
        // The bytes are widened to int, so a failed comparison prints numbers rather than
        // characters.
        UbtBytes out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = fight->behaviourProfiles[3][i];
        return out;
    }
};

TEST_F(UnitBehaviourBench, ProfilesByModeMapKindClassAndRecord) {
    struct Case {
        const char* what;
        uint8_t mode;
        int32_t map, kind;
        uint8_t cls;
        UbtNpc npc;
        UbtBytes want;
        // A separate mark is needed because 0 is a real result: kind 58140 goes in with class 3
        // and comes out with class 0.
        int classAfter = -1;  // -1: unchanged
    };
    // These records sit on the thresholds. Strong averages exactly 30 and 130 and gets 5 in the
    // third byte; weaker has higher levels but an attribute average of 29 and stays at 1. Master's
    // levels sum to 541, which divided by 3 truncates to 180 and still gives 8.
    const UbtNpc plain{}, reaching{10000, 0, {}}, strong{0, 30, {130, 130, 130}}, weaker{0, 29, {200, 200, 200}},
        master{0, 40, {180, 180, 181}};
    const Case cases[] = {
        {"no rule, short reach", 1, 0, 1234, 0, plain, {20, 1, 1, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}},
        {"no rule, long reach (unsigned)", 1, 0, 1234, 0, reaching, {20, 1, 2, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}},
        {"reach 0xFFFFFFFF compares unsigned", 1, 0, 1234, 0, UbtNpc{0xFFFFFFFFu, 0, {}}, {20, 1, 2, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}},
        {"averages 30 and 130", 1, 0, 1234, 0, strong, {20, 1, 5, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}},
        {"attribute average 29", 1, 0, 1234, 0, weaker, {20, 1, 1, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}},
        {"level average 180", 1, 0, 1234, 0, master, {20, 1, 8, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}},
        {"mode 13 hired band", 13, 0, 58066, 0, plain, {35, 1, 5, 0, 0, 0, 0, 0, 1, 0, 30, 0, 100}, 1},
        {"mode 13 post", 13, 0, 57017, 2, plain, {30, 1, 2, 0, 1, 1, 0, 0, 1, 0, 30, 0, 100}},
        {"mode 14 kind 58120 forced to class 8", 14, 0, 58120, 2, plain, {20, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100}, 8},
        {"mode 14 kind 58140 immobile, class 0", 14, 0, 58140, 3, plain, {20, 1, 8, 0, 1, 0, 0, 0, 1, 0, 20, 0, 100}, 0},
        {"mode 14 map 1713400 escort", 14, 1713400, 60736, 0, plain, {40, 1, 5, 0, 0, 0, 0, 0, 1, 0, 30, 0, 100}},
        {"mode 19 inert", 19, 0, 60880, 0, plain, {1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 100}},
        {"mode 29 widens class 8", 29, 0, 1234, 8, plain, {40, 0, 0, 0, 0, 1, 0, 0, 0, 0, 40, 0, 100}},
        {"44008 is not a siege engine", 1, 0, 44008, 0, plain, {60, 1, 6, 0, 0, 0, 0, 0, 1, 0, 10, 0, 100}},
        {"siege engine", 1, 0, 44005, 0, plain, {20, 1, 17, 0, 1, 0, 0, 0, 1, 0, 20, 0, 100}},
        {"50004 keeps the defaults", 1, 990200, 50004, 0, plain, {20, 1, 1, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}},
        {"50001 on map 990300", 1, 990300, 50001, 0, plain, {22, 1, 20, 0, 0, 0, 0, 0, 1, 0, 22, 0, 100}},
        {"60236 beside its owner", 1, 0, 60236, 0, plain, {30, 1, 1, 0, 0, 1, 0, 0, 1, 0, 20, 0, 100}},
        {"22074 holds its post", 1, 0, 22074, 0, plain, {13, 0, 12, 0, 0, 0, 0, 0, 1, 0, 30, 0, 100}},
        {"class 3 after the kind rule", 1, 0, 38179, 3, plain, {5, 1, 1, 0, 0, 0, 0, 0, 1, 0, 8, 0, 100}},
        {"class 6", 1, 0, 42102, 6, plain, {2, 1, 1, 0, 0, 1, 0, 0, 1, 1, 2, 0, 100}},
        {"class 9 changes nothing", 1, 0, 1234, 9, plain, {20, 1, 1, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compute(c.mode, c.map, c.kind, c.cls, c.npc), c.want) << c.what;
        if (c.classAfter >= 0) {
            // Compute leaves the unit in place, so a class forced during the computation can be
            // read here.
            EXPECT_EQ(fight->units[3].behaviourClass, c.classAfter) << c.what;
        }
    }
    // Once it has left its owner a 60236 gets the defaults.
    EXPECT_EQ(Compute(1, 0, 60236, 0, plain, 1), (UbtBytes{20, 1, 1, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100}));
    // Kinds 39035..39037 also get a move range of 2.
    Compute(1, 0, 39036, 0, plain);
    // The move range is stored on the unit itself, not in the profile.
    EXPECT_EQ(fight->units[3].moveRange, 2);
    EXPECT_EQ(fight->behaviourProfiles[3][beh::Aggressive], 0);
}

TEST_F(UnitBehaviourBench, TheOwnCharacterTakesItsReachFromTheLastCommandArt) {
    // The skill list counts from 1, so with a count of 2 the last art is skills[2], number 1202.
    fight->buttons[3].skillCount = 2;
    fight->buttons[3].skills[1].skill = 1101;
    fight->buttons[3].skills[2].skill = 1202;
    Made<Tzor_Role> role;
    // The two skills differ widely, 1 against 40, so taking the first art instead of the last
    // would show in the reach.
    role->SetSkill(1101, 1, 0);
    role->SetSkill(1202, 40, 0);
    EXPECT_EQ(Compute(1, 0, 38520, 0, UbtNpc{})[beh::AttackRange], 6);  // 33..64 on the skill scale
    fight->buttons[3].skillCount = 17;  // past the list: refused before anything is written
    // A filler value makes a partial write visible: byte 0 must still be 0xEE after the refusal.
    fight->behaviourProfiles[3].fill(0xEE);
    // Called directly because Compute expects success; unit 3 still has the kind and record from
    // the call above.
    EXPECT_FALSE(BattleSetUnitBehaviour(*fight, 3));
    EXPECT_EQ(fight->behaviourProfiles[3][0], 0xEE);
}

TEST_F(UnitBehaviourBench, TheReservedTailSurvivesAndBadIndexesWriteNothing) {
    // Filled before Compute, so the bytes from beh::Computed up to 31 show whether the call
    // touched them.
    fight->behaviourProfiles[3].fill(0x5A);
    Compute(1, 0, 1234, 0, UbtNpc{});
    for (size_t i = beh::Computed; i < 32; ++i) EXPECT_EQ(fight->behaviourProfiles[3][i], 0x5A) << i;
    EXPECT_EQ(fight->units[3].behaviour[0], 0) << "the unit's copy is the caller's to make";

    EXPECT_FALSE(BattleSetUnitBehaviour(*fight, 250));
    EXPECT_FALSE(BattleSetUnitBehaviour(*fight, -1));
    fight->behaviourProfiles[3].fill(0x11);
    // Valid records run from 0 to NpcTableRows - 1, so this is the first row outside. The setter
    // answers with false, whereas BattleNpcRecord throws for the same number.
    fight->units[3].npcRecord = NpcTableRows;
    EXPECT_FALSE(BattleSetUnitBehaviour(*fight, 3));
    EXPECT_EQ(fight->behaviourProfiles[3][0], 0x11);
    // The last record is a record; one missing from the table reads as zeros.
    fight->units[3].npcRecord = NpcTableRows - 1;
    EXPECT_TRUE(BattleSetUnitBehaviour(*fight, 3));
    // The same reach of 1 that the zeroed plain record gives.
    EXPECT_EQ(fight->behaviourProfiles[3][beh::AttackRange], 1);
    EXPECT_THROW(BattleNpcRecord(NpcTableRows), RangeError);
    // A 16-bit read needs two bytes, so starting at the record's last byte would run one past its
    // end; NpcRecordSize - 2 is the last start that fits.
    EXPECT_THROW(BattleNpcU16(BattleNpcRecord(0), NpcRecordSize - 1), RangeError);
}

}  // namespace
