// The command panel's reach into the martial-arts tables, and the range marking the command buttons clear.
#include <cstdint>
#include <string>

#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/highlight.h"
#include "battle/kesh_fight.h"
#include "martial/quen_kf_unit.h"

namespace {

// The skill-attribute record of a skill, null when it has none.
const SkillAttrRecord* BpAttribute(int32_t skill) {
    const auto* kf = find<TQuen_KFManager>();
    const int32_t at = kf ? kf->FindSkillAttr(skill) : -1;
    if (at < 0 || static_cast<size_t>(at) >= SkillAttrs.size()) return nullptr;
    return &SkillAttrs[static_cast<size_t>(at)];
}

}  // namespace

void WireBattlePanel() {
    TKesh_Fight::PanelHooks& panel = TKesh_Fight::ThePanelHooks();
    panel.skillName = [](int32_t skill) {
        const auto* kf = find<TQuen_KFManager>();
        return kf ? kf->GetSkillName(skill) : std::string();
    };
    // The internal-force actions a martial art allows are the low bits of its command value.
    panel.forceMask = [](int32_t skill) {
        const SkillAttrRecord* attr = BpAttribute(skill);
        return attr ? static_cast<uint16_t>(attr->CommandValue) : uint16_t{0};
    };
    // With no command selected, marking all three kinds of range again leaves every mark around the own
    // fighter cleared.
    TheCommandButtonHooks().clearRangeMarking = [] {
        if (auto* fight = find<TKesh_Fight>()) BattleHighlightRange(*fight, 3, 0);
    };
}

void UnwireBattlePanel() {
    TKesh_Fight::PanelHooks& panel = TKesh_Fight::ThePanelHooks();
    panel.skillName = nullptr;
    panel.forceMask = nullptr;
    TheCommandButtonHooks().clearRangeMarking = nullptr;
}
