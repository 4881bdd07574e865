/*
 * Both lookups share the bounds check of the const one, so hero 1 reads index 0 and heroes 0 and
 * 15 give null.
 */
#include "features/teambattle/team_hero_skills.h"

const TeamHeroSkillRow* TeamHeroSkillTable::Row(int32_t hero) const {
    if (hero < 1 || hero > Heroes) return nullptr;
    return &rows[static_cast<size_t>(hero - 1)];
}

TeamHeroSkillRow* TeamHeroSkillTable::Row(int32_t hero) {
    return const_cast<TeamHeroSkillRow*>(static_cast<const TeamHeroSkillTable&>(*this).Row(hero));
}

TeamHeroSkillTable& TeamHeroSkills() {
    static TeamHeroSkillTable table;
    return table;
}
