// How far the chosen action reaches and how large an area it hits: the reach bands, the firearms and
// clay puppets, the skill, command and battle-mode rules in their order, and a unit's own action.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "features/events/hero_table.h"
#include "player/zor_role.h"

namespace {

// Fixture with one battle and one role. Fighter 0 stands for the player, and its id must equal the
// role's id for the firearm rules to apply.
class ActionReach : public ::testing::Test {
protected:
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        role = &make<Tzor_Role>();
        role->id = 5;
        Own().id = 5;
    }
    void TearDown() override {
        destroy<Tzor_Role>();
        destroy<TKesh_Fight>();
        // The hooks belong to the class and not to the battle object, so they survive destroy.
        // Without this reset a lambda set by one test would run in the next.
        TKesh_Fight::ReachHooks() = TKesh_Fight::ActionReachHooks{};
    }
    Human& Own() { return fight->fighters[0]; }
    // The own action as the command execution chose it, then its reach.
    Human& Reach(int32_t command, int32_t action, int16_t level) {
        // Both command fields get the same value, so the rules see one command whichever of the
        // two they read.
        fight->selectedCommand = fight->validatingCommand = static_cast<uint8_t>(command);
        // Written again on every call because ComputeActionReach may replace the action and its
        // level in place. Other inputs, such as weapon, siegeRole, heroIndex or hiddenWeapon, stay
        // as the test last set them.
        Own().actionNumber = action;
        Own().actionLevel = level;
        // The first argument chooses the table, 0 for fighters and 1 for units; the second is the
        // index in it.
        fight->ComputeActionReach(0, 0);
        return Own();
    }

    TKesh_Fight* fight = nullptr;
    Tzor_Role* role = nullptr;
};

TEST(ReachBands, OwnFighterDoublesItsLevelsAUnitClimbsInSteps) {
    struct Band {
        uint16_t level;
        uint8_t own, unit;
    };
    // Levels on both sides of each step. The player's bands end at 2, 4, 8, 16, 32, 64 and 128, so
    // level 20 gives 5 and level 129 gives 8. A unit stays at 2 from level 1 to 69, then rises at
    // 70, 100, 130, 160, 170 and 180.
    const Band bands[] = {{0, 1, 1},     {1, 1, 2},     {2, 1, 2},     {3, 2, 2},     {4, 2, 2},     {5, 3, 2},
                          {8, 3, 2},     {9, 4, 2},     {16, 4, 2},    {17, 5, 2},    {32, 5, 2},    {33, 6, 2},
                          {64, 6, 2},    {65, 7, 2},    {69, 7, 2},    {70, 7, 3},    {99, 7, 3},    {100, 7, 4},
                          {128, 7, 4},   {129, 8, 4},   {130, 8, 5},   {159, 8, 5},   {160, 8, 6},   {169, 8, 6},
                          {170, 8, 7},   {179, 8, 7},   {180, 8, 8},   {65535, 8, 8}};
    for (const Band& b : bands) {
        EXPECT_EQ(TKesh_Fight::ReachForLevel(b.level, 0), b.own) << "level " << b.level;
        EXPECT_EQ(TKesh_Fight::ReachForLevel(b.level, 1), b.unit) << "level " << b.level;
    }
}

TEST_F(ActionReach, EachFirearmGivesItsActionAndReachToTheSpecialAttackOnly) {
    struct Row {
        uint16_t weapon;
        int32_t action;
        uint8_t reach;
    };
    // Level 200 alone would give reach 8. Values such as 2, 11 or 12 therefore show that the
    // weapon's own reach replaces the band.
    const Row rows[] = {{14901, 397401, 2},  {14902, 397501, 5},  {14903, 397601, 8},  {14904, 397701, 11},
                        {14905, 397801, 5},  {14906, 397901, 12}, {14907, 398001, 2},  {14908, 398101, 12},
                        {14909, 401301, 11}, {14910, 401401, 11}, {14911, 401501, 11}};
    for (const Row& r : rows) {
        Own().weapon = r.weapon;
        const Human& o = Reach(3, 100101, 200);
        EXPECT_EQ(o.actionNumber, r.action) << r.weapon;
        EXPECT_EQ(o.attackReach, r.reach) << r.weapon;
    }
    // The 398001 gun fires at level 10 with effect kind 8.
    Own().weapon = 14907;
    EXPECT_EQ(Reach(3, 100101, 200).actionLevel, 10);
    EXPECT_EQ(Own().areaShape, 8);
    // Through another command, or in another fighter's hands, the weapon is no firearm.
    Own().weapon = 14906;
    // The same gun with command 2: the chosen action stays, and the reach is again the band of
    // level 200, which is 8.
    EXPECT_EQ(Reach(2, 100101, 200).actionNumber, 100101);
    EXPECT_EQ(Own().attackReach, 8);
    // The fighter's id no longer matches the role's id 5, so the special attack keeps action
    // 100101 even with the gun in hand.
    Own().id = 6;
    EXPECT_EQ(Reach(3, 100101, 200).actionNumber, 100101);
}

