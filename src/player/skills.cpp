// The learnt martial arts, the sect rules for equipped arts, rescaling on leaving a sect, the advanced
// life skills and the medicine box.
#include <algorithm>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "player/zor_role.h"

namespace {

// Attribute 180 holds the number of learnt arts. Clamping it to the table size keeps loops over
// the skill slots in range even if the attribute is not.
int32_t SkLearnt(const Tzor_Role& role) {
    return std::clamp<int32_t>(static_cast<int32_t>(role.Attr(180)), 0, Tzor_Role::SkillSlots);
}

bool SkContestSect(int32_t sect) {
    constexpr int32_t Sects[] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};
    return std::find(std::begin(Sects), std::end(Sects), sect) != std::end(Sects);
}

bool SkBarredArt(uint16_t skill) {
    return skill == 3831 || skill == 3832 || skill == 3833 || skill == 3839 || skill == 3868;
}

}  // namespace

void Tzor_Role::SetSkill(uint16_t skill, int32_t level, int32_t experience) {
    // Level and experience both 0 mean forgetting the art; level 0 with some experience is still
    // stored.
    if (level == 0 && experience == 0) return RemoveSkill(skill);
    if (level < 0 || level > 0xFFFF) throw RangeError();
    bool found = false;
    const int32_t n = SkLearnt(*this);
    for (int32_t i = 0; i < n; ++i) {
        SkillSlot& s = skills[static_cast<size_t>(i)];
        if (s.skill != skill) continue;
        s.level = static_cast<uint16_t>(level);
        s.experience = experience;
        found = true;
    }
    // A new art goes right behind the learnt ones and raises the count. With a full table it is
    // dropped without an error.
    if (found || n >= SkillSlots) return;
    skills[static_cast<size_t>(n)] = {0, static_cast<uint16_t>(level), experience, skill};
    StoreAttr(180, n + 1);
}

void Tzor_Role::RemoveSkill(uint16_t skill) {
    const int32_t n = SkLearnt(*this);
    for (int32_t i = 0; i < n; ++i) {
        if (skills[static_cast<size_t>(i)].skill != skill) continue;
        // Closes the gap so that the learnt arts stay in the first n slots. With n = 5 and i = 1,
        // slots 2 to 4 move to 1 to 3 and slot 4 is cleared.
        std::move(skills.begin() + i + 1, skills.begin() + n, skills.begin() + i);
        skills[static_cast<size_t>(n - 1)] = SkillSlot{};
        StoreAttr(180, n - 1);
        break;
    }
    // Attributes 85 to 99 hold the equipped arts, so a forgotten art must be taken out of them
    // too.
    for (int32_t k = 85; k <= 99; ++k)
        if (Attr(k) == skill) StoreAttr(k, 0);
    // Worn items may have depended on the art, so their requirements are tested again once it is
    // gone.
    for (int32_t slot = 1; slot <= 9; ++slot) {
        const uint16_t item = equipment[static_cast<size_t>(slot)].item;
        if (item != 0 && !MeetsItemRequirements(item)) UnequipSlot(slot);
    }
}

// Mode 1 asks for below the level or not learnt, mode 2 for at least the level, mode 3 for the
// same but no higher than 200. At level 30 against 30, mode 1 fails and mode 2 holds. Skill 0
// counts as not learnt, so free slots never match.
bool Tzor_Role::TestSkillLevel(uint16_t skill, int32_t level, int32_t mode) const {
    const auto it = std::find_if(skills.begin(), skills.end(), [&](const SkillSlot& s) { return s.skill == skill && skill != 0; });
    const bool learnt = it != skills.end();
    switch (mode) {
        case 1: return !learnt || it->level < level;
        case 2: return learnt && it->level >= level;
        case 3: return learnt && it->level >= level && it->level <= 200;
        default: return false;
    }
}

bool Tzor_Role::HasSkill(uint16_t skill) const {
    return std::any_of(skills.begin(), skills.end(), [&](const SkillSlot& s) { return s.skill == skill; });
}

bool Tzor_Role::IsSkillDroppedOnRescale(uint16_t skill) {
    constexpr uint16_t Dropped[] = {1050, 1051, 1125, 1127, 1128, 1214, 1215, 1216, 1314, 1315, 1325, 1334, 1335,
                                    1336, 1424, 1425, 1426, 1503, 1523, 1524, 1525, 1912, 1913, 1915, 2130, 2131,
                                    2132, 2225, 2226, 2227, 2311, 2312, 2313, 2514, 2515, 2516, 2623, 2624, 2625,
                                    2728, 3207, 3208, 3209, 3311, 3312, 3314, 3613, 3614, 3615, 5529};
    return std::find(std::begin(Dropped), std::end(Dropped), skill) != std::end(Dropped);
}

