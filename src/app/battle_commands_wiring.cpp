// The battle command buttons' reach into the role, the item table, the data folder and the battle screen.
#include <algorithm>

#include "app/battle_wiring.h"
#include "base/global.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_file.h"
#include "platform/msgbox.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {
// The equipment slot of the weapon in hand.
constexpr int32_t WeaponSlot = 6;
// The role's codes of the fifteen selected skills.
constexpr int32_t SelectedSkillCode = 85;
}  // namespace

// Each slot looks its object up when it is called, not when it is wired, so the role, the item
// table or the fight may come and go in between. While one is missing, the slot answers zero,
// false or nothing.
void WireBattleCommands() {
    CommandButtonHooks& h = TheCommandButtonHooks();
    h.ownCharacterId = [] {
        const auto* role = find<Tzor_Role>();
        return role ? role->id : 0;
    };
    h.ownSect = [] {
        const auto* role = find<Tzor_Role>();
        return role ? static_cast<int32_t>(role->GetSect()) : 0;
    };
    h.selectedSkill = [](int32_t slot) {
        const auto* role = find<Tzor_Role>();
        // The skills sit in consecutive codes: slot 0 reads code 85 and slot 14 reads 99. The
        // range check keeps other slots from reading unrelated role values.
        return role && slot >= 0 && slot < 15 ? static_cast<int32_t>(role->Attr(SelectedSkillCode + slot)) : 0;
    };
    h.skillLevel = [](int32_t skill) {
        const auto* role = find<Tzor_Role>();
        // The range is checked before the narrowing to 16 bits; otherwise 65537 would wrap to 1
        // and return another skill's level.
        return role && skill > 0 && skill <= 0xFFFF ? static_cast<int32_t>(role->GetSkillLevel(static_cast<uint16_t>(skill))) : 0;
    };
    h.knowsSkill = [](int32_t skill) {
        const auto* role = find<Tzor_Role>();
        // A zero entry is passed over, so asking for skill 0 answers false even when the list
        // holds such entries.
        return role && std::any_of(role->skills.begin(), role->skills.end(),
                                   [skill](const SkillSlot& s) { return s.skill != 0 && s.skill == skill; });
    };
    h.weaponInHand = [] {
        auto* role = find<Tzor_Role>();
        if (!role) return std::pair<int32_t, int32_t>{0, 0};
        const EquipmentSlot& e = role->Equipment(WeaponSlot);
        return std::pair<int32_t, int32_t>{e.item, e.value};
    };
    h.weaponKind = [](int32_t item) {
        const auto* items = find<Tzor_ItemTable>();
        // Unlike the skill lookup, 0 passes this check and goes to the table.
        return items && item >= 0 && item <= 0xFFFF ? static_cast<int32_t>(items->KindOf(static_cast<uint16_t>(item))) : 0;
    };
    h.showError = [](const std::string& text) { platform::ShowMessageBox(text, "", platform::MessageButtons::Ok); };
    h.dataRoot = [] { return DataRoot(); };

    BattleScreenHooks& screen = TheBattleScreenHooks();
    screen.setUpBattle = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->SetUpBattle();
    };
    screen.resetView = [] {
        if (auto* fight = find<TKesh_Fight>()) fight->ResetView();
    };
}
