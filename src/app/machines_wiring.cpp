#include "app/machines_wiring.h"

#include <functional>

#include "artwin/rald_okcancelform.h"
#include "base/global.h"
#include "account/feature_choice_list.h"
#include "featurewin/laba_select.h"
#include "featurewin/npc_services.h"
#include "featurewin/prux_laba.h"
#include "featurewin/rald_laba.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "world/zor_npc.h"

namespace {

struct MachinesChain {
    std::function<void(ServiceWindow, int32_t)> open;
    std::function<bool(ServiceWindow)> isOpen;
    std::function<void(std::string_view, uint16_t, int32_t)> openFeature;
};
MachinesChain& MachinesPrevious() {
    static MachinesChain chain;
    return chain;
}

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
    Tzor_NPCManager::Hooks().openPrizeGroups = OpenPrizeGroups;
    TheOkCancelHooks().setSlotMachineFlag = [](uint8_t flag) {
        if (auto* machine = find<TRald_Laba>()) machine->betFlag = flag;
    };
    ServiceHooks& h = TheServiceHooks();
    MachinesChain& previous = MachinesPrevious();
    previous.open = h.open.Function();
    previous.isOpen = h.isOpen.Function();
    h.open = [](ServiceWindow w, int32_t arg) {
        if (w == ServiceWindow::PrizeGroups) return OpenPrizeGroups();
        if (MachinesPrevious().open) MachinesPrevious().open(w, arg);
    };
    h.isOpen = [](ServiceWindow w) {
        if (w == ServiceWindow::PrizeGroups) return find<TRald_Laba_Select2>() != nullptr;
        return MachinesPrevious().isOpen ? MachinesPrevious().isOpen(w) : false;
    };
    ItemUseHooks& use = Tzor_ItemUse::Hooks();
    previous.openFeature = use.openFeature.Function();
    use.openFeature = [](std::string_view what, uint16_t item, int32_t slot) {
        if (what == "special box") return OpenSpecialBox(slot);
        if (MachinesPrevious().openFeature) MachinesPrevious().openFeature(what, item, slot);
    };
}

void UnwireMachines() {
    Tzor_NPCManager::Hooks().openPrizeGroups = nullptr;
    TheOkCancelHooks().setSlotMachineFlag = nullptr;
    ServiceHooks& h = TheServiceHooks();
    h.open = MachinesPrevious().open;
    h.isOpen = MachinesPrevious().isOpen;
    Tzor_ItemUse::Hooks().openFeature = MachinesPrevious().openFeature;
    MachinesPrevious() = {};
}
