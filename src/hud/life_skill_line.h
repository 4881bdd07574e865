#pragma once
// The line under the message window that shows the life skill the character works with: its level and
// its experience, or the percentage towards the next level for a skill entry.
#include <cstdint>
#include <string>
#include <vector>

class Tzor_Role;
class Tmirv_HighLevelSkill;

struct LifeSkillLine {
    int32_t level = 0;
    std::string value;  // experience, or "NN%"
    bool operator==(const LifeSkillLine&) const = default;
};

namespace lifeskillline {
// The advanced skill a work tool serves (0 for any other item number).
int32_t ToolSkillIndex(uint16_t tool);
// The percentage of a skill entry towards its next level.
int64_t EntryPercent(int32_t level, int32_t experience);
// Every line that applies, in drawing order (later ones over earlier ones). A recently trained entry
// whose ten seconds have passed is cleared on the skill state.
std::vector<LifeSkillLine> Lines(const Tzor_Role& role, Tmirv_HighLevelSkill* skills, uint32_t now);
// Draws the lines for the message window whose left edge is `left`.
void Draw(int32_t left, bool panelCollapsed, uint32_t now);
}  // namespace lifeskillline
