/*
 * Passes the stage controller's requests on to the free functions and shared objects that carry
 * them out. The window manager, sender, options and sound manager are looked up at each call, so a
 * request that comes while one of them does not exist does nothing, or answers false. The main
 * form supplies the video tier, the launcher's account and the closing of the window. It is held
 * by reference and has to outlive the host.
 */
#include "app/stage_host.h"

#include "app/game_session.h"
#include "featurewin/form3.h"
#include "events/windows/rald_happypoke.h"
#include "base/notices.h"

#include "account/zor_dialogs.h"
#include "app/game_windows.h"
#include "app/item_pictures.h"
#include "app/login_wiring.h"
#include "app/main_form.h"
#include "app/scene_wiring.h"
#include "app/sender_wiring.h"
#include "app/sound_wiring.h"
#include "base/global.h"
#include "base/hook.h"
#include "base/program.h"
#include "base/texthelpers.h"
#include "handlers/helpers.h"
#include "hud/zor_noteform.h"
#include "media/sernsound.h"
#include "net/msgsender.h"
#include "shell/zor_gameset.h"
#include "ui/zor_menuhandler.h"

AppStageHost::~AppStageHost() {
    // The slot is cleared only while it still holds this host, so destroying an older host does
    // not remove one installed after it.
    if (StageHostSlot().Installed() == this) StageHostSlot().Install(nullptr);
}

// The leading :: picks the free function of the same name. Without it the call would find this
// member again and recurse without end.
void AppStageHost::EnterLoginWindows() { ::EnterLoginWindows(); }
void AppStageHost::FreeLoginWindows() { ::FreeLoginWindows(); }
void AppStageHost::EnterNewRoleWindows() { ::EnterNewRoleWindows(); }
void AppStageHost::FreeNewRoleWindows() { ::FreeNewRoleWindows(); }
void AppStageHost::BuildGameWindows() { ::BuildGameWindows(); }
void AppStageHost::FreeGameWindows() { ::FreeGameWindows(); }

void AppStageHost::MakeScene() { StartGameSession(); }
void AppStageHost::FreeScene() { EndGameSession(); }
// The tier is read at the moment of the call, so the pictures follow the value set by the latest
// surface initialisation.
void AppStageHost::MakeItemCache() { MakeItemPictures(form_.videoTier); }
void AppStageHost::FreeItemCache() { FreeItemPictures(); }

void AppStageHost::WireBuilder(Tzor_MsgSender& sender) { WireSenderHooks(sender); }

void AppStageHost::ShowMessageThen(const std::string& text, std::function<void()> then) {
    // Without a message box the continuation runs at once, so the step waiting behind the message
    // still happens. An empty continuation is skipped, because calling an empty std::function
    // throws.
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessageThen(text, std::move(then));
    else if (then) then();
}

void AppStageHost::CloseMainWindow() { form_.Close(); }

void AppStageHost::ClearPointerRecord() {
    if (auto* windows = find<Tzor_MenuHandler>()) windows->SetUnderPointer(nullptr);
}

void AppStageHost::ProcessWindowQueues() {
    if (auto* windows = find<Tzor_MenuHandler>()) windows->ProcessQueues();
}

void AppStageHost::FireEnterLeave() {
    if (auto* windows = find<Tzor_MenuHandler>()) windows->FireEnterLeave();
}

void AppStageHost::AddSystemLine(const std::string& line) {
    notices::Notice(line, 0);
}

bool AppStageHost::AutoReconnectOn() {
    auto* options = find<Tzor_GameSet>();
    return options && options->Option(80) != 0;
}

// The record the scene-ready message reads when the character enters again (the handlers' helper keeps it).
bool AppStageHost::CaptureAutoActivity() { return SaveActivity(); }

// The poke board leaves the server's board before the link goes (its close queues the leave request).
void AppStageHost::ClosePokeGame() {
    if (auto* board = find<TRald_HappyPoke>()) board->Close();
}

void AppStageHost::StartLoginMusic() { PlayLoginMusic(); }

void AppStageHost::UpdateMusic() {
    if (auto* sound = find<TsoundForm>()) sound->UpdateMusic();
}

void AppStageHost::StopMusic() { ::StopMusic(); }
void AppStageHost::SceneTick() { TickScene(); }
void AppStageHost::AssistantTick() {
    if (auto* assistant = find<TForm3>()) assistant->Tick();
}
void AppStageHost::DrawScene(platform::Surface& back) { DrawSceneOnStage(back); }
bool AppStageHost::SceneCoversBack(platform::Surface& back) { return ::SceneCoversBack(back); }

void AppStageHost::LoadCharacterOptions(const std::filesystem::path& file) {
    auto* options = find<Tzor_GameSet>();
    auto* stage = find<Tzor_StageCtrl>();
    // Both objects are needed: the options do the reading, and the stage controller holds the
    // character id that goes with the file.
    if (options && stage) options->LoadFromFile(file, stage->ownCharacterId);
}

// The login and the hand-over's login alike: the account normalised against the launcher's (a character
// id of a hand-over is a digit string too, and the server reads it in that form).
void AppStageHost::SendLogin(const std::string& account, const std::string& password) {
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendLogin(NormaliseAccount(account, form_.launcher.account), password, TFileVersion.text);
}

void AppStageHost::SendLocalAddress() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendLocalAddress();
}
