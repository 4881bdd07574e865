#pragma once
// The team battle mode's hero skill table: one row per hero 1..14, with the targeting kind of the hero's skill.
#include <array>
#include <cstddef>
#include <cstdint>

struct TeamHeroSkillRow {
    uint8_t targetKind = 0;
};

struct TeamHeroSkillTable {
    static constexpr int32_t Heroes = 14;
    std::array<TeamHeroSkillRow, Heroes> rows{};

    // The row of hero 1..14; null for any other index.
    const TeamHeroSkillRow* Row(int32_t hero) const;
    TeamHeroSkillRow* Row(int32_t hero);
    void Clear() { rows = {}; }
};
TeamHeroSkillTable& TeamHeroSkills();
