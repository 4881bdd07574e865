/*
 * Carries out what the message handlers ask for by finding the responsible object at the moment of
 * the call and reading, setting or calling it. Nothing found is stored between calls; the one
 * pointer kept is form_, which may be null and is not freed here. When the object is missing,
 * queries give a neutral answer such as 0, false or an empty text, and most requests do nothing.
 * Handlers can therefore call in any stage without checking first.
 */
#include "app/handler_host.h"
#include "app/topup_wiring.h"  // the expired account's card windows

#include "account/zor_dialogs.h"
#include "account/zor_loginform.h"
#include "account/zor_newrole.h"
#include "account/zor_realname.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "app/main_form.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

// Runs f before it returns and does not keep it, so the callers below may capture their text
// arguments by reference.
template <class F> void OnStage(F f) {
    if (auto* stage = find<Tzor_StageCtrl>()) f(*stage);
}

}  // namespace

// ---- the stage controller ----

uint8_t ClientHandlerHost::CurrentStage() const {
    auto* stage = find<Tzor_StageCtrl>();
    return stage ? stage->currentStage : uint8_t{0};
}

int32_t ClientHandlerHost::OwnId() const {
    auto* stage = find<Tzor_StageCtrl>();
    return stage ? stage->ownCharacterId : 0;
}

void ClientHandlerHost::SetOwnId(int32_t id) {
    OnStage([id](Tzor_StageCtrl& s) { s.ownCharacterId = id; });
}

std::string ClientHandlerHost::LoginAccount() const {
    auto* stage = find<Tzor_StageCtrl>();
    return stage ? stage->account : std::string();
}

void ClientHandlerHost::SetConnecting(bool on) {
    OnStage([on](Tzor_StageCtrl& s) {
        s.connecting = on ? 1 : 0;
        // Stamped only when switched on. Switched on at FrameTick 5000, connectStart becomes 5000;
        // switching off clears connecting but leaves 5000 standing. A repeated switch-on starts
        // the count afresh.
        if (on) s.connectStart = FrameTick;
    });
}

void ClientHandlerHost::SetEndedByServer() {
    OnStage([](Tzor_StageCtrl& s) { s.endedByServer = 1; });
}

void ClientHandlerHost::LeaveStage() {
    OnStage([](Tzor_StageCtrl& s) { s.LeaveStage(); });
}

// Only marks where to go; the stage is not left until LeaveStage is called separately.
// FreeGameWindows reads the same nextStage to decide which windows survive, so this has to be set
// before the game windows are freed.
void ClientHandlerHost::EnterGameNext() {
    OnStage([](Tzor_StageCtrl& s) {
        s.nextStage = Tzor_StageCtrl::Game;
        s.skipCreation = 1;
    });
}

// The slot request alone until the controller's own request helper (with the client proof before it)
// is reached from here.
void ClientHandlerHost::RequestRoleSlot(uint8_t slot, const std::string& text) {
    // The sender is only tested for, not passed on: without one the controller is not asked at
    // all.
    if (auto* stage = find<Tzor_StageCtrl>(); stage && find<Tzor_MsgSender>()) stage->RequestRoleSlot(slot, text);
}

// The report is sent as it is made; the login answer keeps the mode-1 text as the first slot text.
std::string ClientHandlerHost::SendChecksumReport(uint8_t mode) {
    // Built by a static function, so it needs no controller. The caller gets the text back even
    // when no sender exists and nothing was sent.
    std::string report = Tzor_StageCtrl::BuildChecksumReport(mode);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendDataChecksums(mode, report);
    return report;
}

void ClientHandlerHost::QuitGame() {
    OnStage([](Tzor_StageCtrl& s) { s.QuitGame(); });
}

void ClientHandlerHost::EndGame(const std::string& text) {
    OnStage([&text](Tzor_StageCtrl& s) { s.EndGameWithMessage(text); });
}

// Message 20: the account, the login password as the old one, the new password chosen in the
// first-login window.
void ClientHandlerHost::SendStoredPasswords() {
    auto* stage = find<Tzor_StageCtrl>();
    auto* sender = find<Tzor_MsgSender>();
    if (stage && sender) sender->SendChangePassword(stage->account, stage->loginPassword, stage->newPassword);
}

void ClientHandlerHost::ClearTables() {
    // Empties the player table alone and keeps the manager itself.
    if (auto* players = find<Tzor_PlayerManager>()) players->players.clear();
}

