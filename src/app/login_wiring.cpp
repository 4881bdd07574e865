/*
 * Makes and frees the windows of the login and new-character stages, and fills the hooks through
 * which those windows reach the stage controller and the main form. MakeWindow and FreeWindow are
 * a pair: the first enters a window in its global slot and in the window manager, the second takes
 * it out of both and deletes it. The stage is looked up again on each hook call, but the main form
 * is held by reference.
 */
#include "app/login_wiring.h"
#include "app/topup_wiring.h"

#include "account/account_hooks.h"
#include "account/zor_dialogs.h"
#include "account/zor_loginform.h"
#include "account/zor_newrole.h"
#include "account/zor_realname.h"
#include "account/zor_textinput.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "handlers/account.h"
#include "net/msgsender.h"
#include "shell/launcher.h"
#include "app/main_form.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "text/dirtyword.h"
#include "ui/zor_dlgbutton.h"
#include "ui/zor_menuhandler.h"

namespace {

// Runs f at once or, with no stage controller, not at all. Because the call is finished before
// OnStage returns, the lambdas passed in may capture their arguments by reference.
template <class F> void OnStage(F f) {
    if (auto* stage = find<Tzor_StageCtrl>()) f(*stage);
}

// The window manager must exist already. The returned reference is good until FreeWindow deletes
// the window.
template <class W> W& MakeWindow(bool shown) {
    auto* w = new W;
    adopt<W>(w);
    auto& manager = the<Tzor_MenuHandler>();
    manager.AddForm(w);
    manager.SetFormVisible(w, shown);
    return *w;
}

// Does nothing when the window was never made or is already freed, so callers need not keep track.
template <class W> void FreeWindow() {
    W* w = find<W>();
    if (!w) return;
    // The slot is emptied first, so find no longer returns this window while it is being taken
    // down.
    forget<W>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // An open popup is dismissed before the removal, so the manager is not left with
        // activePopup pointing at deleted memory.
        if (manager->activePopup == w) manager->OpenPopup(nullptr);
        manager->RemoveForm(w);
    }
    delete w;
}

}  // namespace

void EnterLoginWindows() {
    auto& login = MakeWindow<Tzor_LoginForm>(true);
    MakeWindow<Tzor_DarkCodeForm>(false);
    // The player types at once: the password when the launcher gave the account, else the account.
    the<Tzor_MenuHandler>().SetFocus(login.FirstField());
}

// EnterLoginWindows does not make the month-card window; FreeWindow passes over it if it does not
// exist.
void FreeLoginWindows() {
    FreeWindow<Tzor_MonthCardForm3>();
    FreeExpiredCardWindows();  // the expired account's card windows
    FreeWindow<Tzor_DarkCodeForm>();
    FreeWindow<Tzor_LoginForm>();
}

void EnterNewRoleWindows() {
    auto& form = MakeWindow<Tzor_NewRoleForm>(true);
    MakeWindow<Tzor_MonthPop>(false);
    MakeWindow<Tzor_DatePop>(false);
    the<Tzor_MenuHandler>().SetFocus(form.nameField);
}

// Frees in the reverse of the order in which EnterNewRoleWindows made the windows.
void FreeNewRoleWindows() {
    FreeWindow<Tzor_DatePop>();
    FreeWindow<Tzor_MonthPop>();
    FreeWindow<Tzor_NewRoleForm>();
}

namespace {

void WireAccountHooks(TForm1& form) {
    AccountHooks& a = TheAccountHooks();
    a.launcherAccount = [&form] { return form.launcher.account; };
    a.takeLauncherPassword = [&form] {
        // The copy has to come before the wipe, which works on the launcher settings themselves.
        std::string password = form.launcher.password;
        WipeLauncherPassword(form.launcher);
        return password;
    };
    a.launcherGatewayAddress = [&form] { return form.launcher.gatewayAddress; };
    a.launcherGatewayPort = [&form] { return form.launcher.gatewayPort; };
    a.setGateway = [](const std::string& address, int32_t port) {
        OnStage([&](Tzor_StageCtrl& s) {
            // A test or a hand-over may have set the gateway already; the launcher's fills only a gap.
            if (!address.empty()) s.gatewayAddress = address;
            // Address and port are judged separately: an empty address with port 5000 changes only
            // the port, and port 0 leaves the stored port as it was.
            if (port != 0) s.gatewayPort = port;
        });
    };
    a.connectAndLogin = [](const std::string& account, const std::string& password) {
        OnStage([&](Tzor_StageCtrl& s) { s.ConnectAndLogin(account, password); });
    };
    a.loginAgain = [](const std::string& account, const std::string& password) {
        OnStage([&](Tzor_StageCtrl& s) { s.LoginAgain(account, password); });
    };
    a.storeResumeAddress = [](const std::string& address) {
        OnStage([&](Tzor_StageCtrl& s) { s.resumeGatewayAddress = address; });
    };
    a.loginFile = [](uint8_t mode) {
        OnStage([mode](Tzor_StageCtrl& s) {
            std::string none;
            // A ClientError from the login file is logged and goes no further, so the login
            // windows carry on without it. Other exception types still reach the caller.
            try {
                TBolk_ForTeststr(s.dataRoot).RememberLogin(mode, none, none);
            } catch (const ClientError& e) {
                LogError(std::string("login file: ") + e.what());
            }
        });
    };
    a.closeGame = [] { OnStage([](Tzor_StageCtrl& s) { s.CloseAfterWipe(); }); };
    a.quitGame = [] { OnStage([](Tzor_StageCtrl& s) { s.QuitGame(); }); };
    a.setPassword = [](const std::string& text) { OnStage([&](Tzor_StageCtrl& s) { s.SetPassword(text); }); };
    a.setSecondPassword = [](const std::string& text) {
        OnStage([&](Tzor_StageCtrl& s) { s.SetSecondPassword(text); });
    };
    a.storedAccount = [] {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->account : std::string();
    };
    a.baseValues = [] { return TheLoginRecord().startingValues; };
    // Hands out a copy of the four flags, so later changes in the form show only on the next call.
    a.serverKinds = [&form] {
        return std::array<uint8_t, 4>{form.serverKind[0], form.serverKind[1], form.serverKind[2], form.serverKind[3]};
    };
    a.requestNameCheck = [](const std::string& name) {
        OnStage([&](Tzor_StageCtrl& s) {
            // The check needs both the stage and a message sender; if either is absent, no request
            // is made and the caller is not told.
            if (find<Tzor_MsgSender>()) s.RequestNameCheck(name);
        });
    };
    a.hasForbiddenWord = [&form](const std::string& text) {
        // With flag 2 or 3 set, the text is not tested at all. False therefore means either that
        // no listed word was found or that no test took place, as also happens without a word
        // list.
        if (form.serverKind[2] || form.serverKind[3]) return false;
        auto* words = find<DGL_DirtyWord>();
        return words && words->ContainsWord(text);
    };

    TextInputSources& t = TheTextInputSources();
    t.friendNames = [] {
        auto* options = find<Tzor_GameSet>();
        return options ? options->FriendNames : std::vector<std::string>{};
    };
    t.ownCharacterId = [] {
        auto* stage = find<Tzor_StageCtrl>();
        // The id is 0 while there is no stage controller.
        return stage ? stage->ownCharacterId : 0;
    };
}

}  // namespace

// The form must outlive every use of the account hooks, since several of them read it through the
// captured reference.
void WireLoginStage(TForm1& form) { WireAccountHooks(form); }
