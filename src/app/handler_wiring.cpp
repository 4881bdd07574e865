#include "app/handler_wiring.h"

#include <cstdio>
#include <memory>

#include "app/art_window_wiring.h"
#include "app/handler_host.h"
#include "base/global.h"
#include "handlers/bulletins.h"
#include "handlers/helpers.h"
#include "handlers/trade.h"
#include "hud/zor_controlform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "platform/files.h"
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
    WireStageHelperHooks();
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

// The shared stage helpers' slots onto what this client has of their neighbours; the rest stay empty
// until their subsystems arrive.
void WireStageHelperHooks() {
    StageHelperHooks& h = HelperHooks();
    h.handedOver = [] {
        auto* link = find<Tzor_Commute>();
        return link && link->HandOverPending();
    };
    h.serverListReadable = [] {
        const auto file = platform::ResolveExisting(DataRoot(), "server.ini");
        if (!file) return false;
        std::FILE* f = std::fopen(file->c_str(), "r");
        if (!f) return false;
        std::fclose(f);
        return true;
    };
    h.shortcutPage = [] {
        auto* panel = find<Tzor_ControlForm>();
        return panel ? panel->shortcutPage : 1;
    };
    h.loadShortcutPage = [](int32_t page) {
        if (auto* panel = find<Tzor_ControlForm>(); panel && page >= 1 && page <= panel->shortcutPageCount)
            panel->shortcutPage = page;
    };
    h.simplifiedDisplay = [] { return IsSimplifiedChinese(false); };
}

void UnwireHandlerHooks() {
    HandlerHostSlot().Install(nullptr);
    InstalledHost().reset();
    HelperHooks() = StageHelperHooks{};
    TheTradeHooks() = TradeHooks{};
    TheBulletinHooks() = BulletinHooks{};
    UnwireArtAndBattleWindows();
}
