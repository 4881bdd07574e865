#include "app/handler_wiring.h"

#include <cstdio>
#include <memory>

#include "app/art_window_wiring.h"
#include "app/handler_host.h"
#include "app/helper_host.h"
#include "base/global.h"
#include "handlers/bulletins.h"
#include "handlers/helpers.h"
#include "handlers/trade.h"
#include "hud/zor_controlform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "app/main_form.h"
#include "shell/zor_gameset.h"

namespace {

// The client's handler host lives from the wiring to the unwiring.
std::unique_ptr<ClientHandlerHost>& InstalledHost() {
    static std::unique_ptr<ClientHandlerHost> host;
    return host;
}

}  // namespace

void WireHandlerHooks(TForm1& form) {
    auto& host = InstalledHost();
    host = std::make_unique<ClientHandlerHost>(&form);
    HandlerHostSlot().Install(host.get());
    InstallHelperHost();
    WireTradeAndBulletinHooks();
    WireArtAndBattleWindows();
}

// The secure-trade option and the per-character death and kill logs live with the options.
void WireTradeAndBulletinHooks() {
    TheTradeHooks().secureTradeOn = [] {
        auto* options = find<Tzor_GameSet>();
        return !options || options->Option(67) != 0;
    };
    TheBulletinHooks().addDeathLog = [](const std::string& entry) {
        if (auto* options = find<Tzor_GameSet>()) options->DeathNotes.push_back(entry);
    };
    TheBulletinHooks().addKillLog = [](const std::string& entry) {
        if (auto* options = find<Tzor_GameSet>()) options->KillNotes.push_back(entry);
    };
}

void UnwireHandlerHooks() {
    HandlerHostSlot().Install(nullptr);
    InstalledHost().reset();
    UninstallHelperHost();
    TheTradeHooks() = TradeHooks{};
    TheBulletinHooks() = BulletinHooks{};
    UnwireArtAndBattleWindows();
}
