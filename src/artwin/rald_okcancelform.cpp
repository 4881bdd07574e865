/*
 * Asks the player to confirm a stunt point or a change of the two combat switches, and queues the
 * matching message on OK. An opener gets the window from Instance and calls Open; Update then
 * repeats Open with the stored arguments to keep focus and modal state. In SwitchMode the presses
 * edit the control form's switches directly, so SaveSwitches must have stored the old values
 * before that, for Cancel to restore. Confirm also ends in Cancel, and the closing flag makes
 * later calls do nothing until the window is freed.
 */
#include "artwin/rald_okcancelform.h"

#include <array>
#include <string>

#include "account/zor_dialogs.h"
#include "artwin/rald_exchangepoint.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "hud/zor_controlform.h"
#include "net/zor_comm.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

// The short face joins the top 50 and the bottom 80 rows of the picture into one 130 rows high, so
// buttons at 80 still lie on it, while the 240-row tall face has room for them at 195.
constexpr int32_t ShortFaceTop = 50, ShortFaceBottom = 80;
constexpr int32_t ButtonTop = 80, TallButtonTop = 195;
constexpr uint16_t HighlightText = 0x001F, HighlightBack = 0x07E0;
constexpr int32_t StuntPointerSlot = 102;

// Without a connection object the message is dropped silently.
void Queue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(message);
}

Tzor_ControlForm* Panel() { return find<Tzor_ControlForm>(); }

}  // namespace

Trald_OkCancelForm::Trald_OkCancelForm() {
    SetBounds(300, 200, 254, 240);
    SetBorderWidth(8);
    background = Painter().FindPic("ash002");
    okButton = MakeHudButton(this, 50, ButtonTop, 48, 20, "flw002", [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 142, ButtonTop, 48, 20, "flw003", [this] { Cancel(); });
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 214, 8, 16, 16, "cls002", [this] { Cancel(); });
    visible = true;
}

Trald_OkCancelForm::~Trald_OkCancelForm() { forget<Trald_OkCancelForm>(this); }