TEST_F(ActionReach, SkillAndCommandRulesInTheirOrder) {
    struct Case {
        const char* name;
        int32_t command, action;
        int16_t level;
        uint8_t reach, area;
    };
    // The rules go by the action number without its last two digits: 190501 is skill 1905. Level
    // 40 is band 6, doubled to 12 and cut to 10; level 3 is band 2, doubled to 4. Level 129 is
    // band 8, and the halving commands give 5, which is 8 / 2 + 1. For 3306, level 9 is band 4,
    // doubled to 8.
    const Case cases[] = {
        {"wide area doubles to at most 10", 2, 101901, 40, 10, 4},
        {"wide area from band 2", 2, 111301, 3, 4, 4},
        {"1905 without the sect reaches nothing", 2, 190501, 80, 0, 0},
        {"1906 above level 60 hits one ring", 2, 190601, 61, 6, 1},
        {"1322 at level 60 reaches nothing", 2, 132201, 60, 0, 0},
        {"acupoint seal reaches half the band", 19, 150001, 129, 5, 0},
        {"inner power reaches half the band", 17, 150001, 129, 5, 0},
        {"special attack of a plain kind hits its reach", 3, 100101, 20, 5, 5},
        {"tame hits no area", 20, 100101, 20, 5, 0},
        {"hidden weapon command hits no area", 4, 100101, 20, 5, 0},
        {"low level hits no area", 2, 100101, 8, 3, 0},
        {"from level 9 one ring", 2, 100101, 9, 4, 1},
        {"3306 doubles its reach to at most 8", 2, 330601, 9, 8, 1},
        {"2613 below level 9 stays", 2, 261301, 8, 3, 0},
    };
    for (const Case& c : cases) {
        const Human& o = Reach(c.command, c.action, c.level);
        EXPECT_EQ(o.attackReach, c.reach) << c.name;
        EXPECT_EQ(o.areaSize, c.area) << c.name;
    }
    EXPECT_EQ(Reach(2, 101901, 40).areaShape, 5);
    // Inner-power support skills reach only the own cell.
    fight->innerSubChoice = 1;
    EXPECT_EQ(Reach(17, 390901, 129).attackReach, 0);
    fight->innerSubChoice = 2;
    EXPECT_EQ(Reach(17, 390901, 129).attackReach, 5);
    // With a hidden weapon or item in hand the skill rules do not apply.
    Own().hiddenWeapon.item = 16002;
    // The same action and level gave reach 10 and area 4 in the table above. Now the plain band 6
    // remains and the area is 0. The item stays in hand, so this check has to come last.
    EXPECT_EQ(Reach(2, 101901, 40).attackReach, 6);
    EXPECT_EQ(Own().areaSize, 0);
}

