// The rule tables: action durations and the timing table's shape, ultimate-skill costs, the state-flag
// rules per battle kind, ultimate-art scrolls and the skill books and scrolls.
#include <map>
#include <memory>
#include <set>

#include "base/errors.h"
#include "base/gbk.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "martial/quen_kf_unit.h"
#include "martial/ultimate_category.h"
#include "player/bag_fixture.h"
#include "net/msgsender.h"
#include "player/rule_tables.h"
#include "player/attribute_weapon_tables.h"
#include "handlers/routing.h"
#include "base/bytes.h"
#include "support/wire_fake_socket.h"
#include "world/role_scene.h"  // the abort of pending actions
#include "ui/zor_cursor.h"
#include "support/battle_door.h"
#include "world/zor_scene.h"

namespace {

// Common ground for the rule tests. The rules read frame rate, cost reduction and edition marks
// through hooks that SetUp points at the members below, so a test changes a rule's input by
// assigning fps, reduced or marks before the call. No battle exists until Battle() is called,
// which lets tests check the out-of-battle answers first.
struct RuleTables : BagFixture {
    ScopedBattleDoor door;  // the rules ask the battle slice about the battle the tests start
    int32_t fps = 49;
    bool reduced = false;
    std::array<bool, 4> marks{};
    std::unique_ptr<Made<TKesh_Fight>> fight;

