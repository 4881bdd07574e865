/*
 * Assembles the control panel from its chat editor, channel button, mail pigeon, layout buttons
 * and shortcut bar, and ties Enter and the page keys to sending and browsing chat lines.
 */
#include "hud/zor_controlform.h"

#include "text/dirtyword.h"

#include <utility>

#include "base/frametick.h"
#include "base/global.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_sysbutton.h"
#include "ui/zor_dlgbutton.h"
#include "ui/zor_edit.h"

void Tzor_SysButton::Toggle() {
    state = state ? 0 : 1;
    changedAt = FrameTick;
}








Tzor_ControlForm::Tzor_ControlForm() {
    SetBounds(0, 600, 800, 170);
    editor = new Tzor_Editor(this);
    editor->SetBounds(259, -20, 277, 20);
    editor->SetMaxLength(ChatMaxLength);
    editor->visible = editor->enabled = true;
    editor->OnEnterKey = [this] { SendChat(); };
    editor->OnPageUp = [this] { HistoryBack(); };
    editor->OnPageDown = [this] { HistoryForward(); };
    chatEditor = editor;
    channelButton = new Tzor_DlgButton(this);
    channelButton->visible = channelButton->enabled = true;
    pigeon = new Tzor_BirdButton(this);
    BuildLayoutControls();
    BuildShortcutBar();
    // Counts as a send, so the first chat line has to wait out ChatPaceMs.
    lastSend = FrameTick;
}

Tzor_ControlForm::~Tzor_ControlForm() { forget<Tzor_ControlForm>(this); }

void Tzor_ControlForm::ReplayPigeon() {
    if (pigeon) pigeon->Replay();
}

// Buttons 1..5 become press indexes 0..4; any other number, or a press that is not wired, does
// nothing.
void Tzor_ControlForm::ClickSysButton(int32_t button, int32_t /*x*/, int32_t /*y*/) {
    if (button < 1 || button > 5) return;
    if (const auto& press = Tzor_PanelSysButton::Press()) press(button - 1);
}
