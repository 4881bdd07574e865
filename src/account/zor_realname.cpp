/*
 * Takes a legal name and an identity number, checks them locally and queues the registration for
 * the server. Submit either sends or goes through Refuse, whose message box leads back to Open or
 * ends the game. After sending, the window stays open and modal until CloseRealNameWindow takes it
 * down. Both fields are wiped at each of these steps.
 */
#include "account/zor_realname.h"

#include "account/account_hooks.h"
#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/identity.h"
#include "base/texthelpers.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "ui/zor_menuhandler.h"

namespace {

Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

// The editor class is the caller's choice, so the number can be masked while the name is readable.
// The limit of 18 is exactly the length Submit demands of the number; for a name it means nine
// two-byte characters.
template <class E> E* MakeField(Tzor_GrBasic* parent, int32_t y) {
    auto* f = new E(parent);
    f->SetBounds(28, y, 152, 32);
    f->picture = Painter().FindPic("cwugon26");
    f->caretPicture = Painter().FindPic("crt007");
    f->SetMaxLength(18);
    f->SetFontSize(0);
    f->SetFontColor(0xFFE0);
    f->SetBackColor(0);
    f->Layout();
    return f;
}

}  // namespace

Tzor_MonthCardForm3::Tzor_MonthCardForm3() {
    SetBounds(242, 188, 254, 240);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add002");
    nameField = MakeField<Tzor_Editor>(this, 80);
    numberField = MakeField<Tzor_PasswdEditor>(this, 134);
    auto focus = [](Tzor_GrBasic* c) {
        if (auto* m = Manager()) m->SetFocus(c);
    };
    nameField->OnEnterKey = nameField->OnTab = [this, focus] { focus(numberField); };
    numberField->OnTab = [this, focus] { focus(nameField); };
    submitButton = new Tzor_ModalButton(this);
    submitButton->SetBounds(148, 186, 48, 20);
    submitButton->picture = Painter().FindPic("m9_002");
    submitButton->OnClick = [this] { Submit(); };
    reenterButton = new Tzor_Button(this);
    reenterButton->SetBounds(35, 186, 48, 20);
    reenterButton->picture = Painter().FindPic("m9_001");
    // Entering again is simply a fresh Open: both fields emptied and the name focused.
    reenterButton->OnClick = [this] { Open(); };
}

Tzor_MonthCardForm3::~Tzor_MonthCardForm3() {
    WipeEditor(*nameField);
    WipeEditor(*numberField);
    forget<Tzor_MonthCardForm3>(this);
}

void Tzor_MonthCardForm3::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawText(2, left + 20, top + 18, 0, 0x0841, 0, 280, 18, "网络游戏防沉迷登记系统"_gbk, true);
    p.DrawText(0, left + 60, top + 46, 0, 0x0841, 0, 180, 18, "请认真填写以下资料"_gbk, true);
    p.DrawText(0, left + 14, top + 70, 0, 0x0841, 0, 192, 18, "真实姓名:"_gbk, true);
    p.DrawText(0, left + 14, top + 124, 0, 0x0841, 0, 192, 18, "身份证号:"_gbk, true);
}

void Tzor_MonthCardForm3::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) {
        WipeEditor(*nameField);
        WipeEditor(*numberField);
    }
}

void Tzor_MonthCardForm3::Open() {
    WipeEditor(*nameField);
    WipeEditor(*numberField);
    if (auto* m = Manager()) {
        m->UnqueueHide(this);
        m->SetFocus(nameField);
        m->SetModal(true, this);
    }
}

// The fields are emptied even when there is no message box to show the text. With endsGame the
// quit hook runs from the box's follow-up, otherwise the window is opened again.
void Tzor_MonthCardForm3::Refuse(const std::string& text, bool endsGame) {
    WipeEditor(*nameField);
    WipeEditor(*numberField);
    auto* box = find<Tzor_MessageForm>();
    if (!box) return;
    if (endsGame) {
        box->ShowMessageThen(text, [] {
            if (TheAccountHooks().quitGame) TheAccountHooks().quitGame();
        });
    } else {
        box->ShowMessageThen(text, [] {
            // Looked up through the global instead of capturing this, because the window may have
            // been freed before the box calls back.
            if (auto* w = find<Tzor_MonthCardForm3>()) w->Open();
        });
    }
}

// Lower-casing undoes Submit's upper-casing: a number ending in X is checked as 'X' and sent as
// 'x'.
std::string Tzor_MonthCardForm3::BuildRequest(const std::string& name, const std::string& number) {
    TNetCommon_Write w;
    w.AddByteValue(1);
    w.AddByteValue(1);
    w.AddString(StripBlanksLower(name));
    w.AddString(StripBlanksLower(number));
    return w.GetText();
}

void Tzor_MonthCardForm3::Submit() {
    std::string name = UpperText(nameField->Text());
    std::string number = UpperText(numberField->Text());
    const WipeOnExit w1(name), w2(number);
    const std::string& malformed = "您所提供的认证资讯不规范"_gbk;
    // Sizes are in bytes: a single Chinese character has 2 and is refused, two have 4 and pass.
    if (name.size() <= 3 || number.size() != 18) return Refuse(malformed, false);
    int verdict = 7;
    try {
        verdict = CheckIdentityNumber(number);
    } catch (const ConvertError&) {
        // A letter among the digits: the same refusal as a wrong check character; nothing is sent.
        verdict = 7;
    }
    // Verdicts 1 to 7 let the player try again, 8 ends the game, and other values go on to the
    // sending.
    if (verdict >= 1 && verdict <= 7) return Refuse(malformed, false);
    if (verdict == 8)
        return Refuse("很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"_gbk, true);
    std::string request = BuildRequest(name, number);
    WipeEditor(*nameField);
    WipeEditor(*numberField);
    // The request holds the name and number in plain form, so it is wiped here when no connection
    // takes it over.
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(std::move(request));
    else WipeText(request);
}

// The modal state is released before the hiding; without a menu handler there is none to release
// and the window hides directly.
void Tzor_MonthCardForm3::CloseAccepted() {
    WipeEditor(*nameField);
    WipeEditor(*numberField);
    if (auto* m = Manager()) {
        m->SetModal(false, this);
        m->SetFormVisible(this, false);
    } else {
        SetVisible(false);
    }
}

void ShowRealNameWindow() {
    auto* w = find<Tzor_MonthCardForm3>();
    if (!w) {
        w = new Tzor_MonthCardForm3;
        adopt<Tzor_MonthCardForm3>(w);
        if (auto* m = Manager()) m->AddForm(w);
    }
    w->Open();
}

// The window is hidden and forgotten before it is queued for freeing, so a later
// ShowRealNameWindow builds a new one. Without a handler there is no queue, and it is deleted at
// once.
void CloseRealNameWindow() {
    auto* w = find<Tzor_MonthCardForm3>();
    if (!w) return;
    w->CloseAccepted();
    forget<Tzor_MonthCardForm3>(w);
    if (auto* m = Manager()) {
        m->RemoveForm(w);
        m->QueueFree(w);
    } else {
        delete w;
    }
}