    // The base fixture comes up first, then the hook set is replaced by a default one, so nothing
    // left from elsewhere remains before the three hooks are installed.
    void SetUp() override {
        BagFixture::SetUp();
        RuleTableHooks& h = RuleHooks();
        h = RuleTableHooks{};
        h.frameRate = [this] { return fps; };
        h.reducedCost = [this] { return reduced; };
        h.editionMark = [this](int32_t i) { return marks[static_cast<size_t>(i)]; };
    }
    // Takes things down in reverse: the battle goes while the hooks still answer, then the hooks,
    // whose lambdas hold this and must not outlive the fixture, and the base last.
    void TearDown() override {
        fight.reset();
        RuleHooks() = RuleTableHooks{};
        BagFixture::TearDown();
    }
    // Makes a new battle of the given kind and leaves its other fields as constructed. The
    // returned reference dies with the next Battle() call or fight.reset(), so it must not be kept
    // across either.
    TKesh_Fight& Battle(uint8_t kind) {
        fight = std::make_unique<Made<TKesh_Fight>>();
        TKesh_Fight& f = **fight;
        f.battleKind = kind;
        return f;
    }
    // Writes straight into the slot, without the checks for duplicates or free places that
    // learning a scroll makes. Reusing a slot number therefore makes the role forget the art that
    // was there, which several tests rely on.
    void Learn(int32_t slot, uint16_t skill, uint16_t level) {
        role->skills[static_cast<size_t>(slot)].skill = skill;
        role->skills[static_cast<size_t>(slot)].level = level;
    }
    // Sets just the listed codes. Values from earlier calls in the same test stay, so later blocks
    // build on what earlier ones stored.
    void Attrs(std::initializer_list<std::pair<int32_t, int64_t>> values) {
        for (auto [code, v] : values) role->StoreAttr(code, v);
    }
    // Attribute code of a basic-skill entry. Entries lie two codes apart from 100, so Basic(5) is
    // 110 and Basic(11) is 122.
    static int32_t Basic(int32_t entry) { return 100 + 2 * entry; }
};

// An action number is the skill number times 100 plus a step. The expected values fit a frame time
// of 1000 / (fps + 1) in whole milliseconds: 49 gives 20, 50 gives 19 and 0 gives 1000. Factor 0
// leaves just frames times that time, as in 36 × 20 = 720.
TEST_F(RuleTables, ActionDurationFollowsTheTimingTableAndFrameRate) {
    struct Case {
        int32_t action, factor, fps, ms;
    };
    const Case cases[] = {
        {100705, 10, 49, 2088},  // 18 × 66 + 18 × 50
        {100705, 0, 49, 720},    // 36 × 20
        {250901, 10, 49, 300},   // listed fixed-duration skill
        {250901, 0, 0, 300},     //
        {100611, 10, 49, 300},   // no row
        {110807, 10, 49, 0},     // a row of 0 frames is not a missing row
        {100601, 0, 0, 19000},   // before the first measurement a frame lasts 1000 ms
        {100601, 0, 50, 19 * 19},
        {101010, 10, 0, 65500},  // 77 frames of 1000 ms and more: clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        fps = c.fps;
        EXPECT_EQ(GetActionDuration(c.action, c.factor), c.ms);
    }
    // 6553600 / 100 is 65536, one more than a 16-bit skill number can hold, so the call throws
    // instead of wrapping round to skill 0.
    EXPECT_THROW(GetActionDuration(6553600, 0), RangeError);
}

// Self-created arts take their frame count from their layers instead of the timing table. The two
// arts fall on either side of the 25-frame limit: 24 frames at factor 10 cost 30 ms more per
// frame, 30 frames cost none.
TEST_F(RuleTables, SelfCreatedSkillsCountTheirMoves) {
    Made<TQuen_KFManager> kf;
    SelfCreatedArt soft;
    soft.Number = 10002;
    soft.Layers = {80, 80, 10, 0};
    SelfCreatedArt hard = soft;
    hard.Number = 10003;
    hard.Layers = {81, 0, 0, 0};
    kf->OwnSelfCreated = {soft, hard};
    int32_t count = 2;
    // The count comes through a hook that reads the local by reference, so lowering count later
    // hides the second art without touching OwnSelfCreated.
    TQuen_KFManager::Hooks().selfCreatedCount = [&] { return count; };
    EXPECT_EQ(GetCreatedSkillFrameCount(10002), 24);
    EXPECT_EQ(GetCreatedSkillFrameCount(10003), 30);
    EXPECT_EQ(GetActionDuration(1000201, 10), 24 * (20 + 30));  // fewer than 25 frames take the extra
    EXPECT_EQ(GetActionDuration(1000301, 10), 30 * 20);
    count = 1;  // only the counted entries are searched
    EXPECT_EQ(GetCreatedSkillFrameCount(10003), 0);
    // The hook refers to a local of this test and the fixture's TearDown does not reset it, so it
    // has to be cleared here.
    TQuen_KFManager::Hooks() = KFManagerHooks{};
}

// Pins the table as a whole, so that a lost, doubled or misplaced row shows up even if no rule
// test happens to read it.
TEST_F(RuleTables, TimingTableHasItsShape) {
    size_t n = 0;
    const SkillActionTiming* rows = SkillActionTimingRows(n);
    ASSERT_EQ(n, 1870u);
    std::map<int32_t, std::set<int32_t>> steps;
    std::map<int32_t, size_t> paces;
    for (size_t i = 0; i < n; ++i) {
        const SkillActionTiming& r = rows[i];
        if (i > 0) {
            // Strictly less, so this checks ascending order and also that no action number occurs
            // twice.
            EXPECT_LT(rows[i - 1].action, r.action);
        }
        EXPECT_LE(r.hit, r.frames) << r.action;
        EXPECT_LE(r.frames, 79);
        // Splits the action number into skill and step: 384202 is filed as step 2 of skill 3842.
        steps[r.action / 100].insert(r.action % 100);
        ++paces[r.pace];
    }
    // The sizes are checked before the lookups below, because operator[] on a map adds a missing
    // key and would change them.
    EXPECT_EQ(steps.size(), 557u);
    EXPECT_EQ(paces.size(), 25u);
    EXPECT_EQ(paces[15], 1135u);
    EXPECT_EQ(paces[1], 283u);
    EXPECT_EQ(steps[3842], (std::set<int32_t>{2, 3}));
    EXPECT_EQ(steps[5100], (std::set<int32_t>{10, 91}));
    EXPECT_EQ(steps[1107].size(), 29u);
    struct Row {
        int32_t action, frames, pace, hit;
    };
    const Row listed[] = {{100600, 0, 0, 0},   {100601, 19, 25, 9},   {100610, 17, 25, 9},  {100611, 0, 0, 0},
                          {110807, 0, 40, 0},  {384201, 0, 0, 0},     {384202, 17, 15, 8},  {510011, 0, 0, 0},
                          {510091, 28, 100, 11}, {412001, 25, 1, 8},  {424702, 25, 1, 8},   {550015, 20, 15, 10},
                          {550809, 20, 15, 10}, {540003, 20, 15, 10}, {900005, 13, 200, 0}, {900006, 0, 0, 0}};
    for (const Row& r : listed) {
        // Starting from -1 shows that all three outputs are written even when there is no row.
        // 384201 is such a case: skill 3842 has steps 2 and 3 only, and the answer is 0, 0, 0.
        // 110807 differs, since its row has 0 frames but a pace of 40.
        int32_t f = -1, p = -1, h = -1;
        GetSkillActionTiming(r.action, f, p, h);
        EXPECT_EQ(std::tie(f, p, h), std::tie(r.frames, r.pace, r.hit)) << r.action;
    }
}

// The factor falls from 10 to 0 as the value rises, with the pairs set at or next to the steps. It
// does not stay at 0: 600 still gives 0, but 601 is back at 10.
TEST_F(RuleTables, DelayFactorAndUndelayedSkills) {
    const std::pair<uint16_t, int32_t> factors[] = {{19, 10}, {20, 9}, {59, 8}, {60, 6}, {99, 4},
                                                    {299, 2}, {300, 0}, {600, 0}, {601, 10}};
    for (auto [v, f] : factors) EXPECT_EQ(GetActionDelayFactor(v), f) << v;
    EXPECT_TRUE(IsUndelayedActionSkill(142301));
    EXPECT_TRUE(IsUndelayedActionSkill(552915));
    EXPECT_FALSE(IsUndelayedActionSkill(142501));
    EXPECT_FALSE(RoleKnowsSkill3004());
    // Slot 49 is the last of the 50 skill slots, so the search has to run to the very end to find
    // the art.
    Learn(49, 3004, 1);
    EXPECT_TRUE(RoleKnowsSkill3004());
}

// Each case sets power and intent exactly at the cost or one below it, so having just the cost is
// enough. Rounding is downwards: 75 plus 5 % is 78.75, and 78 passes while 77 is refused. With
// reducedCost both parts shrink to a tenth, 300 and 10000 becoming 30 and 1000.
TEST_F(RuleTables, UltimateSkillCosts) {
    TKesh_Fight& f = Battle(1);
    struct Case {
        int32_t skill, level;
        bool meridians, status23, reducedCost;
        int32_t power;
        int64_t intent;
        const char* text;
    };
    const Case cases[] = {
        {5500, 100, false, false, false, 200, 2000, ""},  // counted as level 150
        {5500, 100, false, false, false, 199, 2000, "内力不足"},
        {5500, 250, false, false, false, 300, 10000, ""},
        {5500, 250, false, false, false, 300, 9999, "杀气不足"},
        {5500, 251, true, false, false, 100, 10000, ""},  // tier 2
        {5508, 251, true, true, false, 78, 11000, ""},    // tier 1, 75 + 5 %
        {5508, 251, true, true, false, 77, 11000, "内力不足"},
        {5500, 250, false, false, true, 30, 1000, ""},     // a tenth
        {5500, 0, false, false, false, 9999, 99999, "等级不符"},
        {5506, 300, true, false, false, 0, 0, ""},        // no tier
        {5506, 300, false, false, false, 9999, 99999, "等级不符"},
        {5500, 150, false, false, false, 0, 0, "杀气不足"},  // both short: the second wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + "/" + std::to_string(c.level));
        role->meridiansOpened = c.meridians;
        role->statuses[23] = c.status23 ? 1 : 0;
        reduced = c.reducedCost;
        f.fighters[0].innerPower = c.power;
        role->StoreAttr(55, c.intent);
        // The text starts as "x" so that an empty result proves the check cleared it, instead of
        // merely leaving it alone.
        std::string text = "x";
        CheckUltimateSkillCost(c.skill, c.level, text);
        EXPECT_EQ(GbkToUtf8(text), c.text);
    }
}

// Follows one flag through its values: setting 1 marks a fighter, ending the flags turns 1 into 2,
// and setting 2 stores 0. The battle kind decides whether setting is allowed at all.
TEST_F(RuleTables, StateFlagsPerBattleKind) {
    std::string text = "x";
    CheckUltimateSkillCost(5500, 0, text);
    EXPECT_EQ(text, "");  // no battle
    // Without a battle the call must return quietly. The single notice counted further down also
    // shows that nothing was reported here.
    BattleSetFighterStateFlag(7, 1);
    TKesh_Fight& f = Battle(18);
    // A length of 3 brings indices 1 and 2 into the search. Both are given id 7 so that the test
    // can tell the first match from every match.
    f.usedFighters = 3;
    f.fighters[1] = {};
    f.fighters[1].id = 7;
    f.fighters[1].inUse = 1;
    f.fighters[2] = f.fighters[1];
    BattleSetFighterStateFlag(7, 1);
    EXPECT_EQ(f.fighters[1].stateFlag, 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "武林大会,无法使用"_gbk);
    f.battleKind = 1;
    BattleSetFighterStateFlag(7, 1);
    EXPECT_EQ(f.fighters[1].stateFlag, 1);
    EXPECT_EQ(f.fighters[2].stateFlag, 0);  // the first match only
    f.fighters[2].stateFlag = 1;
    // Ending the flags goes over the fighters by their flag and not by id, so both fighters with
    // id 7 change, unlike in the setter.
    BattleEndFighterStateFlags();
    EXPECT_EQ(f.fighters[1].stateFlag, 2);
    EXPECT_EQ(f.fighters[2].stateFlag, 2);
    BattleSetFighterStateFlag(7, 2);  // 2 clears
    EXPECT_EQ(f.fighters[1].stateFlag, 0);
    f.battleKind = 10;  // status slots are not refused
    BattleSetFighterStatusSlot(7, 1, 27);
    EXPECT_EQ(f.fighters[1].statusSlots[27], 1);
    // Slot 27 was accepted just above and 28 throws, which puts the upper bound between them.
    EXPECT_THROW(BattleSetFighterStatusSlot(7, 1, 28), RangeError);
    // With length 1 just index 0 is searched. Fighter 7 at index 1 is no longer found, so the
    // request to write 0 has no effect and the slot keeps its 1.
    f.usedFighters = 1;  // the scan stops at the used length
    BattleSetFighterStatusSlot(7, 0, 27);
    EXPECT_EQ(f.fighters[1].statusSlots[27], 1);
}

// The role's flag alone is not enough: with it set, kind 5 counts as server-started and kind 11
// does not.
TEST_F(RuleTables, ServerStartedBattleAndSnow) {
    EXPECT_FALSE(IsServerStartedBattle());
    TKesh_Fight& f = Battle(5);
    role->serverStartedBattle = 1;
    EXPECT_TRUE(IsServerStartedBattle());
    f.battleKind = 11;
    EXPECT_FALSE(IsServerStartedBattle());
    // Snow needs both mode 3 and a map in the range: 5625 and 5640 give strength 3, 5641 gives 0,
    // and mode 2 gives 0 even on map 5630. The mode is read from the screen object, as the fight
    // stays at kind 11 throughout.
    const std::tuple<int32_t, int32_t, uint8_t> snow[] = {{3, 5640, 3}, {3, 5625, 3}, {3, 5641, 0}, {2, 5630, 0}};
    Made<TKesh> screen;
    for (auto [mode, map, strength] : snow) {
        screen->battleKind = static_cast<uint8_t>(mode);
        screen->warBattlefield = static_cast<uint16_t>(map);
        EXPECT_EQ(GetBattleSnowStrength(), strength) << mode << "/" << map;
    }
}

struct UltimateScrolls : RuleTables {
    // 58669 (5500) at its level-200 values, the prerequisite of both grades known.
    void Qualify58669() {
        // Attribute 32 sits at its ceiling for level 200, and the on-line value is the least that
        // counts, so the tests can leave the level by changing a single value by one.
        Attrs({{30, 60}, {32, 25}, {33, 50}, {36, 55}, {43, 50000000}, {68, 50000}, {Basic(11), 130}, {65, 26}, {73, 100}});
        Learn(0, 2618, 180);
        Online(216000);
    }
};

// The level-200 row is tried first and the level-150 row after it, with 0 when neither fits. For
// attribute 32 this means 25 gives 200, 26 gives 150 and 29 gives 0.
TEST_F(UltimateScrolls, LevelsFollowTheirRows) {
    Qualify58669();
    EXPECT_EQ(GetUltimateScrollLevel(58669), 200);
    role->StoreAttr(32, 26);  // 悟性 above the level-200 ceiling
    EXPECT_EQ(GetUltimateScrollLevel(58669), 150);
    role->StoreAttr(32, 29);
    EXPECT_EQ(GetUltimateScrollLevel(58669), 0);
    role->StoreAttr(32, 25);
    Online(215999);  // neither the on-line time nor an edition mark
    EXPECT_EQ(GetUltimateScrollLevel(58669), 0);
    // An edition mark stands in for the missing on-line time, so one of the two is enough for this
    // scroll.
    marks[1] = true;
    EXPECT_EQ(GetUltimateScrollLevel(58669), 200);
    marks[1] = false;
    marks[3] = true;  // the fourth mark does not count
    EXPECT_EQ(GetUltimateScrollLevel(58669), 0);
    EXPECT_EQ(GetUltimateScrollLevel(12345), 0);
}

TEST_F(UltimateScrolls, OnlineScrollsAndTheMiddleStep) {
    marks[0] = true;
    EXPECT_EQ(GetUltimateScrollLevel(33612), 0);  // on-line scrolls ignore the marks
    Online(216000);
    EXPECT_EQ(GetUltimateScrollLevel(33612), 200);
    EXPECT_EQ(GetUltimateScrollLevel(57974), 0);  // needs the self-castration mark
    role->StoreAttr(37, 1);
    EXPECT_EQ(GetUltimateScrollLevel(57974), 200);
    // 58668 at its level-200 attributes with no prerequisite art.
    Attrs({{30, 40}, {31, 33}, {33, 60}, {35, 45}, {36, 33}, {43, 80000000}, {68, 100000}, {Basic(11), 130}});
    // 180 is the step between the rows: the attributes are good enough but no art is known. One
    // point less in attribute 36 loses it.
    EXPECT_EQ(GetUltimateScrollLevel(58668), 180);
    role->StoreAttr(36, 32);
    EXPECT_EQ(GetUltimateScrollLevel(58668), 0);  // falls to the level-150 test, which needs an art
    // Attribute 36 is still 32 here, so the art makes up for the point that cost the middle step,
    // and the scroll goes straight to 200.
    Learn(0, 1107, 180);
    EXPECT_EQ(GetUltimateScrollLevel(58668), 200);
    role->StoreAttr(33, 55);  // 福缘 below the level-200 need, enough for 150
    EXPECT_EQ(GetUltimateScrollLevel(58668), 150);
    // 58675 asks 搏击格斗 125 for 200 but 130 for 150.
    Attrs({{30, 60}, {33, 40}, {36, 50}, {68, 48000}, {Basic(11), 127}, {65, 25}});
    // The basic skill is 127, between the two needs, so this role can reach 200 but never 150.
    Learn(1, 3898, 180);
    EXPECT_EQ(GetUltimateScrollLevel(58675), 200);
    // Slot 1 is reused, so 3898 is forgotten and the level-200 row has no art. The level-150 row
    // accepts 2514 but wants 130 where the role has 127, and the result is 0.
    Learn(1, 2514, 170);  // only grade 3 takes this art
    EXPECT_EQ(GetUltimateScrollLevel(58675), 0);
    // 58676 (5503) asks the self-castration mark to be 1, not merely set.
    Attrs({{31, 30}, {32, 40}, {35, 50}, {68, 48000}, {Basic(2), 130}, {37, 1}});
    Learn(2, 3810, 200);
    EXPECT_EQ(GetUltimateScrollLevel(58676), 200);
    role->StoreAttr(37, 2);
    EXPECT_EQ(GetUltimateScrollLevel(58676), 0);
}

// The second argument is the grade, and grade 3 asks more than grade 1: 2621 at 80 satisfies only
// the lower one. Arts go into separate slots and pile up, so each later check runs with all
// earlier ones still known.
TEST_F(UltimateScrolls, PrerequisitesBySect) {
    Attrs({{65, 26}, {73, 100}});
    Learn(0, 2621, 80);
    EXPECT_TRUE(HasUltimatePrerequisite(5510, 1));
    EXPECT_FALSE(HasUltimatePrerequisite(5510, 3));
    Learn(1, 2623, 170);
    EXPECT_TRUE(HasUltimatePrerequisite(5510, 3));
    // Changing attribute 65 switches the list of accepted arts. 2621 and 2623 are still known but
    // no longer count, and 2129 is needed instead.
    Attrs({{65, 21}});  // the other variant
    EXPECT_FALSE(HasUltimatePrerequisite(5510, 1));
    Learn(2, 2129, 200);
    EXPECT_TRUE(HasUltimatePrerequisite(5510, 1));
    Learn(3, 3305, 200);
    Attrs({{65, 33}, {73, 99}});
    EXPECT_FALSE(HasUltimatePrerequisite(5521, 1));
    Attrs({{73, 100}});
    EXPECT_TRUE(HasUltimatePrerequisite(5521, 1));
    Attrs({{65, 1}});
    EXPECT_TRUE(HasUltimatePrerequisite(5521, 3));
    EXPECT_FALSE(HasUltimatePrerequisite(5530, 1));
    // 5507 grade 3 needs 3883 and 3887 at 100 together with one of its other arts.
    Learn(4, 3883, 100);
    Learn(5, 3887, 100);
    EXPECT_FALSE(HasUltimatePrerequisite(5507, 3));
    Learn(6, 3207, 170);
    EXPECT_TRUE(HasUltimatePrerequisite(5507, 3));
}

// A companion item can excuse some failed needs but not others. It makes up for attribute 32 being
// above its ceiling, but not for a forbidden art or a basic skill of 129 where 130 is needed.
TEST_F(RuleTables, UltimateBooks) {
    Item(28206, 30);
    Item(28209, 30);
    // 58652's experience block, 基本内功 130, 悟性 21 above its ceiling.
    Attrs({{43, 50000000}, {68, 48000}, {Basic(5), 130}, {32, 21}, {33, 45}, {36, 50}});
    Online(288000);
    Learn(0, 3805, 100);
    Learn(1, 3931, 60);
    Learn(2, 3504, 60);
    std::string text;
    CheckUltimateBookUse(58652, text);
    EXPECT_EQ(text, "『条件不合，无法使用』！"_gbk);
    Give(28206);
    CheckUltimateBookUse(58652, text);
    EXPECT_EQ(text, "");
    Learn(3, 4023, 1);  // an art that must not be known
    CheckUltimateBookUse(58652, text);
    EXPECT_EQ(text, "『条件不合，无法使用』！"_gbk);
    // 58655 with 基本内功 129 is refused even holding its companion.
    Attrs({{43, 44000000}, {68, 43000}, {Basic(5), 129}, {31, 35}});
    Learn(4, 3809, 100);
    Give(28209);
    CheckUltimateBookUse(58655, text);
    EXPECT_EQ(text, "『条件不合，无法使用』！"_gbk);
    // 4023 is still known at this point, so the art that blocks 58652 does not block 58655.
    role->StoreAttr(Basic(5), 130);
    CheckUltimateBookUse(58655, text);
    EXPECT_EQ(text, "");
    // 58998 asks only combat experience and an unknown 3801.
    Attrs({{43, 100000000}, {Basic(5), 0}});
    CheckUltimateBookUse(58998, text);
    EXPECT_EQ(text, "");
    // Nothing but the battle has changed since the accepted call, so the refusal comes from the
    // battle check alone.
    Battle(1);
    CheckUltimateBookUse(58998, text);
    EXPECT_EQ(text, "战斗中不能使用此物品"_gbk);
}

TEST_F(RuleTables, SkillScrolls) {
    std::string text;
    // Basic(1) is set to 0 on purpose: it is the one basic skill 4247 lacks, while the others are
    // high enough for the remaining scrolls.
    Attrs({{43, 40000000}, {68, 30000}, {33, 30}, {Basic(2), 130}, {Basic(5), 130}, {Basic(13), 130}, {Basic(1), 0}});
    Online(192000);
    struct Case {
        const char* skill;
        int64_t castrated;
        const char* text;
    };
    const Case cases[] = {{"4247", 1, "条件不足"}, {"4018", 0, ""},       {"4018", 1, "条件不足"}, {"3809", 0, ""},
                          {"3809", 1, "条件不足"}, {"3879", 0, "条件不足"}, {"1001", 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        role->StoreAttr(37, c.castrated);
        CheckSkillScrollLearn(c.skill, text);
        EXPECT_EQ(GbkToUtf8(text), c.text);
    }
    role->StoreAttr(Basic(1), 130);  // 4247 needs 基本枪法 and no particular mark
    CheckSkillScrollLearn("4247", text);
    EXPECT_EQ(text, "");
    role->StoreAttr(37, 0);
    // 3879 was refused in the table above with the same mark of 0. Knowing 3809 at 100 is what now
    // lets it through.
    Learn(0, 3809, 100);
    CheckSkillScrollLearn("3879", text);
    EXPECT_EQ(text, "");
    CheckSkillScrollLearn("3809", text);
    EXPECT_EQ(text, "身上已有此套武学"_gbk);
    // Fills all 50 slots with 3000 to 3049. The role then also knows 3000, yet the answer is that
    // the slots are full, so that check comes before the one for an art already known.
    for (int32_t i = 0; i < 50; ++i) Learn(i, static_cast<uint16_t>(3000 + i), 1);
    CheckSkillScrollLearn("3000", text);
    EXPECT_EQ(text, "身上武功已满,不能习得"_gbk);
    CheckSkillSlotsFree(text);
    EXPECT_EQ(text, "身上武功已满,不能习得"_gbk);
    // The slots are still full, so the throw shows that the number is parsed before the slots are
    // looked at.
    EXPECT_THROW(CheckSkillScrollLearn("38x", text), ConvertError);
}

}  // namespace

namespace {

// Each gate has its own rule about battle kinds, and most refusals come with a notice. Gate 3
// outside a battle refuses silently, and gate 9, which has no rule here, lets the item through.
TEST_F(RuleTables, BattleItemGates) {
    struct Case {
        int32_t kind;  // -1 no battle
        int32_t gate;
        bool refused;
        const char* notice;
    };
    const Case cases[] = {{-1, 0, true, "非战斗中,无法使用"}, {-1, 2, false, ""}, {-1, 3, true, ""},
                          {18, 1, false, ""},                 {6, 1, true, "武林大会,无法使用"},
                          {32, 1, true, "模拟比武,无法使用"}, {4, 2, true, "非总坛战,无法使用"},
                          {5, 2, false, ""},                  {6, 4, true, "武林大会,无法使用"},
                          {6, 9, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.gate));
        // The previous case's battle is dropped first, so that kind -1 really runs without one.
        // The notices are cleared for the same reason: notices[0] must belong to this case.
        fight.reset();
        if (c.kind >= 0) Battle(static_cast<uint8_t>(c.kind));
        notices.clear();
        EXPECT_EQ(CheckBattleItemGate(c.gate), c.refused);
        EXPECT_EQ(notices.empty() ? "" : GbkToUtf8(notices[0]), c.notice);
    }
}

TEST_F(RuleTables, FiguresZonesAndUnifiedEquipment) {
    std::string text = "x";
    CheckUltimateFigureUse(58604, text);
    EXPECT_EQ(text, "");  // out of battle
    TKesh_Fight& f = Battle(1);
    // The reduction takes the power cost down to 30 but leaves the intent cost at 15000, whereas
    // CheckUltimateSkillCost reduces both.
    reduced = true;
    f.fighters[0].innerPower = 30;
    role->StoreAttr(55, 15000);
    CheckUltimateFigureUse(58604, text);
    EXPECT_EQ(text, "");
    role->StoreAttr(55, 14999);  // the killing intent is never reduced
    CheckUltimateFigureUse(58604, text);
    EXPECT_EQ(text, "杀气不足"_gbk);
    // Intent is still one short here, so both costs fail and the power message is the one
    // reported. CheckUltimateSkillCost does the opposite and reports the intent.
    f.fighters[0].innerPower = 29;
    CheckUltimateFigureUse(58604, text);
    EXPECT_EQ(text, "内力不足"_gbk);
    // The figure must suit the weapon in hand: 58612..58620 want the class-12 weapons.
    f.fighters[0].innerPower = 30;
    role->StoreAttr(55, 15000);
    role->Equip(6, 15904, 0, 0);  // the weapon in hand
    CheckUltimateFigureUse(58604, text);
    EXPECT_EQ(text, "手上武器不符"_gbk);
    CheckUltimateFigureUse(58613, text);
    EXPECT_EQ(text, "");
    role->Equip(6, 0, 0, 0);

    Made<Tzor_SceneCtrl> scene;
    scene->sceneNumber = 9608;
    // The zone of scene 9608 begins after column 150: 150 is outside and 151 inside.
    f.fighters[0].column = 150;
    EXPECT_FALSE(IsInBattleSafeZone());
    f.fighters[0].column = 151;
    EXPECT_TRUE(IsInBattleSafeZone());
    f.battleKind = 14;
    scene->sceneNumber = 4302;
    EXPECT_TRUE(IsSpecialCampaignBattle());
    scene->sceneNumber = 1;
    f.setup.battleNumber = 127511;
    EXPECT_FALSE(IsSpecialCampaignBattle());

    EXPECT_TRUE(IsUnifiedEquipment(27174));
    EXPECT_FALSE(IsUnifiedEquipment(0));
    // Item 0 asks about what the role wears instead of a given item, so the same call turns true
    // once a listed item is in the equipment.
    role->equipment[9].item = 11177;
    EXPECT_TRUE(IsUnifiedEquipment(0));
}

TEST_F(RuleTables, AttributeWeaponTextsAndShortcutRemoval) {
    // The server's 50/105 puts an ancient-weapon record into the first free own place.
    auto gained = [](uint8_t kind, size_t size) {
        std::string record(size, '\0');
        record[0] = 1;  // the key
        if (size > 10) {
            record[9] = static_cast<char>(kind);
            record[10] = 7;
        }
        // The list is emptied before each record, so the new one lands in place 1, where the texts
        // below look for it. It also means that a rejected record leaves nothing old to be found.
        TheAttributeWeapons().second.Clear();
        RouteMessage(50, bytes::Of({105}) + record);
    };
    std::string text;
    const std::pair<int, const char*> kinds[] = {{0, "尚未设定武器属性"}, {5, "尚未设定武器属性"},
                                                 {1, "属性:视 +7"},      {17, "属性:反 +7"}};
    for (auto [kind, expected] : kinds) {
        gained(static_cast<uint8_t>(kind), 25);
        FormatAttributeWeaponText(1, 1, text);
        EXPECT_EQ(GbkToUtf8(text), expected) << kind;
    }
    FormatAttributeWeaponText(41, 1, text);
    EXPECT_EQ(GbkToUtf8(text), "尚未设定武器属性");
    gained(1, 12);  // a record cut short is not stored
    FormatAttributeWeaponText(1, 1, text);
    EXPECT_EQ(GbkToUtf8(text), "尚未设定武器属性");
    // The weapon list is shared outside the fixture, so the test empties it before going on.
    TheAttributeWeapons().second.Clear();

    // Writes an entry into the saved bytes directly. Pages count from 1 and entries from 0, eight
    // to a page, so page 3 entry 2 is slot 2 × 8 + 2 = 18. The item number goes in low byte first.
    auto put = [&](int32_t page, int32_t entry, uint16_t item) {
        const size_t at = (static_cast<size_t>(page - 1) * 8 + static_cast<size_t>(entry)) * ShortcutSlot::Bytes;
        saved[at] = static_cast<uint8_t>(item & 0xFF);
        saved[at + 1] = static_cast<uint8_t>(item >> 8);
        saved[at + 6] = 3;
    };
    put(3, 2, 40001);
    put(7, 0, 40001);
    // The same item is on two pages. One call clears page 3 and leaves page 7 as it was.
    RemoveFromShortcutPages(40001);
    EXPECT_EQ(Saved(3, 2).item, 0);
    EXPECT_EQ(Saved(3, 2).bagSlot, 0);
    EXPECT_EQ(Saved(7, 0).item, 40001);
}

}  // namespace

