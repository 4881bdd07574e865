#pragma once
// The team battle mode's hero skill table: one row per hero 1..14, with the hero's targeting kind and,
// per item slot 1..6, the 16-bit number the item use of that slot sends.
#include <array>
#include <cstddef>
#include <cstdint>

struct TeamHeroSkillRow {
    static constexpr int32_t ItemSlots = 6;
    uint8_t targetKind = 0;
    std::array<uint16_t, ItemSlots> entries{};  // item slot p at entries[p - 1]
};

struct TeamHeroSkillTable {
    static constexpr int32_t Heroes = 14;
    std::array<TeamHeroSkillRow, Heroes> rows{};

    // The row of hero 1..14; null for any other index.
    const TeamHeroSkillRow* Row(int32_t hero) const;
    TeamHeroSkillRow* Row(int32_t hero);
    // Entry p (1..6) of the hero's row; 0 when the hero or the slot is out of the table.
    uint16_t Entry(int32_t hero, int32_t p) const;
    void Clear() { rows = {}; }
};
TeamHeroSkillTable& TeamHeroSkills();
