/*
 * Collects the credentials typed in the login stage, checks them locally and hands them on through
 * optional hooks. In the login window an attempt sets busy, which blocks further attempts until
 * ResetAndUnlock clears it; a local refusal gets there through the message box. The password
 * window locks itself with sent instead, and a failed check there shows a timed picture and leaves
 * the typed text in place. Each hook is tested before its call, so both windows also run with none
 * installed. Passwords copied into local strings are wiped before those strings go, since a
 * string's destructor does not promise to clear its bytes.
 */
#include "account/zor_loginform.h"

#include <string>

#include "account/account_hooks.h"
#include "account/zor_dialogs.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int32_t WaitPointer = 11;

AccountHooks& H() { return TheAccountHooks(); }

// Without a menu handler this does nothing, so the key handlers built on it need no test of their
// own.
void Focus(Tzor_GrBasic* control) {
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(control);
}

template <class B> B* MakeButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t picture) {
    auto* b = new B(parent);
    b->SetBounds(x, y, 48, 20);
    b->picture = picture;
    return b;
}

}  // namespace

int32_t ScriptPicture(const char* name, const char* simplified) {
    if (!IsSimplifiedChinese(false)) return Painter().FindPic(name);
    return Painter().FindPic(simplified ? std::string(simplified) : std::string(name) + "s");
}

void SetUpLoginField(Tzor_Editor& field, int32_t left, int32_t top, int32_t width, int32_t height) {
    field.SetBounds(left, top, width, height);
    field.caretPicture = Painter().FindPic("crt007");
    // FirstError accepts at most 10 bytes as well, so the two limits have to change together.
    field.SetMaxLength(10);
    field.SetFontSize(2);
    field.SetFontColor(0xFFE0);
    field.SetBackColor(0);
    field.Layout();
}

// ---- Tzor_LoginForm -----------------------------------------------------------------------------------

Tzor_LoginForm::Tzor_LoginForm() {
    SetBounds(105, 170, 591, 284);
    picture = ScriptPicture("log010");
    okButton = MakeButton<Tzor_Button>(this, 159, 215, ScriptPicture("log011"));
    okButton->OnClick = [this] { Login(); };
    resetButton = MakeButton<Tzor_Button>(this, 285, 215, ScriptPicture("log012"));
    resetButton->OnClick = [this] { Reset(); };
    exitButton = MakeButton<Tzor_DoCloseButton>(this, 409, 215, ScriptPicture("log013"));
    exitButton->OnClick = [this] { ExitClick(); };

    accountField = new Tzor_Editor(this);
    SetUpLoginField(*accountField, 274, 92, 130, 26);
    passwordField = new Tzor_PasswdEditor(this);
    SetUpLoginField(*passwordField, 274, 152, 130, 26);
    accountField->OnEnterKey = [this] { Focus(passwordField); };
    accountField->OnTab = [this] { Focus(passwordField); };
    passwordField->OnEnterKey = [this] { Login(); };
    passwordField->OnTab = [this] { Focus(accountField); };

    accountField->Clear();
    if (H().loginFile) H().loginFile(1);
    SetAccount(H().launcherAccount ? H().launcherAccount() : std::string());
    std::string password = H().takeLauncherPassword ? H().takeLauncherPassword() : std::string();
    passwordField->SetText(password);
    WipeText(password);
}

Tzor_LoginForm::~Tzor_LoginForm() {
    WipeEditor(*passwordField);
    forget<Tzor_LoginForm>(this);
}

void Tzor_LoginForm::Draw() { Painter().DrawPic(picture, left, top, true); }

void Tzor_LoginForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) WipeEditor(*passwordField);
}

Tzor_Editor* Tzor_LoginForm::FirstField() {
    return accountField->Text().empty() ? accountField : static_cast<Tzor_Editor*>(passwordField);
}

void Tzor_LoginForm::Refuse(const std::string& text) {
    // busy stays 1 while the box is open, so Login cannot run again behind it. With no box the
    // unlock happens at once; otherwise every later Login would return at its first line.
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessageThen(text, [this] { ResetAndUnlock(); });
    else ResetAndUnlock();
}

void Tzor_LoginForm::Login() {
    if (busy) return;
    busy = 1;
    const std::string account = UpperText(accountField->Text());
    std::string password = UpperText(passwordField->Text());
    // Declared after password, so it is destroyed before it and wipes the text while the string
    // still exists, whichever return is taken.
    const WipeOnExit wipe(password);
    // Lengths count bytes; an empty account is reported before the password is looked at.
    if (account.empty()) return Refuse("账号未填写"_gbk);
    // "ABC" is refused and "ABCD" goes on; a password needs at least 5 bytes. Both cases share one
    // text, so the player is not told which of the two is short.
    if (account.size() <= 3) return Refuse("账号或密码太简单,请重新输入"_gbk);
    if (password.empty()) return Refuse("密码未填写"_gbk);
    if (password.size() <= 4) return Refuse("账号或密码太简单,请重新输入"_gbk);
    // Counted only once the local checks pass. A first try with account "ABC" leaves attempts at
    // 0, so the next good try still makes the connection, and the one after that goes to
    // loginAgain.
    ++attempts;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(WaitPointer);
    const std::string gateway = H().launcherGatewayAddress ? H().launcherGatewayAddress() : std::string();
    if (attempts == 1) {
        if (H().setGateway) H().setGateway(gateway, H().launcherGatewayPort ? H().launcherGatewayPort() : 0);
        if (H().connectAndLogin) H().connectAndLogin(account, password);
    } else {
        if (H().loginAgain) H().loginAgain(account, password);
    }
    // An address longer than 15 characters is cut. Starting at 0 is valid on an empty string too,
    // so a missing address hook stores an empty text.
    if (H().storeResumeAddress) H().storeResumeAddress(gateway.substr(0, 15));
    if (H().loginFile) H().loginFile(2);
    // Handed to the stage controller: the window keeps no copy.
    WipeEditor(*passwordField);
}