TEST_F(ActionReach, TheSectAreaSkillsGrowWithLevelForTheSectOrTheEventFlag) {
    const struct {
        int16_t level;
        // Each pair of levels stands on the two sides of a step: the area grows at 10, 40, 80 and
        // 120 and stays at 4 from there on.
        uint8_t area;
    } bands[] = {{9, 0}, {10, 1}, {39, 1}, {40, 2}, {79, 2}, {80, 3}, {119, 3}, {120, 4}, {600, 4}};
    // Attribute 65 holds the sect, and 19 is the one that opens skill 1905. Without it the same
    // skill has reach 0 and area 0, even at level 80.
    role->attrs[65] = 19;
    for (const auto& b : bands) EXPECT_EQ(Reach(2, 190501, b.level).areaSize, b.area) << b.level;
    role->attrs[65] = 3;
    // With sect 3 the flag alone has to open skill 1322. Level 80 then gives area 3, as in the
    // table above, and its normal band of 7.
    TKesh_Fight::ReachHooks().event42Flag = [] { return true; };
    EXPECT_EQ(Reach(2, 132201, 80).areaSize, 3);
    EXPECT_EQ(Own().attackReach, 7);
}

TEST_F(ActionReach, AClayPuppetReplacesTheActionAndKeepsTheReplacedOne) {
    fight->clayFigure = 58628;
    const Human& o = Reach(2, 100101, 20);
    EXPECT_EQ(o.actionNumber, 552101);
    EXPECT_EQ(o.actionLevel, 250);
    EXPECT_EQ(o.areaShape, 0);
    // The reach comes from the new level: 250 is band 8, whereas the replaced level 20 would give
    // 5.
    EXPECT_EQ(o.attackReach, 8);
    EXPECT_EQ(fight->replacedActionNumber, 100101);
    EXPECT_EQ(fight->replacedActionLevel, 20);
    const struct {
        int32_t item, action;
        int16_t level;
    } puppets[] = {{58603, 550001, 200}, {58605, 550001, 300}, {58606, 550801, 200}, {58617, 550301, 300},
                   {58633, 550901, 200}, {58635, 550901, 300}};
    // Several figures share an action and differ in level, as 58603 and 58605 do with 200 and 300,
    // so both values are checked for each item.
    for (const auto& p : puppets) {
        fight->clayFigure = p.item;
        Reach(2, 100101, 20);
        EXPECT_EQ(Own().actionNumber, p.action) << p.item;
        EXPECT_EQ(Own().actionLevel, p.level) << p.item;
    }
}

TEST_F(ActionReach, BattleModesOverrideTheAction) {
    // Mode 15: every action is the one bare-handed strike.
    fight->setup.mode = 15;
    const Human& o = Reach(3, 330601, 200);
    EXPECT_EQ(o.actionNumber, 800901);
    EXPECT_EQ(o.actionLevel, 300);
    EXPECT_EQ(o.attackReach, 1);
    EXPECT_EQ(o.areaSize, 0);
    EXPECT_EQ(o.areaShape, 5);

    // Mode 5's siege engines.
    fight->setup.mode = 5;
    Own().siegeRole = 1;
    Reach(2, 330601, 200);
    EXPECT_EQ(Own().actionNumber, 100601);
    EXPECT_EQ(Own().attackReach, 2);
    EXPECT_EQ(Own().areaSize, 2);
    EXPECT_EQ(Own().actionLevel, 10);
    Own().siegeRole = 2;
    Reach(2, 330601, 200);
    EXPECT_EQ(Own().attackReach, 8);
    EXPECT_EQ(Own().areaSize, 8);
    EXPECT_EQ(Own().actionLevel, 300);
    // The fighter is kept through the whole test, so the engine role is cleared before the hero
    // modes.
    Own().siegeRole = 0;

    // Mode 11's heroes: reach 7, or 5 for heroes 30 and 33..36; a hero skill keeps one ring.
    fight->setup.mode = 11;
    Own().heroIndex = 1;
    // The ordinary rule for 3306 would double band 4 to reach 8 at level 9. The hero's fixed 7 and
    // level 100 replace that.
    Reach(2, 330601, 9);
    EXPECT_EQ(Own().actionLevel, 100);
    EXPECT_EQ(Own().attackReach, 7);
    EXPECT_EQ(Own().areaSize, 1);
    EXPECT_EQ(Own().areaShape, 10);
    Own().heroIndex = 33;
    Reach(2, 100101, 9);
    EXPECT_EQ(Own().attackReach, 5);
    EXPECT_EQ(Own().areaShape, 0);

    // Mode 13 reaches as far as the hero's table says; a hero outside the table keeps the band.
    fight->setup.mode = 13;
    Own().heroIndex = 10;
    Reach(2, 100101, 1);
    // The expected reach is read from the table itself, so a change to the hero data does not
    // break this check.
    EXPECT_EQ(Own().attackReach, HeroTable::At(13, 10).reach);
    EXPECT_EQ(Own().areaShape, 4);
    Own().heroIndex = 200;
    Reach(2, 100101, 1);
    // Level 1 is band 1, which is what remains when the table has no entry for hero 200.
    EXPECT_EQ(Own().attackReach, 1);

    // Mode 19 keeps the reach it had and hands the action to the hero panel.
    fight->setup.mode = 19;
    int panelCalls = 0;
    // The hook gets the fighter by reference and may change it, so its reach of 3 must survive the
    // call and replace the 6 set below. The counter is a local captured by reference; TearDown
    // drops the hook before another test could call it.
    TKesh_Fight::ReachHooks().teamHeroAction = [&panelCalls](Human& own) {
        ++panelCalls;
        own.attackReach = 3;
    };
    Own().attackReach = 6;
    Reach(2, 100101, 1);
    EXPECT_EQ(Own().areaShape, 8);
    EXPECT_EQ(Own().attackReach, 3);
    EXPECT_EQ(panelCalls, 1);
}

