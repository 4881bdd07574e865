// The advanced life-skill answers: byte 0 picks the work result (189/6), the practice result (189/19) or
// the zone bonus levels (194); the rest is the body after the sub-code. Whatever arrives, only the one
// record of the body's class and tier changes, the markers name a record or none, and the pending flag
// only ever clears.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

struct AdvancedSkillWorld {
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    Made<Tmirv_HighLevelSkill> skills;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    static AdvancedSkillWorld world;
    Tzor_Role& role = *world.role;
    Tmirv_HighLevelSkill& skills = *world.skills;
    role.lifeSkills = {};
    role.lifeSkills[2] = {1, 6, 10, 100};
    role.lifeSkills[9] = {0, 10, 50, 5};
    skills.changedRecord = 0;
    skills.workKind = data[0] >> 4 & 3;
    const auto before = role.lifeSkills;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    bool pending = data[0] & 0x40;
    const bool pendingBefore = pending;
    try {
        switch (data[0] % 3) {
            case 0: skills.ApplyWorkResult(body); break;
            case 1: skills.ApplyPracticeResult(body, pending); break;
            default: skills.SetZoneBonusLevels(body); break;
        }
    } catch (const ClientError&) {
        // A cut body or an item beyond the index: the message guard drops it.
    }
    for (size_t i = 0; i < role.lifeSkills.size(); ++i) {
        if (i == 2 || i == 9) continue;
        const auto& a = role.lifeSkills[i];
        const auto& b = before[i];
        if (a.group != b.group || a.skill != b.skill || a.level != b.level || a.experience != b.experience) __builtin_trap();
    }
    if (skills.changedRecord != 0 && skills.changedRecord != 3 && skills.changedRecord != 10) __builtin_trap();
    if (pending && !pendingBefore) __builtin_trap();
    return 0;
}
