#include "app/machines_wiring.h"

#include <functional>

#include "base/global.h"
#include "featurewin/laba_select.h"
#include "featurewin/npc_services.h"
#include "ui/form_instance.h"
#include "world/zor_npc.h"

namespace {

struct MachinesChain {
    std::function<void(ServiceWindow, int32_t)> open;
    std::function<bool(ServiceWindow)> isOpen;
};
MachinesChain& MachinesPrevious() {
    static MachinesChain chain;
    return chain;
}

void OpenPrizeGroups() { FormInstance<TRald_Laba_Select2>().ShowGroups(); }

}  // namespace

void WireMachines() {
    Tzor_NPCManager::Hooks().openPrizeGroups = OpenPrizeGroups;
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
}

void UnwireMachines() {
    Tzor_NPCManager::Hooks().openPrizeGroups = nullptr;
    ServiceHooks& h = TheServiceHooks();
    h.open = MachinesPrevious().open;
    h.isOpen = MachinesPrevious().isOpen;
    MachinesPrevious() = {};
}