void ClientHandlerHost::RaiseServerKind(int flag) {
    // Flags count from 1 and the array from 0, so flag 3 sets serverKind[2]. Values such as 0 or 5
    // are ignored, which keeps the index within 0 to 3. A flag is only raised here, never cleared.
    if (form_ && flag >= 1 && flag <= 4) form_->serverKind[flag - 1] = 1;
}

void ClientHandlerHost::SetDropLocked(bool on) {
    OnStage([on](Tzor_StageCtrl& s) { s.dropLocked = on ? 1 : 0; });
}

// ---- the server hand-over ----

void ClientHandlerHost::SetHandOverTicket(int32_t ticket) {
    if (form_) form_->handOverTicket = ticket;
}

void ClientHandlerHost::SetGatewayAddress(const std::string& address) {
    OnStage([&address](Tzor_StageCtrl& s) { s.gatewayAddress = address; });
}

void ClientHandlerHost::SetInputLock(bool on) {
    OnStage([on](Tzor_StageCtrl& s) { s.handOverInputLock = on ? 1 : 0; });
}

// ---- windows ----

void ClientHandlerHost::ShowMessageThen(const std::string& text, std::function<void()> then) {
    // The box takes over the follow-up step. Without a box the step runs at once, so that a
    // sequence waiting for it does not stall. An empty function is skipped, since calling one
    // would throw.
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessageThen(text, std::move(then));
    else if (then) then();
}

void ClientHandlerHost::StoreLoginResult(uint8_t code) {
    if (auto* login = find<Tzor_LoginForm>()) login->lastResult = code;
}

void ClientHandlerHost::RestoreLoginInput() {
    if (auto* login = find<Tzor_LoginForm>()) login->ResetAndUnlock();
}

void ClientHandlerHost::OpenVerificationWindow() { ShowRealNameWindow(); }

void ClientHandlerHost::CloseVerificationWindow() { CloseRealNameWindow(); }

void ClientHandlerHost::ShowSecondPasswordWindow() {
    auto* manager = find<Tzor_MenuHandler>();
    if (!manager) return;
    if (auto* login = find<Tzor_LoginForm>()) manager->SetFormVisible(login, false);
    if (auto* codes = find<Tzor_DarkCodeForm>()) manager->SetFocus(codes->fields[0]);
}

void ClientHandlerHost::OpenTopUpWindow() { OpenExpiredAccountTopUp(); }

void ClientHandlerHost::ClosePokeGame() {
    // The controller serves only as a presence test here; the call itself goes to the stage host.
    OnStage([](Tzor_StageCtrl&) { StageHostSlot().Get().ClosePokeGame(); });
}

void ClientHandlerHost::NameCheckAnswered(bool taken) {
    // The modal state is released first and on both outcomes, even if the creation form is already
    // gone.
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, nullptr);
    auto* form = find<Tzor_NewRoleForm>();
    if (taken) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage("此名字已有人使用"_gbk);
        if (form) form->NameTaken();
        return;
    }
    // For a free name both parts are needed: the form fills the payload and the controller sends
    // it for the slot selected there. If either is missing, no character is requested.
    auto* stage = find<Tzor_StageCtrl>();
    if (!form || !stage) return;
    std::string payload;
    form->BuildCreateMessage(payload);
    stage->CreateCharacter(stage->selectedSlot, payload);
}

void ClientHandlerHost::NewBaseValues() {
    if (auto* form = find<Tzor_NewRoleForm>()) form->ResetAttributes();
}

// ---- the per-character options ----

bool ClientHandlerHost::IsBlocked(int32_t id) const {
    auto* options = find<Tzor_GameSet>();
    if (!options) return false;
    // The list holds ids as text, so the id is turned into decimal digits once and compared whole:
    // 1005 matches "1005" but not "01005". Without options nobody counts as blocked.
    const std::string text = std::to_string(id);
    for (const auto& blocked : options->BlockList)
        if (blocked == text) return true;
    return false;
}

bool ClientHandlerHost::Channel12On() const {
    auto* options = find<Tzor_GameSet>();
    // Any value of option 27 other than 0 counts as on; without an options object the answer is
    // off.
    return options && options->Option(27) != 0;
}

std::string ClientHandlerHost::MaskName(const std::string& name) const {
    auto* stage = find<Tzor_StageCtrl>();
    // The masking rule belongs to the controller; without one the name comes back unchanged, not
    // empty.
    return stage ? stage->MaskNameChars(name) : name;
}