TEST_F(ActionReach, AUnitReachesByItsKindAndLevel) {
    // Clears entry 7 before filling it, so no reach, area or item is left from the case before.
    // The returned reference points into the battle's table, which lets a caller set one more
    // field before computing.
    auto unit = [this](int32_t kind, int16_t level, uint8_t state = 0) -> Human& {
        Human& u = fight->units[7];
        u = Human{};
        u.kind = kind;
        u.actionNumber = 100101;
        u.actionLevel = level;
        u.actionState = state;
        return u;
    };
    // Kind 44008 has a fixed action: number and level are replaced, and a phase already at 3 goes
    // back to 0.
    unit(44008, 90).actionPhase = 3;
    fight->ComputeActionReach(1, 7);
    EXPECT_EQ(fight->units[7].actionNumber, 380601);
    EXPECT_EQ(fight->units[7].actionLevel, 1);
    EXPECT_EQ(fight->units[7].actionPhase, 0);
    EXPECT_EQ(fight->units[7].attackReach, 2);

    const struct {
        int32_t kind;
        int16_t level;
        // Reach 17 lies beyond any band, so it belongs to the kind. Kind 38520 at level 9 gets 4,
        // the player's band, where a unit's band would be 2. For 60001 the action state matters as
        // well: at level 59 the area is 0 in state 0 and 1 in state 4.
        uint8_t state, reach, area;
    } cases[] = {{44003, 10, 0, 17, 0}, {41399, 10, 0, 17, 0}, {38520, 9, 0, 4, 0}, {60001, 70, 0, 3, 1},
                 {60001, 59, 0, 2, 0},  {60001, 59, 4, 2, 1},  {60001, 100, 3, 4, 4}};
    for (const auto& c : cases) {
        unit(c.kind, c.level, c.state);
        fight->ComputeActionReach(1, 7);
        EXPECT_EQ(fight->units[7].attackReach, c.reach) << c.kind << " level " << c.level;
        EXPECT_EQ(fight->units[7].areaSize, c.area) << c.kind << " level " << c.level;
    }
    // The own companion (38520) also keeps its reach as a behaviour value.
    unit(38520, 9);
    fight->ComputeActionReach(1, 7);
    EXPECT_EQ(fight->units[7].moveValue, 4);
    // A ridable unit linked to a character hits one ring; a unit throwing an item none.
    unit(38179, 1).ownerId = 5;
    fight->ComputeActionReach(1, 7);
    EXPECT_EQ(fight->units[7].areaSize, 1);
    // The same kind at level 100 had area 4 in state 3, and state 4 gave one ring even at level
    // 59. The item in hand removes the area.
    unit(60001, 100, 4).hiddenWeapon.item = 16002;
    fight->ComputeActionReach(1, 7);
    EXPECT_EQ(fight->units[7].areaSize, 0);
    // An entry beyond the table changes nothing.
    fight->ComputeActionReach(1, 250);
}

}  // namespace
