#include "app/stage_wiring.h"

#include "account/zor_dialogs.h"
#include "app/game_session.h"
#include "app/game_windows.h"
#include "app/item_pictures.h"
#include "app/key_routing.h"
#include "app/login_wiring.h"
#include "app/mouse_routing.h"
#include "app/routing.h"
#include "app/scene_wiring.h"
#include "app/sender_wiring.h"
#include "app/sound_wiring.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/program.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "platform/display.h"
#include "shell/main_form.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

// While a server hand-over is under way the player's presses are ignored.
bool InputLocked() {
    auto* stage = find<Tzor_StageCtrl>();
    return stage && stage->handOverInputLock;
}

}  // namespace

void WireStageInput(StageHooks& h) {
    h.keyDown = [](uint16_t& key, uint8_t shift) {
        if (!InputLocked()) the<Tzor_MenuHandler>().KeyDown(key, shift);
    };
    h.keyUp = [](uint16_t& key, uint8_t shift) { the<Tzor_MenuHandler>().KeyUp(key, shift); };
    h.mouseDown = [](uint8_t b, uint8_t s, int32_t x, int32_t y) {
        if (!InputLocked()) the<Tzor_MenuHandler>().MouseDown(b, s, x, y);
    };
    h.mouseUp = [](uint8_t b, uint8_t s, int32_t x, int32_t y) { the<Tzor_MenuHandler>().MouseUp(b, s, x, y); };
    h.mouseMove = [](uint8_t s, int32_t x, int32_t y) { the<Tzor_MenuHandler>().MouseMove(s, x, y); };
    h.charInput = [](uint8_t c) { the<Tzor_MenuHandler>().CharInput(c); };
    h.doubleClick = [] { the<Tzor_MenuHandler>().DoubleClick(); };
    if (auto* windows = find<Tzor_MenuHandler>()) {
        WireKeyRouting(*windows);
        WireMouseRouting(*windows);
        windows->stagePress = [] {
            auto* stage = find<Tzor_StageCtrl>();
            if (!stage || stage->currentStage != Tzor_StageCtrl::Splash) return false;
            stage->LeaveStage();
            return true;
        };
    }
}

StageHooks MakeStageHooks(TForm1& form) {
    StageHooks h;
    h.wireBuilder = WireSenderHooks;
    if (auto* cursor = find<Tzor_Cursor>(); cursor && form.display) WirePointerPictures(*cursor, *form.display);
    if (form.display) {
        ClipboardHook() = [&form] { return form.display ? form.display->ClipboardText() : std::string(); };
        Tzor_NoteForm::copyToClipboard = [&form](const std::string& text) {
            if (form.display) form.display->SetClipboardText(text);
        };
    }
    h.closeMainWindow = [&form] { form.Close(); };
    h.dispatch = [](uint32_t type, std::string& body) {
        if (!DispatchGuarded(type, body))
            if (auto* stage = find<Tzor_StageCtrl>()) ++stage->droppedMessages;
    };
    h.clearPointerRecord = [] {
        if (auto* windows = find<Tzor_MenuHandler>()) windows->SetUnderPointer(nullptr);
    };
    h.processWindowQueues = [] {
        if (auto* windows = find<Tzor_MenuHandler>()) windows->ProcessQueues();
    };
    h.fireEnterLeave = [] {
        if (auto* windows = find<Tzor_MenuHandler>()) windows->FireEnterLeave();
    };
    h.showMessageThen = [](const std::string& text, std::function<void()> then) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessageThen(text, std::move(then));
        else if (then) then();
    };
    h.addSystemLine = [](const std::string& line) {
        notices::Notice(line, 0);
    };
    h.sendLogin = [](const std::string& account, const std::string& password) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendLogin(account, password, TFileVersion.text);
    };
    h.sendLocalAddress = [] {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendLocalAddress();
    };
    h.buildGameWindows = BuildGameWindows;
    h.makeItemCache = [&form] { MakeItemPictures(form.videoTier); };
    h.freeItemCache = FreeItemPictures;
    h.freeGameWindows = FreeGameWindows;
    h.autoReconnectOn = [] {
        auto* options = find<Tzor_GameSet>();
        return options && options->Option(80) != 0;
    };
    h.loadCharacterOptions = [](const std::filesystem::path& file) {
        auto* options = find<Tzor_GameSet>();
        auto* stage = find<Tzor_StageCtrl>();
        if (options && stage) options->LoadFromFile(file, stage->ownCharacterId);
    };
    h.walkPendingRoute = [] {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->WalkPendingRoute();
    };
    h.makeScene = StartGameSession;
    h.freeScene = EndGameSession;
    WireLoginStage(h, form);
    WireSoundHooks(h);
    h.sceneTick = TickScene;
    h.drawScene = [](platform::Surface& back) { DrawSceneOnStage(back); };
    WireStageInput(h);
    return h;
}

OptionsHooks MakeOptionsHooks() {
    OptionsHooks o;
    o.make = [] {
        Tzor_GameSet& options = make<Tzor_GameSet>();
        options.hasReconnectPassword = [] {
            auto* stage = find<Tzor_StageCtrl>();
            return stage && !stage->reconnectPassword.empty();
        };
    };
    o.exists = [] { return find<Tzor_GameSet>() != nullptr; };
    o.setMemoryTier = [](int32_t tier) { the<Tzor_GameSet>().SetOption(15, static_cast<uint8_t>(tier)); };
    o.setVideoTier = [](int32_t tier) { the<Tzor_GameSet>().SetOption(14, static_cast<uint8_t>(tier)); };
    o.option = [](int32_t n) -> int32_t {
        auto* options = find<Tzor_GameSet>();
        return options ? options->Option(n) : -1;
    };
    o.saveCharacterFiles = SaveCharacterFilesAtExit;
    return o;
}

void SaveCharacterFilesAtExit() {
    auto* options = find<Tzor_GameSet>();
    auto* stage = find<Tzor_StageCtrl>();
    // Only a character that reached the game has files of its own.
    std::string error;
    if (options && stage && stage->ownCharacterId != 0 && !options->SaveCharacterFiles(stage->ownCharacterId, &error))
        TryLogError("per-character files not saved: " + error);
}
