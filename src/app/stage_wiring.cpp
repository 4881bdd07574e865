/*
 * Creates the stage host, then ties the pointer, clipboard, login and input hooks to the main
 * window. The stage controller is looked up when a press arrives, so it may be made after the
 * wiring. The window manager has to exist already, or no input is routed.
 */
#include "app/stage_wiring.h"

#include "app/key_routing.h"
#include "app/login_wiring.h"
#include "app/main_form.h"
#include "app/mouse_routing.h"
#include "app/stage_host.h"
#include "base/filelog.h"
#include "base/global.h"
#include "hud/zor_noteform.h"
#include "platform/display.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

void WireStageInput() {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    WireKeyRouting(*windows);
    WireMouseRouting(*windows);
    windows->stagePress = [] {
        auto* stage = find<Tzor_StageCtrl>();
        // Outside the splash stage the press is reported as not used.
        if (!stage || stage->currentStage != Tzor_StageCtrl::Splash) return false;
        stage->LeaveStage();
        return true;
    };
}

void WireStage(TForm1& form) {
    form.stageHost = std::make_unique<AppStageHost>(form);
    // The slot gets a plain pointer; the form keeps the ownership.
    StageHostSlot().Install(form.stageHost.get());
    if (auto* cursor = find<Tzor_Cursor>(); cursor && form.display) WirePointerPictures(*cursor, *form.display);
    if (form.display) {
        // The hook captures the form and tests its display at each call, so it answers with empty
        // text once the display is gone.
        ClipboardHook() = [&form] { return form.display ? form.display->ClipboardText() : std::string(); };
        Tzor_NoteForm::copyToClipboard = [&form](const std::string& text) {
            if (form.display) form.display->SetClipboardText(text);
        };
    }
    WireLoginStage(form);
    WireStageInput();
}

void SaveCharacterFilesAtExit() {
    auto* options = find<Tzor_GameSet>();
    auto* stage = find<Tzor_StageCtrl>();
    // Only a character that reached the game has files of its own.
    std::string error;
    if (options && stage && stage->ownCharacterId != 0 && !options->SaveCharacterFiles(stage->ownCharacterId, &error))
        TryLogError("per-character files not saved: " + error);
}
