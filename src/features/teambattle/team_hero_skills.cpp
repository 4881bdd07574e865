#include "features/teambattle/team_hero_skills.h"

const TeamHeroSkillRow* TeamHeroSkillTable::Row(int32_t hero) const {
    if (hero < 1 || hero > Heroes) return nullptr;
    return &rows[static_cast<size_t>(hero - 1)];
}

TeamHeroSkillRow* TeamHeroSkillTable::Row(int32_t hero) {
    return const_cast<TeamHeroSkillRow*>(static_cast<const TeamHeroSkillTable&>(*this).Row(hero));
}

uint16_t TeamHeroSkillTable::Entry(int32_t hero, int32_t p) const {
    const TeamHeroSkillRow* row = Row(hero);
    if (!row || p < 1 || p > TeamHeroSkillRow::ItemSlots) return 0;
    return row->entries[static_cast<size_t>(p - 1)];
}

TeamHeroSkillTable& TeamHeroSkills() {
    static TeamHeroSkillTable table;
    return table;
}
