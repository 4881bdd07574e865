/*
 * Works out which life skill lines apply and paints them all at one spot. Draw finds the role and
 * the skill state, asks Lines for the entries and paints each at the same height. Lines gathers at
 * most three: the chosen work skill, the record that changed last and the running auto work, with
 * levels and experience taken from the role's tables. It isn't a pure query, since it also clears
 * the changed record once its time is up.
 */
#include "hud/life_skill_line.h"

#include <cstdio>
#include <optional>

#include "base/gbk.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"

namespace lifeskillline {

// Three runs of 110 item numbers are each cut into eleven blocks of ten, and the block picks the
// skill from the table. Tool 63305 is 13 past 63292, so it falls in block 1 and gives skill 6.
int32_t ToolSkillIndex(uint16_t tool) {
    static constexpr int32_t blocks[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
    for (int32_t start : {63182, 63292, 63402}) {
        if (tool >= start && tool < start + 110) return blocks[(tool - start) / 10];
    }
    return 0;
}

// A level's step is ten times the square of level + 4. Level 6 needs 1000, so 250 experience gives
// 25; the fraction is dropped and nothing caps the result at 100.
int64_t EntryPercent(int32_t level, int32_t experience) {
    const int64_t step = int64_t(level + 4) * (level + 4) * 10;
    return int64_t(experience) * 100 / step;  // step is at least 160
}

namespace {

// Both answer no line for an index outside the role's tables.
std::optional<LifeSkillLine> LslEntry(const Tzor_Role& role, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(role.lifeSkills.size())) return std::nullopt;
    const LifeSkillEntry& e = role.lifeSkills[static_cast<size_t>(index)];
    return LifeSkillLine{e.level, std::to_string(EntryPercent(e.level, e.experience)) + "%"};
}

std::optional<LifeSkillLine> LslTier(const std::array<uint8_t, 11>& levels, const std::array<int32_t, 11>& exp,
                                     int32_t index) {
    if (index < 0 || index >= 11) return std::nullopt;
    return LifeSkillLine{levels[static_cast<size_t>(index)], std::to_string(exp[static_cast<size_t>(index)])};
}

}  // namespace

std::vector<LifeSkillLine> Lines(const Tzor_Role& role, Tmirv_HighLevelSkill* skills, uint32_t now) {
    std::vector<LifeSkillLine> out;
    auto add = [&out](const std::optional<LifeSkillLine>& line) {
        if (line) out.push_back(*line);
    };
    const int32_t sel = role.workSkill;
    // The range of the number tells which table it means, and the offset is the index in it: 203
    // reads index 2 of the third tier. A number between the ranges adds no line.
    if (sel >= 1 && sel <= 11) add(LslTier(role.lifeSkillTier1, role.lifeSkillTier1Exp, sel - 1));
    else if (sel >= 100 && sel <= 115) add(LslEntry(role, sel - 100));
    else if (sel >= 201 && sel <= 211) add(LslTier(role.lifeSkillTier3, role.lifeSkillTier3Exp, sel - 201));
    if (!skills) return out;
    // The skill record a work or practice result changed last shows for ten seconds, then goes for good.
    if (skills->changedRecord != 0) {
        // Record numbers count from 1 because 0 stands for none, hence the minus one.
        if (now - skills->changeTime < 10'000) add(LslEntry(role, skills->changedRecord - 1));
        else skills->changedRecord = 0;
    }
    if (skills->autoWork != 0) {
        // autoWorkEntry counts from 1, while autoWorkIndex goes in as it stands; LslTier drops it
        // when it is outside 0..10. In class 2 a tool decides both the tier and the index.
        switch (skills->autoWorkClass) {
            case 0: if (skills->autoWorkEntry >= 1) add(LslEntry(role, skills->autoWorkEntry - 1)); break;
            case 1: out.push_back({role.alchemyLevel, std::to_string(role.alchemyExperience)}); break;
            case 2:
                if (skills->autoWorkTool != 0)
                    add(LslTier(role.lifeSkillTier3, role.lifeSkillTier3Exp, ToolSkillIndex(skills->autoWorkTool)));
                else
                    add(LslTier(role.lifeSkillTier1, role.lifeSkillTier1Exp, skills->autoWorkIndex));
                break;
            default: break;
        }
    }
    return out;
}

void Draw(int32_t left, bool panelCollapsed, uint32_t now) {
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    const int32_t y = panelCollapsed ? 538 : 428;
    UiPainter& paint = Painter();
    for (const LifeSkillLine& line : Lines(*role, find<Tmirv_HighLevelSkill>(), now)) {
        char level[16];
        // Right-aligned in three places to sit in the gap between "Lv" and the slash: level 7
        // becomes two blanks and a 7.
        std::snprintf(level, sizeof level, "%3s", std::to_string(line.level).c_str());
        paint.DrawText(0, left + 60, y, 0, 0xFFFF, 0x001F, 100, 20, "Lv   /", true);
        paint.DrawText(0, left + 76, y, 0, 0xFFE0, 0x001F, 200, 20, level, true);
        paint.DrawText(0, left + 128, y, 0, 0x07E0, 0x001F, 200, 20, line.value, true);
    }
}

}  // namespace lifeskillline