namespace {

// One effect record is 9 bytes: the kind, then id and value as 4 bytes each, low byte first.
// Records can simply be joined into a body. The casts let negative numbers be encoded, which the
// rejection cases need.
std::string EffectRecord(uint8_t kind, int32_t id, int32_t value) {
    std::string r(1, static_cast<char>(kind));
    bytes::PutLE(r, static_cast<uint32_t>(id), 4);
    bytes::PutLE(r, static_cast<uint32_t>(value), 4);
    return r;
}

TEST_F(RuleTables, EffectValuesReachFightersAndUnits) {
    BattleApplyEffectValues(EffectRecord(2, 7, 300));  // no battle: ignored
    TKesh_Fight& f = Battle(1);
    f.fighters[0].inUse = 1;
    f.fighters[0].id = 7;
    f.units[1].inUse = 1;
    f.units[1].id = 100123456;
    f.units[1].effects[0].startValue = 9;
    BattleApplyEffectValues(EffectRecord(2, 7, 300));  // used length 0 changes nothing
    EXPECT_EQ(f.fighters[0].effects[1].mark, 0);
    f.usedFighters = 1;
    // Four records in one body check the routing by id and kind. For fighter 7, kinds 2 and 3 go
    // to entries 1 and 2 and kind 5 is dropped, while the same kind 5 sent to the unit's id fills
    // its entry 0. The mark is 33 plus the entry's index.
    BattleApplyEffectValues(EffectRecord(2, 7, 300) + EffectRecord(3, 7, 5) + EffectRecord(5, 7, 1) +
                            EffectRecord(5, 100123456, 44));
    const KeshEffectEntry& two = f.fighters[0].effects[1];
    EXPECT_EQ(std::tie(two.mark, two.kind, two.on, two.value, two.startValue),
              std::make_tuple(uint8_t{34}, uint8_t{2}, uint8_t{1}, 300, 300));
    EXPECT_EQ(f.fighters[0].effects[2].mark, 35);
    EXPECT_EQ(f.fighters[0].effects[2].value, 5);
    EXPECT_EQ(f.fighters[0].effects[0].mark, 0);  // kind 5 is no fighter kind
    // A unit takes the new value but keeps its own startValue of 9 and stays off, whereas a
    // fighter's entry is switched on and gets startValue from the record.
    const KeshEffectEntry& unit = f.units[1].effects[0];
    EXPECT_EQ(std::tie(unit.mark, unit.kind, unit.on, unit.value, unit.startValue),
              std::make_tuple(uint8_t{33}, uint8_t{5}, uint8_t{0}, 44, 9));
    // Bad bodies are rejected before anything changes.
    const std::string bad[] = {EffectRecord(1, 7, 1) + "x", EffectRecord(1, -1, 1), EffectRecord(1, 7, -5),
                               EffectRecord(1, 125000000, 1)};
    // Each bad record follows a well-formed one. The whole body therefore has to be checked before
    // the first write, or the leading record would already have been applied when the error is
    // thrown.
    for (const std::string& body : bad) {
        EXPECT_THROW(BattleApplyEffectValues(EffectRecord(24, 7, 77) + body), RangeError);
        EXPECT_EQ(f.fighters[0].effects[3].mark, 0);
    }
}

// The musket message is 10 bytes, two halves of item, second number and one byte: first the broken
// weapon, then its replacement. The last byte, 7, ends up as the new weapon's uses.
TEST_F(RuleTables, BrokenMusketAndKite) {
    Item(14901, 1, 6);
    Item(14902, 1, 6);
    Item(26001, 1, 3);
    role->equipment[6] = {14901, 3, 1, 0};
    std::string musket;
    for (uint16_t v : {14901, 3}) bytes::PutLE(musket, v, 2);
    musket += '\1';
    for (uint16_t v : {14902, 4}) bytes::PutLE(musket, v, 2);
    musket += '\7';
    ReplaceBrokenMusket(musket);  // outside a battle: ignored
    EXPECT_EQ(role->equipment[6].item, 14901);
    Battle(1);
    // Nine bytes are one short of the two halves, and the length is refused even though a battle
    // is running.
    EXPECT_THROW(ReplaceBrokenMusket(musket.substr(0, 9)), RangeError);
    ReplaceBrokenMusket(musket);
    EXPECT_EQ(role->equipment[6].item, 14902);
    EXPECT_EQ(role->equipment[6].uses, 7);
    EXPECT_EQ(role->CountItemSlots(14901), 0);  // taken back and removed
    // Offsets 5 and 6 hold the replacement's item number. Zero there means there is no new weapon,
    // and the player is told that the musket is broken.
    musket[5] = musket[6] = 0;
    ReplaceBrokenMusket(musket);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "火枪已损坏"_gbk);

