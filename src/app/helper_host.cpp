#include "app/helper_host.h"

#include <cstdio>
#include <string>

#include "base/global.h"
#include "base/hook.h"
#include "handlers/helper_host.h"
#include "hud/zor_controlform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "platform/files.h"

namespace {

class AppHelperHost final : public HelperHost {
public:
    void HideBattleWindows() override { Unwired("HelperHost.HideBattleWindows"); }
    bool SalesWindowOpen() override {
        Unwired("HelperHost.SalesWindowOpen");
        return false;
    }
    void CloseSalesWindow() override { Unwired("HelperHost.CloseSalesWindow"); }
    bool ShortNames() override {
        Unwired("HelperHost.ShortNames");
        return false;
    }
    bool HandedOver() override {
        auto* link = find<Tzor_Commute>();
        return link && link->HandOverPending();
    }
    bool ServerListReadable() override {
        const auto file = platform::ResolveExisting(DataRoot(), "server.ini");
        if (!file) return false;
        std::FILE* f = std::fopen(file->c_str(), "r");
        if (!f) return false;
        std::fclose(f);
        return true;
    }
    int32_t ShortcutPage() override {
        auto* panel = find<Tzor_ControlForm>();
        return panel ? panel->shortcutPage : 1;
    }
    void SaveShortcutPage() override { Unwired("HelperHost.SaveShortcutPage"); }
    void LoadShortcutPage(int32_t page) override {
        if (auto* panel = find<Tzor_ControlForm>(); panel && page >= 1 && page <= panel->shortcutPageCount)
            panel->shortcutPage = page;
    }
    void StopAdvancedWork() override { Unwired("HelperHost.StopAdvancedWork"); }
    void CloseBattleBlockedWindows() override { Unwired("HelperHost.CloseBattleBlockedWindows"); }
    int32_t ServerNumber() override {
        Unwired("HelperHost.ServerNumber");
        return 0;
    }
    bool IsValidNameText(const std::string&) override {
        Unwired("HelperHost.IsValidNameText");
        return true;
    }
    bool SimplifiedDisplay() override { return IsSimplifiedChinese(false); }
    bool BusyWindowOpen() override {
        Unwired("HelperHost.BusyWindowOpen");
        return false;
    }
    void SetPracticeBattle() override { Unwired("HelperHost.SetPracticeBattle"); }
    void ClearPendingInvitation() override { Unwired("HelperHost.ClearPendingInvitation"); }
    bool AutoSupplyOn() override {
        Unwired("HelperHost.AutoSupplyOn");
        return false;
    }
    void CheckEquippedWeapon(uint16_t) override { Unwired("HelperHost.CheckEquippedWeapon"); }
    int32_t PointerWorkPhase() override {
        Unwired("HelperHost.PointerWorkPhase");
        return 0;
    }
    void SetPointerWorkPhase(int32_t) override { Unwired("HelperHost.SetPointerWorkPhase"); }
    void StartWorkAtTarget() override { Unwired("HelperHost.StartWorkAtTarget"); }
    bool StartAutoWorkCycle(int32_t) override {
        Unwired("HelperHost.StartAutoWorkCycle");
        return false;
    }
    void StopAutoWork() override { Unwired("HelperHost.StopAutoWork"); }
    std::string CommandTargetName() override {
        Unwired("HelperHost.CommandTargetName");
        return {};
    }
    void RebuildSkillLists() override { Unwired("HelperHost.RebuildSkillLists"); }
    void ClearFactionPending() override { Unwired("HelperHost.ClearFactionPending"); }
    void ClearSectStanding() override { Unwired("HelperHost.ClearSectStanding"); }
    ActivitySources GatherActivitySources() override {
        Unwired("HelperHost.GatherActivitySources");
        return {};
    }
    void MarkPractising() override { Unwired("HelperHost.MarkPractising"); }
};

AppHelperHost TheAppHelperHost;

}  // namespace

void InstallHelperHost() { HelperHostSlot().Install(&TheAppHelperHost); }

void UninstallHelperHost() {
    if (HelperHostSlot().Installed() == &TheAppHelperHost) HelperHostSlot().Install(nullptr);
}
