#include "features/stalls/mirv_highlevelskill.h"

#include <algorithm>

#include "base/global.h"
#include "player/zor_role.h"

namespace {

template <class Test> int32_t HlsCountThirdPage(Test test) {
    const auto* role = find<Tzor_Role>();
    if (!role) return 0;
    const BagPage& p = role->Page(3);
    const int32_t shown = std::clamp(p.length, 0, BagPage::Slots);
    return static_cast<int32_t>(
        std::count_if(p.slots.begin(), p.slots.begin() + shown, [&](const InventorySlot& s) { return s.item != 0 && test(s.item); }));
}

}  // namespace

bool Tmirv_HighLevelSkill::HasFragments(int32_t kind) const {
    const int32_t needed = kind == 1 ? 15 : kind == 2 ? 20 : 0;
    if (needed == 0) return false;
    return HlsCountThirdPage([](uint16_t item) { return item >= 56000 && item <= 56999; }) >= needed;
}

int32_t Tmirv_HighLevelSkill::CountThirdPageItem(uint16_t item) const {
    return HlsCountThirdPage([item](uint16_t held) { return held == item; });
}

bool Tmirv_HighLevelSkill::TakeScrollPill(uint16_t item, uint16_t value, uint8_t uses, uint32_t now) {
    if (item != 37339 && item != 37340) return false;
    PillSlot& row = pills[item == 37339 ? 13 : 14];
    if (row.busy != 0 && now - row.busy < ScrollPillMs) return false;
    // 0 means free: a start on tick 0 is kept as 1.
    row = {item, value, uses, now != 0 ? now : 1u};
    return true;
}

// --- composition: the advanced-skill tests and the life-skill entries ---

bool Tmirv_HighLevelSkill::HasSkillLevel(int32_t tier, int32_t skill, int32_t level) const {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    for (const LifeSkillEntry& e : role->lifeSkills) {
        if (e.skill != skill || e.level < level) continue;
        if (tier >= 21 && tier <= 23 ? e.group == tier - 20 : tier == 20 || tier == 24 || e.group == tier) return true;
    }
    return false;
}

int32_t GetLifeSkillValue(const Tzor_Role& role, int32_t group, int32_t skill) {
    for (const LifeSkillEntry& e : role.lifeSkills)
        if (e.skill == skill && (group == 0 ? e.level != 0 : e.group == group)) return e.level;
    return 0;
}

int32_t FindLifeSkillEntry(const Tzor_Role& role, int32_t group, int32_t skill) {
    for (size_t i = 0; i < role.lifeSkills.size(); ++i)
        if (role.lifeSkills[i].skill == skill && role.lifeSkills[i].group == group) return static_cast<int32_t>(i);
    return -1;
}

// The pick callbacks are filled in by the work engine; until then a pick does nothing.
void Tmirv_HighLevelSkill::OnPartnerPicked() {}
void Tmirv_HighLevelSkill::OnWorkerPicked() {}
