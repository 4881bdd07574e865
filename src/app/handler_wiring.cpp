#include "app/handler_wiring.h"

#include <cstdio>

#include "app/art_window_wiring.h"
#include "app/login_wiring.h"
#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/global.h"
#include "handlers/bulletins.h"
#include "handlers/handler_hooks.h"
#include "handlers/helpers.h"
#include "handlers/trade.h"
#include "hud/zor_controlform.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "net/msgsender.h"
#include "app/main_form.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "world/zor_man.h"

namespace {

template <class F> void OnStage(F f) {
    if (auto* stage = find<Tzor_StageCtrl>()) f(*stage);
}

}  // namespace

void WireHandlerHooks(TForm1& form) {
    HandlerHooks& h = Hooks();
    h.currentStage = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->currentStage : uint8_t{0};
    };
    h.ownId = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->ownCharacterId : 0;
    };
    h.setOwnId = [](int32_t id) { OnStage([id](Tzor_StageCtrl& s) { s.ownCharacterId = id; }); };
    h.setConnecting = [](bool on) {
        OnStage([on](Tzor_StageCtrl& s) {
            s.connecting = on ? 1 : 0;
            if (on) s.connectStart = FrameTick;
        });
    };
    h.setEndedByServer = [] { OnStage([](Tzor_StageCtrl& s) { s.endedByServer = 1; }); };
    h.leaveStage = [] { OnStage([](Tzor_StageCtrl& s) { s.LeaveStage(); }); };
    h.enterGameNext = [] {
        OnStage([](Tzor_StageCtrl& s) {
            s.nextStage = Tzor_StageCtrl::Game;
            s.skipCreation = 1;
        });
    };
    // The slot request alone until the controller's own request helper (with the client proof before
    // it) is wired here.
    h.requestRoleSlot = [](uint8_t slot, const std::string& text) {
        if (auto* stage = find<Tzor_StageCtrl>(); stage && find<Tzor_MsgSender>()) stage->RequestRoleSlot(slot, text);
    };
    // The report is sent as it is made; the login answer keeps the mode-1 text as the first slot text.
    h.sendChecksumReport = [](uint8_t mode) {
        std::string report = Tzor_StageCtrl::BuildChecksumReport(mode);
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendDataChecksums(mode, report);
        return report;
    };
    h.showMessageThen = [](const std::string& text, std::function<void()> then) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessageThen(text, std::move(then));
        else if (then) then();
    };
    h.quitGame = [] { OnStage([](Tzor_StageCtrl& s) { s.QuitGame(); }); };
    h.endGame = [](const std::string& text) { OnStage([&text](Tzor_StageCtrl& s) { s.EndGameWithMessage(text); }); };
    // The directories earlier messages filled belong to the link that ended.
    h.clearTables = [] {
        if (auto* players = find<Tzor_PlayerManager>()) players->players.clear();
    };
    h.setDropLocked = [](bool on) { OnStage([on](Tzor_StageCtrl& s) { s.dropLocked = on ? 1 : 0; }); };
    h.setCombatOverflow = [](uint8_t n) { OnStage([n](Tzor_StageCtrl& s) { s.combatExperienceOverflowCount = n; }); };
    h.raiseServerKind = [&form](int flag) {
        if (flag >= 1 && flag <= 4) form.serverKind[flag - 1] = 1;
    };
    h.setHandOverTicket = [&form](int32_t ticket) { form.handOverTicket = ticket; };
    h.setGatewayAddress = [](const std::string& address) {
        OnStage([&address](Tzor_StageCtrl& s) { s.gatewayAddress = address; });
    };
    h.setInputLock = [](bool on) { OnStage([on](Tzor_StageCtrl& s) { s.handOverInputLock = on ? 1 : 0; }); };
    h.closePokeGame = [] { OnStage([](Tzor_StageCtrl&) { StageHostSlot().Get().ClosePokeGame(); }); };
    h.isBlocked = [](int32_t id) {
        auto* options = find<Tzor_GameSet>();
        if (!options) return false;
        const std::string text = std::to_string(id);
        for (const auto& blocked : options->BlockList)
            if (blocked == text) return true;
        return false;
    };
    h.channel12On = [] {
        auto* options = find<Tzor_GameSet>();
        return options && options->Option(27) != 0;
    };
    WireLoginHandlerHooks();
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
    Hooks() = HandlerHooks{};
    HelperHooks() = StageHelperHooks{};
    TheTradeHooks() = TradeHooks{};
    TheBulletinHooks() = BulletinHooks{};
    UnwireArtAndBattleWindows();
}
