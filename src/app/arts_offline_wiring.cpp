// The offline practice window: the services open it by id, the feature lists by its name.
#include "app/arts_offline_wiring.h"

#include <functional>

#include "artwin/bolk_logoutstudy.h"
#include "base/global.h"
#include "world/window_openers.h"

bool OpenOfflineStudyFeature(std::string_view what) {
    if (what != "TBolk_LogoutStudy") return false;
    TBolk_LogoutStudy::OpenInstance();
    return true;
}

void WireArtsOffline() {
    TheWindowOpeners().Register(ServiceWindow::OfflineStudy, [](int32_t) { TBolk_LogoutStudy::OpenInstance(); },
                                [] { return find<TBolk_LogoutStudy>() != nullptr; });
}

void UnwireArtsOffline() {
    TheWindowOpeners().Unregister({ServiceWindow::OfflineStudy});
}
