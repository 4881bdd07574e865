#include "app/org_windows_wiring.h"

#include <string>

#include "base/filelog.h"
#include "base/global.h"
#include "society/windows/dask_myfactionform.h"
#include "society/windows/rald_expelgang.h"
#include "society/windows/simulate_help.h"
#include "society/windows/zor_orginviteform.h"
#include "society/windows/zor_orgrankform.h"
#include "society/windows/zor_orgruleform.h"
#include "hud/zor_commandform_rules.h"

namespace {

// The command panel's organisation windows by name, with the mode the panel gives.
struct OrgWindow {
    const char* name;
    void (*open)(int32_t mode);
};
const OrgWindow OrgWindows[] = {
    {"Tzor_OrgRankForm", [](int32_t mode) { Tzor_OrgRankForm::Open(mode); }},
    {"TRald_ExpelGang", [](int32_t) { TRald_ExpelGang::Open(); }},
    {"TDask_MyFactionForm", [](int32_t) { TDask_MyFactionForm::OpenNew(); }},
    {"TDask_Simulate", [](int32_t mode) { TDask_Simulate::OpenTopic(mode); }},
};

bool OrgWindowOpen(std::string_view window) {
    if (window == "Tzor_AskJoinOrgForm") return find<Tzor_AskJoinOrgForm>() != nullptr;
    if (window == "Tzor_ViewOrgRankForm") return find<Tzor_ViewOrgRankForm>() != nullptr;
    if (window == "Tzor_OrgRuleForm") return find<Tzor_OrgRuleForm>() != nullptr;
    if (window == "Tzor_OrgManOnLine") return find<Tzor_OrgManOnLine>() != nullptr;
    return false;
}

}  // namespace

void WireOrgWindows() {
    SocialCommandServices& so = TheSocialCommandServices();
    so.ownOrgRank = OwnOrgRank;
    // The organisation windows answer whether they are up; the other windows register their own names.
    so.windowExists = OrgWindowOpen;
    for (const OrgWindow& w : OrgWindows) so.openWindow.Register(w.name, w.open);
    // A window no subsystem registered is not in this client: the log says which one was asked for.
    so.openWindow = [](std::string_view window, int32_t) {
        LogInfo("command panel: window " + std::string(window) + " is not built yet");
    };
}

void UnwireOrgWindows() {
    SocialCommandServices& so = TheSocialCommandServices();
    for (const OrgWindow& w : OrgWindows) so.openWindow.Unregister(w.name);
    so.openWindow = nullptr;
    so.windowExists = nullptr;
    so.ownOrgRank = nullptr;
}
