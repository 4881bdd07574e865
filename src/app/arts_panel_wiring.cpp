/*
 * Connects the martial-arts panel to its button and to the battle's hot keys. The button path
 * refuses merchants, then focuses and rebuilds the panel and hides its neighbours. The hot-key
 * hooks only read the panel's lists, and give 0 while no panel exists.
 */
#include "app/arts_panel_wiring.h"

#include "artwin/zor_infoform.h"
#include "artwin/zor_infoform2.h"
#include "artwin/zor_wugonform.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/command_buttons.h"
#include "battle/targeting.h"
#include "hud/zor_commandform.h"
#include "hud/zor_sysform.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int32_t FaceCode = 230;

// Both ranges include their ends; the second is the first shifted by 127, so 11 and 138 match
// while 19 and 137 do not.
bool IsMerchantFace(int64_t face) { return (face >= 11 && face <= 18) || (face >= 138 && face <= 145); }

// The battle names a weapon by its class (11 blade, 12 sword, 13 staff, 14 spear, 15 whip; anything
// else fights bare-handed); the panel keeps one list per category.
int32_t ListOfWeaponCategory(int32_t category) {
    // List numbers do not follow category order: 12 gives list 2, but 14 gives list 1.
    switch (category) {
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    default: return 11;
    }
}

template <class W> void HideWindow(Tzor_MenuHandler& windows) {
    // Only a visible window is queued for hiding; a missing or hidden one is skipped.
    if (auto* w = find<W>(); w && w->visible) windows.QueueHide(w);
}

}  // namespace

void RebuildMartialArtsPanel() {
    if (auto* panel = find<Tzor_WugonForm>()) panel->RebuildSkillLists();
}

void PressMartialArtsButton() {
    const auto* role = find<Tzor_Role>();
    // Without a role the merchant test is passed over and the panel can still open.
    if (role && IsMerchantFace(role->Attr(FaceCode))) return notices::Notice("商人,不能使用此指令"_gbk);
    auto* windows = find<Tzor_MenuHandler>();
    auto* panel = find<Tzor_WugonForm>();
    // Checked before any change, so a missing window leaves focus and the other panels as they
    // were.
    if (!windows || !panel) return;
    windows->SetFocus(panel);
    panel->RebuildSkillLists();
    HideWindow<Tzor_InfoForm>(*windows);
    HideWindow<Tzor_InfoForm2>(*windows);
    HideWindow<Tzor_CommandForm>(*windows);
    HideWindow<Tzor_SysForm>(*windows);
    HideWindow<Tzor_ItemForm>(*windows);
}

void WireArtsPanel() {
    // The ultimate arts' hot-key slots are the entries of the panel's ultimate list.
    TheCommandButtonHooks().hotKeySkill = [](int32_t slot) {
        const auto* panel = find<Tzor_WugonForm>();
        return panel ? panel->HotKeySkill(Tzor_WugonForm::UltimateList, slot) : 0;
    };
    TheBattleInputHooks().categoryHotKeySkill = [](int32_t category, int32_t slot) {
        const auto* panel = find<Tzor_WugonForm>();
        // Category 14 reads list 1 at the given slot, and an unlisted category such as 20 reads
        // list 11.
        return panel ? panel->HotKeySkill(ListOfWeaponCategory(category), slot) : 0;
    };
}

void UnwireArtsPanel() {
    TheCommandButtonHooks().hotKeySkill = nullptr;
    TheBattleInputHooks().categoryHotKeySkill = nullptr;
}
