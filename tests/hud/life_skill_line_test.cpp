// The work-skill line: which skill each source picks, the entry percentage and the tool table (the ten
// seconds of a record a work result changed are driven from the result, tests/handlers).
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/life_skill_line.h"
#include "player/zor_role.h"

namespace {

using lifeskillline::Lines;

TEST(LifeSkillLine, ToolSkillIndexRanges) {
    struct Case {
        uint16_t tool;
        int32_t skill;
    };
    // Neighbouring numbers pin both ends of a range: 63181 gives 0 but 63182 gives 5, and 63191
    // still gives 5 where 63192 gives 6. Tool 0 and numbers past the last range, such as 63512,
    // also give 0.
    for (const Case c : {Case{63182, 5}, Case{63191, 5}, Case{63192, 6}, Case{63232, 3}, Case{63257, 0},
                         Case{63291, 10}, Case{63292, 5}, Case{63402, 5}, Case{63511, 10}, Case{63512, 0},
                         Case{63181, 0}, Case{0, 0}})
        EXPECT_EQ(lifeskillline::ToolSkillIndex(c.tool), c.skill) << c.tool;
}

TEST(LifeSkillLine, SelectorPicksTheSkill) {
    Tzor_Role role;
    role.lifeSkills[5] = {1, 2, 6, 500};
    // The third value is the level and the fourth the experience: 159 x 100 / ((0 + 4)^2 x 10) =
    // 99.375, shown as 99%.
    role.lifeSkills[15] = {1, 3, 0, 159};
    role.lifeSkillTier1[0] = 7;
    role.lifeSkillTier1Exp[0] = 1234;
    role.lifeSkillTier3[10] = 2;
    role.lifeSkillTier3Exp[10] = 88;
    struct Case {
        uint8_t selector;
        std::vector<LifeSkillLine> lines;
    };
    // The selector's range picks the array: 1 reads slot 0 of tier 1, 105 and 115 read
    // lifeSkills[5] and [15], and 211 reads slot 10 of tier 3. The selectors in the last row fall
    // just past or between these ranges and must give no line.
    const std::vector<Case> cases = {
        {0, {}},
        {1, {{7, "1234"}}},
        {105, {{6, "50%"}}},       // 500 x 100 / ((6 + 4)^2 x 10)
        {115, {{0, "99%"}}},       // integer division
        {211, {{2, "88"}}},
        {12, {}}, {99, {}}, {116, {}}, {200, {}}, {212, {}},
    };
    for (const Case& c : cases) {
        role.workSkill = c.selector;
        EXPECT_EQ(Lines(role, nullptr, 0), c.lines) << int(c.selector);
    }
}

TEST(LifeSkillLine, AutomaticWorkByClass) {
    Tzor_Role role;
    // At level 6 the divisor is (6 + 4)^2 x 10 = 1000, so 1000 experience shows exactly 100% with
    // the level still 6.
    role.lifeSkills[0] = {1, 1, 6, 1000};
    role.alchemyLevel = 4;
    role.alchemyExperience = 77;
    role.lifeSkillTier3[3] = 9;
    role.lifeSkillTier3Exp[3] = 300;
    role.lifeSkillTier1[10] = 5;
    role.lifeSkillTier1Exp[10] = 42;
    Tmirv_HighLevelSkill skills;
    skills.autoWork = 1;
    struct Case {
        uint8_t workClass, entry;
        uint16_t tool;
        uint8_t index;
        std::vector<LifeSkillLine> lines;
    };
    // Class 0 counts its entry from 1, so entry 0 gives nothing. Class 1 shows alchemy. Class 2
    // goes by the tool when it has a skill (63232 gives 3, so tier 3 slot 3), otherwise by the
    // index into tier 1, where 11 is past the end. Class 3 gives no line even with an entry set.
    for (const Case& c : std::vector<Case>{{0, 1, 0, 0, {{6, "100%"}}},
                                            {0, 0, 0, 0, {}},
                                            {1, 0, 0, 0, {{4, "77"}}},
                                            {2, 0, 63232, 0, {{9, "300"}}},
                                            {2, 0, 0, 10, {{5, "42"}}},
                                            {2, 0, 0, 11, {}},
                                            {3, 1, 0, 0, {}}}) {
        skills.autoWorkClass = c.workClass;
        skills.autoWorkEntry = c.entry;
        skills.autoWorkTool = c.tool;
        skills.autoWorkIndex = c.index;
        EXPECT_EQ(Lines(role, &skills, 0), c.lines) << int(c.workClass);
    }
    skills.autoWork = 0;
    EXPECT_TRUE(Lines(role, &skills, 0).empty());
}

TEST(LifeSkillLine, DrawsBelowTheMessageWindowAndMovesWhenCollapsed) {
    uitest::RecordingPainter painter;
    Made<Tzor_Role> role;
    role->workSkill = 1;
    role->lifeSkillTier1[0] = 12;
    role->lifeSkillTier1Exp[0] = 5;
    lifeskillline::Draw(100, false, 0);
    // The label, the level and the experience are drawn as separate texts in this order; the
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(painter.texts.size(), 3u);
    EXPECT_EQ(painter.texts[0].x, 160);
    EXPECT_EQ(painter.texts[0].y, 428);
    EXPECT_EQ(painter.texts[0].text, "Lv   /");
    EXPECT_EQ(painter.texts[1].text, " 12");
    EXPECT_EQ(painter.texts[1].x, 176);
    EXPECT_EQ(painter.texts[2].text, "5");
    EXPECT_EQ(painter.texts[2].x, 228);
    EXPECT_EQ(painter.texts[2].back, 0x001F);
    // Without this, text 0 would still be the label of the first draw.
    painter.texts.clear();
    lifeskillline::Draw(100, true, 0);
    // Collapsed, the line sits 110 pixels lower, 538 instead of 428.
    EXPECT_EQ(painter.texts.at(0).y, 538);
}

}  // namespace