    fight.reset();  // the kite works out of battle
    role->equipment[3] = {26001, 1, 2, 0};
    // The kite's body must be exactly one zero byte. A single 1 and three zeros both throw, and
    // the kite stays worn.
    for (const std::string& cut : {std::string(1, '\1'), std::string(3, '\0')})
        EXPECT_THROW(ReplaceBrokenKite(cut), RangeError);
    EXPECT_EQ(role->equipment[3].item, 26001);
    ReplaceBrokenKite(std::string(1, '\0'));
    EXPECT_EQ(role->equipment[3].item, 0);
    EXPECT_EQ(notices.back(), "风筝已损坏"_gbk);
}

TEST_F(RuleTables, ShortcutHelpersAndRandomOrder) {
    for (int32_t e = 0; e < 8; ++e) FillSavedPage(1, 16013);
    // Page 1 is full, so the shortcut goes to the first free entry, which is page 2 entry 0.
    AddItemShortcut(40001, 5, 2);
    EXPECT_EQ(Saved(2, 0).item, 40001);
    EXPECT_EQ(Saved(2, 0).value, 5);
    for (int32_t p = 1; p <= 50; ++p) FillSavedPage(p, 16013);
    AddItemShortcut(40943, 0, 0);  // all 400 full: nothing changes
    for (int32_t p = 1; p <= 50; ++p)
        for (int32_t e = 0; e < 8; ++e) ASSERT_EQ(Saved(p, e).item, 16013);

    std::string text;
    // Mode 1 writes each number with two digits, so three numbers take 6 characters. Mode 0 does
    // not pad: 1 to 9 take one character each and 10 to 12 two, 9 + 6 = 15. An unknown mode or a
    // count of 0 gives an empty text.
    MakeRandomOrderText(3, 1, text);
    EXPECT_EQ(text.size(), 6u);
    MakeRandomOrderText(12, 0, text);
    EXPECT_EQ(text.size(), 15u);
    MakeRandomOrderText(12, 2, text);
    EXPECT_EQ(text, "");
    MakeRandomOrderText(0, 1, text);
    EXPECT_EQ(text, "");
    // Each order of 1..3 comes up about equally often with the program's seeded random source.
    std::map<std::string, int32_t> seen;
    for (int32_t i = 0; i < 6000; ++i) {
        MakeRandomOrderText(3, 1, text);
        ++seen[text];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Each of the 6 orders is expected 1000 times in 6000 draws with a standard deviation of about
    // 29, so 150 leaves room for chance while still catching a lopsided shuffle.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150) << order;
    MakeRandomOrderText(12, 1, text);
    ASSERT_EQ(text.size(), 24u);
    std::set<int32_t> numbers;
    // Reads the text back two characters at a time. Twelve distinct values in the set mean that no
    // number was repeated.
    for (size_t i = 0; i < 24; i += 2) numbers.insert(std::stoi(text.substr(i, 2)));
    EXPECT_EQ(numbers.size(), 12u);
}

TEST_F(RuleTables, AbortSendsInOrder) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    std::vector<std::string> calls;
    // What reached the link so far, then the stall windows' close.
    AbortActionHooks().closeStallWindows = [&] {
        for (const std::string& m : view.TakeOutgoing()) calls.push_back(std::to_string(uint8_t(m[0])) + "/" + std::to_string(uint8_t(m[1])));
        calls.push_back("stall");
    };
    AbortPendingActions();
    EXPECT_EQ(calls, (std::vector<std::string>{"160/25", "stall"}));
    calls.clear();
    Made<Tzor_Cursor> cursor;
    // An armed pick adds 152/6 ahead of the usual 160/25, and the abort disarms it.
    cursor->pickArmed = true;
    AbortPendingActions();
    EXPECT_EQ(calls, (std::vector<std::string>{"152/6", "160/25", "stall"}));
    EXPECT_FALSE(cursor->pickArmed);
    // The hook refers to view and calls, which end with this test, and TearDown resets only the
    // rule hooks.
    AbortActionHooks() = AbortHooks{};
}

}  // namespace

