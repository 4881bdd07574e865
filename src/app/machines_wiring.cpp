#include "app/machines_wiring.h"

#include <functional>

#include "base/global.h"
#include "account/feature_choice_list.h"
#include "events/windows/laba_select.h"
#include "events/windows/prux_laba.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"
#include "world/zor_npc.h"

namespace {

void OpenPrizeGroups() { FormInstance<TRald_Laba_Select2>().ShowGroups(); }

// The special box from the bag: the key machine opens in its special-box mode on a board dealt here, and
// the box waits in its bag slot until the machine's open button (or its closing) uses it.
void OpenSpecialBox(int32_t slot) {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    role->SetChestKeyItem(TPrux_Laba::SpecialBox);
    ShowFeatureChoiceList(0, 44, {});
    if (auto* machine = find<TPrux_Laba>()) machine->pendingBoxSlot = slot;
}

}  // namespace

void WireMachines() {
    TheWindowOpeners().Register(ServiceWindow::PrizeGroups, [](int32_t) { OpenPrizeGroups(); },
                                [] { return find<TRald_Laba_Select2>() != nullptr; });
    Tzor_ItemUse::Hooks().openFeature.Register("special box", [](uint16_t, int32_t slot) { OpenSpecialBox(slot); });
}

void UnwireMachines() {
    TheWindowOpeners().Unregister({ServiceWindow::PrizeGroups});
    Tzor_ItemUse::Hooks().openFeature.Unregister("special box");
}
