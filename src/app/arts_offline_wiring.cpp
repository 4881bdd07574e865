// The offline practice window answers the services' open and isOpen slots for its row; every other
// window goes on to the wiring that was in place (the services' own, wired before this).
#include "app/arts_offline_wiring.h"

#include <functional>

#include "app/service_open_chain.h"
#include "artwin/bolk_logoutstudy.h"
#include "base/global.h"
#include "featurewin/npc_services.h"

namespace {

ServiceOpenLink otherOpen;
ServiceIsOpenLink otherIsOpen;

}  // namespace

bool OpenOfflineStudyFeature(std::string_view what) {
    if (what != "TBolk_LogoutStudy") return false;
    TBolk_LogoutStudy::OpenInstance();
    return true;
}

void WireArtsOffline() {
    ServiceHooks& h = TheServiceHooks();
    otherOpen.Wire(h.open, [](ServiceWindow w, int32_t arg) {
        if (w == ServiceWindow::OfflineStudy) return void(TBolk_LogoutStudy::OpenInstance());
        otherOpen.Next(w, arg);
    });
    otherIsOpen.Wire(h.isOpen, [](ServiceWindow w) {
        if (w == ServiceWindow::OfflineStudy) return find<TBolk_LogoutStudy>() != nullptr;
        return otherIsOpen.Next(w);
    });
}

void UnwireArtsOffline() {
    ServiceHooks& h = TheServiceHooks();
    otherOpen.Unwire(h.open);
    otherIsOpen.Unwire(h.isOpen);
}