void Tzor_LoginForm::Reset() {
    // For any other result the account stays as typed, and only the password has to be entered
    // again.
    if (lastResult == 2) SetAccount(H().launcherAccount ? H().launcherAccount() : std::string());
    WipeEditor(*passwordField);
    Focus(accountField);
}

void Tzor_LoginForm::ResetAndUnlock() {
    Reset();
    busy = 0;
}

void Tzor_LoginForm::SetAccount(const std::string& text) { accountField->SetText(text); }

void Tzor_LoginForm::ExitClick() {
    if (auto* commute = find<Tzor_Commute>()) commute->Disconnect();
    if (H().closeGame) H().closeGame();
}

// ---- Tzor_DarkCodeForm --------------------------------------------------------------------------------

Tzor_DarkCodeForm::Tzor_DarkCodeForm() {
    SetBounds(100, 5, 591, 588);
    picture = ScriptPicture("xchgps");
    for (int i = 0; i < 4; ++i) {
        fields[i] = new Tzor_PasswdEditor(this);
        // The rows lie at 95, 155, 215 and 275: password, its repeat, second password, its repeat.
        // Confirm hands the texts to FirstError in this order.
        SetUpLoginField(*fields[i], 260, 95 + 60 * i, 146, 26);
    }
    for (int i = 0; i < 3; ++i) {
        // The handlers copy this pointer, because the loop's locals are gone by the time a key is
        // pressed. The last field is wired after the loop, as it has no successor in the array.
        Tzor_PasswdEditor* next = fields[i + 1];
        fields[i]->OnEnterKey = [next] { Focus(next); };
        fields[i]->OnTab = [next] { Focus(next); };
    }
    fields[3]->OnEnterKey = [this] { Confirm(); };
    fields[3]->OnTab = [this] { Focus(fields[0]); };
    okButton = MakeButton<Tzor_Button>(this, 482, 507, ScriptPicture("log011"));
    okButton->OnClick = [this] { Confirm(); };
}

Tzor_DarkCodeForm::~Tzor_DarkCodeForm() {
    for (auto* f : fields) WipeEditor(*f);
    forget<Tzor_DarkCodeForm>(this);
}

void Tzor_DarkCodeForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on)
        for (auto* f : fields) WipeEditor(*f);
}

bool Tzor_DarkCodeForm::IsValidPassword(const std::string& text) { return IsPrintableText(text); }

void Tzor_DarkCodeForm::Draw() {
    // With errorTime at 5000 the picture still shows at 7000 and is dropped by the first draw from
    // 7001 on.
    if (errorShown && FrameTick - errorTime > ErrorShowMs) errorShown = 0;
    if (errorShown) {
        // With the bounds set in the constructor the offsets are (591 - 400) / 2 = 95 and (588 -
        // 110) / 2 = 239.
        Painter().DrawPic(errorPicture, left + (width - ErrorWidth) / 2, top + (height - ErrorHeight) / 2, true);
        return;
    }
    Painter().DrawPic(picture, left, top, true);
}

void Tzor_DarkCodeForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Draw comes first because it may clear errorShown; the pointer test and the children below
    // then go by the picture just drawn.
    Draw();
    const int32_t shown = errorShown ? errorPicture : picture;
    // The error picture stands centred in the window; its pixel is read at the pointer's offset from the
    // window's corner, as the background's is.
    if (Painter().IsOpaqueAt(shown, manager.pointerX - left, manager.pointerY - top)) manager.SetUnderPointer(this);
    if (!errorShown) UpdateChildren(manager);
}

const char* Tzor_DarkCodeForm::FirstError(const std::string& password, const std::string& repeat,
                                          const std::string& second, const std::string& secondRepeat) {
    auto inRange = [](const std::string& t) { return t.size() >= 6 && t.size() <= 10 && IsValidPassword(t); };
    // Both pairs are compared before any length is looked at, so from there on one text of each
    // pair stands for both. Two matching 5-byte passwords give "psscope", but only if the second
    // pair matches too. Null means that all tests passed, which the condition in Confirm relies
    // on.
    if (password != repeat) return "pserr";
    if (second != secondRepeat) return "dpserr";
    if (!inRange(password)) return "psscope";
    if (!inRange(second)) return "dpsscope";
    return nullptr;
}

void Tzor_DarkCodeForm::Confirm() {
    if (sent) return;
    std::string t[4];
    const WipeOnExit w0(t[0]), w1(t[1]), w2(t[2]), w3(t[3]);
    for (int i = 0; i < 4; ++i) t[i] = UpperText(fields[i]->Text());
    if (const char* error = FirstError(t[0], t[1], t[2], t[3])) {
        // A string, so that the comparison below is by characters and not by pointer. Without its
        // own case "dpsscope" would be looked up as "dpsscopes" in simplified script.
        const std::string name = error;
        // The second password's range picture has its own simplified name.
        errorPicture = name == "dpsscope" ? ScriptPicture("dpsscope", "dpsscops") : ScriptPicture(error);
        errorShown = 1;
        errorTime = FrameTick;
    } else {
        // Set before anything is sent and not cleared in this class, so a second click or Enter
        // returns at the top. Only t[0] and t[2] go out, as their repeats are known to be equal.
        sent = 1;
        if (H().setPassword) H().setPassword(t[0]);
        if (H().setSecondPassword) H().setSecondPassword(t[2]);
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendSetSecondPassword(t[0], t[2]);
        for (auto* f : fields) WipeEditor(*f);
    }
}