Trald_OkCancelForm& Trald_OkCancelForm::Instance() {
    Trald_OkCancelForm* w = find<Trald_OkCancelForm>();
    if (!w) {
        w = new Trald_OkCancelForm;
        adopt<Trald_OkCancelForm>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    return *w;
}

// Runs every frame through Update, so each step must be repeatable. Style 1 needs no button move,
// since the constructor already places both at ButtonTop.
void Trald_OkCancelForm::Open(uint8_t aMode, uint8_t aStyle, int32_t aValue) {
    if (closing) return;
    mode = aMode;
    style = aStyle;
    value = aValue;
    if (style == 0) {
        okButton->SetTop(TallButtonTop);
        cancelButton->SetTop(TallButtonTop);
    }
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Trald_OkCancelForm::SaveSwitches(uint8_t reinforce, uint8_t active) {
    savedReinforce = reinforce;
    savedActive = active;
}

void Trald_OkCancelForm::Confirm() {
    if (closing) return;
    if (mode == StuntMode) {
        // The braces build the string byte by byte; stunt 3 gives 31 1E 03 in hex. The cast keeps
        // the low byte, enough for stunt numbers 1..5.
        Queue(std::string{char(0x31), char(0x1E), static_cast<char>(value)});
        // The special pointer shows until the scene controller's time for it runs out.
        if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(2, StuntPointerSlot, "cursor\\cur29_02.ani");
    } else if (mode == SwitchMode) {
        const Tzor_ControlForm* panel = Panel();
        // The switches are read here, before the closing Cancel puts the saved values back into
        // the panel. Without a panel the saved values are sent.
        const uint8_t reinforce = panel ? panel->reinforceSwitch : savedReinforce;
        const uint8_t active = panel ? panel->activeSwitch : savedActive;
        // Any nonzero switch is sent as 1. With reinforce on and active off the bytes are 9B 3F 01
        // 00; the list form keeps the zero byte, which a C string would end at.
        Queue(std::string{char(0x9B), char(0x3F), static_cast<char>(reinforce != 0), static_cast<char>(active != 0)});
    }
    // Must stay the last statement, because Cancel may delete the window.
    Cancel();
}

void Trald_OkCancelForm::Cancel() {
    // A second call would queue the same window for freeing twice.
    if (closing) return;
    if (mode == SwitchMode) {
        // The server's answer brings the new switches; until then the panel shows what it had.
        if (Tzor_ControlForm* panel = Panel()) {
            panel->reinforceSwitch = savedReinforce;
            panel->activeSwitch = savedActive;
        }
    }
    // The window is freed at the manager's next pass, never from inside its own button's handler.
    closing = true;
    // Unregistering at once makes Instance build a new window for the next question instead of
    // returning this one, whose Open would do nothing.
    forget<Trald_OkCancelForm>(this);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        manager->QueueFree(this);
    } else {
        delete this;
    }
}

std::string Trald_OkCancelForm::StuntQuestion(int32_t stunt) {
    return "确定增加「"_gbk + Trald_ExchangePoint::StuntName(stunt) + "」"_gbk + "属性"_gbk + "的点数"_gbk + "？"_gbk;
}

UiRect Trald_OkCancelForm::SwitchLineRect(int32_t line) const {
    const UiPoint o = GetClientOrigin();
    return {o.x + 26, o.y + 25 + 20 * line, o.x + 195, o.y + 42 + 20 * line};
}

void Trald_OkCancelForm::Draw() {
    UiPainter& paint = Painter();
    const UiPoint o = GetClientOrigin();
    if (style == 1) {
        paint.DrawPicRect(background, left, top, {0, 0, width, ShortFaceTop}, true);
        paint.DrawPicRect(background, left, top + ShortFaceTop, {0, height - ShortFaceBottom, width, height}, true);
    } else {
        paint.DrawPic(background, left, top, true);
    }
    const Tzor_ControlForm* panel = Panel();
    switch (mode) {
        case StuntMode: paint.DrawText(0, o.x + 26, o.y + 25, 0, TextColour, 0, 200, 20, StuntQuestion(value), true); break;
        case SwitchMode: {
            const bool reinforce = panel && panel->reinforceSwitch != 0, active = panel && panel->activeSwitch != 0;
            paint.DrawText(0, o.x + 26, o.y + 25, 0, TextColour, 0, 200, 20,
                           reinforce ? "战斗中(增援)"_gbk : "战斗中(不增援)"_gbk, true);
            paint.DrawText(0, o.x + 26, o.y + 45, 0, TextColour, 0, 200, 20,
                           active ? "行动状态(主动)"_gbk : "行动状态(被动)"_gbk, true);
            break;
        }
        default: break;
    }
}

void Trald_OkCancelForm::Update(Tzor_MenuHandler& manager) {
    if (!visible || closing) return;
    Draw();
    // Comes after Draw and before the highlight, which has to be painted over the plain switch
    // line.
    Open(mode, style, value);
    if (mode == SwitchMode) {
        const Tzor_ControlForm* panel = Panel();
        for (int32_t line = 0; line < 2; ++line) {
            const UiRect r = SwitchLineRect(line);
            if (!r.Holds(manager.pointerX, manager.pointerY)) continue;
            const bool on = panel && (line == 0 ? panel->reinforceSwitch : panel->activeSwitch) != 0;
            const std::string& text = line == 0 ? (on ? "战斗中(增援)"_gbk : "战斗中(不增援)"_gbk)
                                                : (on ? "行动状态(主动)"_gbk : "行动状态(被动)"_gbk);
            Painter().DrawText(0, r.left, r.top, 0, HighlightText, HighlightBack, 200, 20, text, false);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// Uses the manager's pointer position rather than the arguments, as Update does for the highlight.
// A press only flips the panel's value; nothing is queued before Confirm.
void Trald_OkCancelForm::MouseDown(uint8_t, int32_t, int32_t) {
    if (mode != SwitchMode || closing) return;
    Tzor_ControlForm* panel = Panel();
    const auto* manager = find<Tzor_MenuHandler>();
    if (!panel || !manager) return;
    for (int32_t line = 0; line < 2; ++line) {
        if (!SwitchLineRect(line).Holds(manager->pointerX, manager->pointerY)) continue;
        uint8_t& sw = line == 0 ? panel->reinforceSwitch : panel->activeSwitch;
        sw = sw != 0 ? 0 : 1;
    }
}