namespace {

TEST_F(RuleTables, RuleLists) {
    // The 7 is a sentinel: a skill without a category leaves the caller's value untouched, so
    // callers must set a default first.
    uint8_t code = 7;
    GetUltimateSkillCategory(5506, code);
    EXPECT_EQ(code, 7);
    GetUltimateSkillCategory(5522, code);
    EXPECT_EQ(code, 1);
    for (auto [skill, listed] : {std::pair{1026, false}, {1025, true}, {3704, true}, {3705, false}})
        EXPECT_EQ(IsAdvancedDrillSkill(static_cast<uint16_t>(skill)), listed) << skill;
    EXPECT_TRUE(IsAdvancedDrillMap(10718));

    // All three arts have to reach their level at once. 5505 passes at 350 and not at 349, 2202 at
    // 138 and not at 137.
    Learn(0, 5505, 349);
    Learn(1, 2202, 138);
    Learn(2, 4247, 270);
    EXPECT_FALSE(MeetsThirdRebirthSkillNeeds());
    Learn(0, 5505, 350);
    EXPECT_TRUE(MeetsThirdRebirthSkillNeeds());
    Learn(1, 2202, 137);
    EXPECT_FALSE(MeetsThirdRebirthSkillNeeds());

    role->equipment[3].item = 45306;
    EXPECT_EQ(GetEquippedSightRange(), 0);
    role->equipment[3].item = 45307;
    EXPECT_EQ(GetEquippedSightRange(), 6);
}

}  // namespace
