/*
 * Answers two inner-force questions of the combat commands from the role's attributes, read afresh
 * on each call; without a role the answers are 0 and false.
 */
#include "app/arts_more_wiring.h"

#include "base/global.h"
#include "hud/zor_commandform_combat.h"
#include "player/zor_role.h"

namespace {
// The equipped inner-force art (category 6) and the level and proficiency of basic art 6 (基本内功).
constexpr int32_t EquippedInnerArt = 90, BasicInnerLevel = 110, BasicInnerProficiency = 111;
}  // namespace

void WireArtsMore() {
    CombatCommandServices& c = combatcommands::Services();
    c.chosenInnerSkill = [] {
        const auto* role = find<Tzor_Role>();
        return role ? static_cast<int32_t>(role->Attr(EquippedInnerArt)) : 0;
    };
    c.hasBasicInnerForce = [] {
        const auto* role = find<Tzor_Role>();
        // Either value is enough: level 0 with proficiency 5 counts as having the art.
        return role && (role->Attr(BasicInnerLevel) != 0 || role->Attr(BasicInnerProficiency) != 0);
    };
}

void UnwireArtsMore() {
    CombatCommandServices& c = combatcommands::Services();
    c.chosenInnerSkill = nullptr;
    c.hasBasicInnerForce = nullptr;
}
