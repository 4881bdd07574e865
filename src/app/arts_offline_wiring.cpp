// The offline practice window answers the services' open and isOpen slots for its row; every other
// window goes on to the wiring that was in place (the services' own, wired before this).
#include "app/arts_offline_wiring.h"

#include <functional>

#include "artwin/bolk_logoutstudy.h"
#include "base/global.h"
#include "featurewin/npc_services.h"

namespace {

std::function<void(ServiceWindow, int32_t)>& OtherOpen() {
    static std::function<void(ServiceWindow, int32_t)> f;
    return f;
}
std::function<bool(ServiceWindow)>& OtherIsOpen() {
    static std::function<bool(ServiceWindow)> f;
    return f;
}

}  // namespace

bool OpenOfflineStudyFeature(std::string_view what) {
    if (what != "TBolk_LogoutStudy") return false;
    TBolk_LogoutStudy::OpenInstance();
    return true;
}

void WireArtsOffline() {
    ServiceHooks& h = TheServiceHooks();
    OtherOpen() = h.open.Function();
    OtherIsOpen() = h.isOpen.Function();
    h.open = [](ServiceWindow w, int32_t arg) {
        if (w == ServiceWindow::OfflineStudy) return void(TBolk_LogoutStudy::OpenInstance());
        if (OtherOpen()) OtherOpen()(w, arg);
    };
    h.isOpen = [](ServiceWindow w) {
        if (w == ServiceWindow::OfflineStudy) return find<TBolk_LogoutStudy>() != nullptr;
        return OtherIsOpen() ? OtherIsOpen()(w) : false;
    };
}

void UnwireArtsOffline() {
    ServiceHooks& h = TheServiceHooks();
    h.open = OtherOpen();
    h.isOpen = OtherIsOpen();
    OtherOpen() = nullptr;
    OtherIsOpen() = nullptr;
}