void Tzor_Role::RescaleSkills(uint8_t numerator, uint8_t denominator) {
    if (denominator == 0) throw RangeError();
    // Multiplies in 64 bits before dividing and rounds down: level 155 at 2/3 gives 310 / 3 = 103.
    auto scaled = [&](int64_t level) { return level * numerator / denominator; };
    // The fifteen basic groups keep their level at 100 + 2g and their experience at 101 + 2g.
    // Levels are capped at 65535 and experience starts again from 0.
    for (int32_t g = 0; g < 15; ++g) {
        StoreAttr(100 + 2 * g, std::min<int64_t>(0xFFFF, scaled(Attr(100 + 2 * g))));
        StoreAttr(101 + 2 * g, 0);
    }
    for (int32_t i = 0; i < SkLearnt(*this);) {
        SkillSlot& s = skills[static_cast<size_t>(i)];
        const int64_t level = scaled(s.level);
        if ((s.skill >= 5500 && s.skill <= 5529) || IsSkillDroppedOnRescale(s.skill) || level == 0) {
            RemoveSkill(s.skill);
            // The index stays put because RemoveSkill has moved the next art into this slot; the
            // count is read afresh by the loop condition.
            continue;
        }
        s.level = static_cast<uint16_t>(level);
        s.experience = 0;
        ++i;
    }
    // RemoveSkill tests the worn items only when an art is dropped. Arts that merely lost levels
    // can break a requirement too, so all are tested again here.
    for (int32_t slot = 1; slot <= 9; ++slot) {
        const uint16_t item = equipment[static_cast<size_t>(slot)].item;
        if (item != 0 && !MeetsItemRequirements(item)) UnequipSlot(slot);
    }
    Host().RebuildSkillLists();
}

void Tzor_Role::DropForeignSectMartialArts() {
    const int32_t own = GetSect();
    // Selecting art 0 asks for the slot to be emptied; the role's own attributes are not changed
    // here.
    auto clear = [](int32_t slot) { Host().SendSelectMartialArt(static_cast<uint8_t>(slot), 0); };
    if (own != 19 && own != 12 && own != 15 && own != 26 && own != 32) return;
    for (int32_t slot = 0; slot < 15; ++slot) {
        const auto art = static_cast<uint16_t>(Attr(85 + slot));
        // The hundreds of an art number give its sect: 1906 / 100 = 19, so sect 19 keeps it.
        if (art == 0 || art / 100 == own) continue;
        if (own == 19) {
            clear(slot);
        } else if (SkBarredArt(art)) {
            clear(slot);
            return;
        } else if (SkContestSect(art / 100)) {
            clear(slot);
        }
    }
}

void Tzor_Role::RemoveLifeSkill(uint8_t group, uint8_t skill) {
    for (LifeSkillEntry& e : lifeSkills)
        if (e.group == group && e.skill == skill) {
            e = LifeSkillEntry{};
            notices::Notice("删除成功"_gbk);
            break;
        }
    // Moves the used entries to the front in their old order, so the freed one leaves no gap.
    std::stable_partition(lifeSkills.begin(), lifeSkills.end(), [](const LifeSkillEntry& e) { return e.skill != 0; });
    for (LifeSkillEntry& e : lifeSkills)
        if (e.skill == 0) e = LifeSkillEntry{};
}

int32_t Tzor_Role::FindMedicine(uint16_t item) const {
    // Item 0 marks a free entry, so it must not be found as a medicine.
    if (item == 0) return -1;
    for (size_t i = 0; i < medicineBox.size(); ++i)
        if (medicineBox[i].item == item) return static_cast<int32_t>(i);
    return -1;
}

void Tzor_Role::AddMedicine(uint16_t item, uint16_t count) {
    if (item == 0) return;
    const int32_t at = FindMedicine(item);
    if (at >= 0) {
        MedicineEntry& e = medicineBox[static_cast<size_t>(at)];
        // The sum is formed in 32 bits and tested before storing: 65000 + 1000 = 66000 exceeds
        // 65535 and throws, leaving the count unchanged.
        if (int32_t{e.count} + count > 0xFFFF) throw RangeError();
        e.count = static_cast<uint16_t>(e.count + count);
        return;
    }
    // A new medicine takes the first free entry. If the box is full, nothing is added and no error
    // is raised.
    for (MedicineEntry& e : medicineBox)
        if (e.item == 0) {
            e = {item, count};
            return;
        }
}

void Tzor_Role::TakeMedicine(uint16_t item, uint16_t count) {
    const int32_t at = FindMedicine(item);
    if (at < 0) return;
    MedicineEntry& e = medicineBox[static_cast<size_t>(at)];
    // Taking as many as are held, or more, frees the entry, so the count cannot wrap below 0.
    if (count < e.count) e.count = static_cast<uint16_t>(e.count - count);
    else e = MedicineEntry{};
}

int32_t Tzor_Role::GetMedicineCount(uint16_t item) const {
    const int32_t at = FindMedicine(item);
    // A medicine that is not in the box gives -1, not 0.
    return at < 0 ? -1 : medicineBox[static_cast<size_t>(at)].count;
}

bool Tzor_Role::IsMedicineBoxEmpty() const {
    return std::all_of(medicineBox.begin(), medicineBox.end(), [](const MedicineEntry& e) { return e.item == 0; });
}
