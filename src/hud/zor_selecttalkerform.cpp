/*
 * Lets the player name a private-chat partner and passes the name to whichever chat input takes
 * it. The OK button and Enter both end in Apply, which offers the name to otherTarget first and to
 * the control panel second. FocusInput and SetName prepare the editor from outside.
 */
#include "hud/zor_selecttalkerform.h"

#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "hud/zor_controlform.h"
#include "hud/zor_talkerpop.h"
#include "media/zor_tpu_chin.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

Hook<bool(const std::string&)> Tzor_SelectTalkerForm::otherTarget{"Tzor_SelectTalkerForm.otherTarget"};

// Enter is tied to PressOk and not to Apply, since Apply only delivers the name and does not close
// the dialog.
Tzor_SelectTalkerForm::Tzor_SelectTalkerForm() {
    SetBounds(300, 150, 205, 142);
    picture = Painter().FindPic("ivt002");
    editor = new Tzor_Editor(this);
    editor->SetBounds(43, 50, 100, 20);
    editor->SetMaxLength(16);
    editor->visible = editor->enabled = true;
    editor->OnEnterKey = [this] { PressOk(); };
    // The buttons carry written text: the simplified display has pictures of its own.
    const bool simplified = IsSimplifiedChinese(false);
    okButton = MakeHudButton<Tzor_ModalButton>(this, 46, 93, 48, 20, simplified ? "ivt003s" : "ivt003", [this] { Apply(); });
    MakeHudButton<Tzor_ModalButton>(this, 115, 93, 48, 20, simplified ? "ivt004s" : "ivt004");
    MakeHudButton(this, 148, 50, 17, 20, "ivt005", [] {
        if (auto* pop = find<Tzor_TalkerPop>()) pop->Popup(0, 0);
    });
}

Tzor_SelectTalkerForm::~Tzor_SelectTalkerForm() { forget<Tzor_SelectTalkerForm>(this); }

// The text goes out as typed, even when empty. If otherTarget is unset or declines and the control
// panel is missing or hidden, the name goes nowhere.
void Tzor_SelectTalkerForm::Apply() {
    const std::string name = editor ? editor->Text() : std::string();
    if (otherTarget && otherTarget(name)) return;
    if (auto* panel = find<Tzor_ControlForm>(); panel && panel->visible) panel->SetTalkTargetByName(1, name);
}

void Tzor_SelectTalkerForm::PressOk() {
    // A press on OK where the pointer stands, so the dialog closes as after a click.
    const auto* m = find<Tzor_MenuHandler>();
    // Falls back to 0, 0 when there is no menu handler.
    if (okButton) okButton->MouseDown(0, m ? m->pointerX : 0, m ? m->pointerY : 0);
}

// Empties the editor, so a caller that wants a preset name must call SetName after this, not
// before.
void Tzor_SelectTalkerForm::FocusInput() {
    if (!editor) return;
    editor->Clear();
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(editor);
}

void Tzor_SelectTalkerForm::SetName(const std::string& name) {
    if (!editor) return;
    editor->Clear();
    editor->SetText(name);
}

void Tzor_SelectTalkerForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Painter().DrawText(0, left + 40, top + 24, 0, 0x0841, 0, 200, 18, "请输入传音对象"_gbk, true);
}

// Draws before UpdateChildren, so children that paint from their own Update land on top of the
// background. A hidden dialog does neither and never claims the pointer.
void Tzor_SelectTalkerForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Only the drawn part of the background takes the pointer.
    if (Painter().IsOpaqueAt(picture, manager.pointerX - left, manager.pointerY - top)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}
