/*
 * Collects the account password and the second password in two windows and turns them into
 * requests. An Open function finds the window's global or builds, adopts and registers a new one,
 * then empties the fields and focuses the first. Confirm reads the fields upper-cased, hands the
 * texts to the message sender or the connection, wipes the fields and gives the window to
 * FreeLater. The fields are also wiped on opening, hiding and destruction, so a reused window
 * starts blank.
 */
#include "account/zor_password.h"

#include "account/account_hooks.h"
#include "account/dask_form.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr uint16_t TextColour = 0x0841;

Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

// The limit of 10 keeps each text within the single length byte that Short writes. Layout runs
// after the bounds are set, and LayOut repeats it whenever it moves a field.
Tzor_PasswdEditor* MakeField(Tzor_GrBasic* parent, int32_t x, int32_t y) {
    auto* f = new Tzor_PasswdEditor(parent);
    f->SetBounds(x, y, 132, 32);
    f->picture = Painter().FindPic("yes003");
    f->caretPicture = Painter().FindPic("crt007");
    f->SetMaxLength(10);
    f->SetFontSize(0);
    f->SetFontColor(0xFFE0);
    f->SetBackColor(0);
    f->Layout();
    return f;
}

template <class B> B* MakeButton(Tzor_GrBasic* parent, int32_t x, int32_t y, const char* pic) {
    auto* b = new B(parent);
    b->SetBounds(x, y, 48, 20);
    b->picture = Painter().FindPic(pic);
    return b;
}

void Focus(Tzor_GrBasic* c) {
    if (auto* m = Manager()) m->SetFocus(c);
}

// The offsets count from the window's corner: 34, 20 in a window at 190, 120 is drawn at 224, 140.
void Label(const Tzor_Form& w, int32_t x, int32_t y, int32_t width, const std::string& text) {
    Painter().DrawText(0, w.left + x, w.top + y, 0, TextColour, 0, width, 18, text, true);
}

// One length byte, then the text (the texts here are at most 10 bytes).
std::string Short(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

// Queues the window for freeing and clears its global; the window is gone after the next queue pass.
template <class W> void FreeLater(W* w) {
    // Forgotten first, so an Open call before the queue pass builds a new window instead of
    // reviving one that is about to be freed.
    forget<W>(w);
    if (auto* m = Manager()) {
        // Freeing has to wait: Confirm is called from closures owned by this window's own button
        // and field, which would be destroyed while still running.
        m->RemoveForm(w);
        m->QueueFree(w);
    }
}

}  // namespace

// ---- Tzor_DeleteRoleForm ------------------------------------------------------------------------------

Hook<Tzor_DeleteRoleForm::ForgetSkills()> Tzor_DeleteRoleForm::forgetSkillsSource{"Tzor_DeleteRoleForm.forgetSkillsSource"};
// Confirm calls this after it has copied the skill data and sent it, so the hook may free the
// window that held the data.
Hook<void()> Tzor_DeleteRoleForm::forgetSkillsDone{"Tzor_DeleteRoleForm.forgetSkillsDone"};

Tzor_DeleteRoleForm::Tzor_DeleteRoleForm() {
    SetBounds(250, 150, 254, 240);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add002");
    passwordField = MakeField(this, 48, 80);
    secondPasswordField = MakeField(this, 48, 134);
    okButton = MakeButton<Tzor_ModalButton>(this, 35, 186, "yes001");
    okButton->OnClick = [this] { Confirm(); };
    cancelButton = MakeButton<Tzor_ModalButton>(this, 148, 186, "yes002");
    passwordField->OnEnterKey = passwordField->OnTab = [this] { Focus(secondPasswordField); };
    secondPasswordField->OnEnterKey = [this] { Confirm(); };
    secondPasswordField->OnTab = [this] { Focus(passwordField); };
}

// The wiping belongs in this body, which runs before the base class is torn down, while the fields
// can still be reached.
Tzor_DeleteRoleForm::~Tzor_DeleteRoleForm() {
    WipeEditor(*passwordField);
    WipeEditor(*secondPasswordField);
    forget<Tzor_DeleteRoleForm>(this);
}

// The lowered layout makes room for the long prompt of DeleteCharacter. The second field then
// spans 159 to 191, which would run into buttons at 186, so these move to 196.
void Tzor_DeleteRoleForm::LayOut(bool lower) {
    lower_ = lower;
    const int32_t shift = lower ? 25 : 0;
    passwordField->SetBounds(48, 80 + shift, 132, 32);
    secondPasswordField->SetBounds(48, 134 + shift, 132, 32);
    passwordField->Layout();
    secondPasswordField->Layout();
    okButton->SetBounds(35, lower ? 196 : 186, 48, 20);
    cancelButton->SetBounds(148, lower ? 196 : 186, 48, 20);
}

// Actions 6, 7 and 8, and numbers outside the enum, get the general request for both passwords.
std::string Tzor_DeleteRoleForm::PromptOf(int32_t a) {
    switch (a) {
        case 1: return "！！！删除角色将丧失所有资料(含物流中心物品)"_gbk;
        case 2:
        case 9: return "你确定要背叛师门？"_gbk;
        case 3: return "删除技能"_gbk;
        case 4: return "输入密暗码 按确定即执行自宫"_gbk;
        case 5: return "输入密暗码按确定即执行叛师"_gbk;
        default: return "请输入密码及暗码"_gbk;
    }
}

// The window may be a reused one, so the normal layout is restored before DeleteCharacter lowers
// it again.
void Tzor_DeleteRoleForm::ShowFor(int32_t aAction) {
    LayOut(false);
    WipeEditor(*passwordField);
    WipeEditor(*secondPasswordField);
    action = aAction;
    prompt = PromptOf(aAction);
    if (aAction == DeleteCharacter) LayOut(true);
    // A hide still queued from an earlier close would otherwise take the reopened window away.
    if (auto* m = Manager()) m->UnqueueHide(this);
    Focus(passwordField);
}

// The label heights repeat the two layouts of LayOut: the first label stands 10 above its field in
// both, 70 over 80 and 95 over 105. Change them together.
void Tzor_DeleteRoleForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    if (lower_) Label(*this, 30, 15, 200, prompt);
    else Label(*this, 34, 20, 180, prompt);
    Label(*this, 34, lower_ ? 95 : 70, 96, "输入密码"_gbk);
    Label(*this, 34, lower_ ? 150 : 124, 96, "输入暗码"_gbk);
}

// Covers the closings that do not pass through Confirm, such as Cancel.
void Tzor_DeleteRoleForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) {
        WipeEditor(*passwordField);
        WipeEditor(*secondPasswordField);
    }
}

void Tzor_DeleteRoleForm::Confirm() {
    std::string pw = UpperText(passwordField->Text());
    std::string spw = UpperText(secondPasswordField->Text());
    // Declared after the strings, the guards are destroyed before them and so wipe text that still
    // exists.
    const WipeOnExit w1(pw), w2(spw);
    auto* sender = find<Tzor_MsgSender>();
    // With "AB" and "C" this is the bytes 2, 'A', 'B', 1, 'C'.
    const std::string both = Short(pw) + Short(spw);
    if (sender) {
        switch (action) {
            case DeleteCharacter: sender->SendDeleteRole(pw, spw); break;
            case LeaveSect:
            case LeaveSectByItem: sender->SendLeaveSect(pw, spw); break;
            case ForgetLifeSkills: {
                // Without the hook nothing is sent, yet the window still closes below.
                if (!forgetSkillsSource) break;
                const ForgetSkills f = forgetSkillsSource();
                if (!f.skillCodes.empty()) sender->SendForgetSkills(pw, spw, f.skillCodes, f.kind);
                // Every entry is a command of its own with both passwords in front, so three
                // entries make three commands.
                for (const std::string& entry : f.entries) sender->SendStallCommand(5, both + entry);
                if (forgetSkillsDone) forgetSkillsDone();
                break;
            }
            case SelfCastration: sender->SendSelfCastration(pw, spw); break;
            case LeaveMaster: sender->SendLeaveMaster(pw, spw); break;
            case NpcService: sender->SendActionCommand(16, both); break;
            // Only the first password carries a length here and the second runs to the end of the
            // text: "AB" and "C" give 2, 'A', 'B', 'C'.
            case ChildToSystem: sender->SendChildCommand(5, Short(pw) + spw); break;
            default: break;
        }
    }
    // Handled outside the switch because it goes through the connection's queue and needs no
    // message sender.
    if (action == MoveServer) {
        // The braces matter: they make a string of two characters, while parentheses would mean 49
        // copies of the second.
        std::string m{char(49), char(73)};
        m += both;
        // The server list keeps the chosen address until this request carries it away.
        if (auto* list = find<TDask_Form>()) {
            m += list->serverMoveAddress;
            list->serverMoveAddress.clear();
        }
        if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(std::move(m));
    }
    WipeEditor(*passwordField);
    WipeEditor(*secondPasswordField);
    passwordField->SetText(PasswordFiller);
    secondPasswordField->SetText(SecondPasswordFiller);
    FreeLater(this);
}

// A cancelled window is still the global and is reused with the new action; after Confirm the
// global is empty and a new window is made.
Tzor_DeleteRoleForm& OpenDeleteRoleForm(int32_t action) {
    auto* w = find<Tzor_DeleteRoleForm>();
    if (!w) {
        w = new Tzor_DeleteRoleForm;
        adopt<Tzor_DeleteRoleForm>(w);
        if (auto* m = Manager()) m->AddForm(w);
    }
    w->ShowFor(action);
    return *w;
}

// ---- Tzor_ChgPasswdForm -------------------------------------------------------------------------------

Tzor_ChgPasswdForm::Tzor_ChgPasswdForm() {
    SetBounds(190, 120, 254, 300);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add007");
    // The fields stand at 32, 86, 140 and 194, each 12 below its label in Draw.
    for (int i = 0; i < 4; ++i) fields[i] = MakeField(this, 48, 32 + 54 * i);
    for (int i = 0; i < 3; ++i) {
        Tzor_PasswdEditor* next = fields[i + 1];
        fields[i]->OnEnterKey = fields[i]->OnTab = [next] { Focus(next); };
    }
    fields[3]->OnEnterKey = [this] { Confirm(); };
    fields[3]->OnTab = [this] { Focus(fields[0]); };
    okButton = MakeButton<Tzor_Button>(this, 35, 242, "yes001");
    // A plain button, unlike the modal OK of the other window: Confirm can refuse here and leave
    // the window in use.
    okButton->OnClick = [this] { Confirm(); };
    cancelButton = MakeButton<Tzor_ModalButton>(this, 148, 242, "yes002");
}

Tzor_ChgPasswdForm::~Tzor_ChgPasswdForm() {
    for (auto* f : fields) WipeEditor(*f);
    forget<Tzor_ChgPasswdForm>(this);
}

void Tzor_ChgPasswdForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Label(*this, 34, 20, 96, "输入旧密码"_gbk);
    Label(*this, 34, 74, 96, "输入新密码"_gbk);
    Label(*this, 34, 128, 96, "确认新密码"_gbk);
    Label(*this, 34, 182, 96, "输入暗码"_gbk);
}

void Tzor_ChgPasswdForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on)
        for (auto* f : fields) WipeEditor(*f);
}

void Tzor_ChgPasswdForm::Open() {
    for (auto* f : fields) WipeEditor(*f);
    if (auto* m = Manager()) m->UnqueueHide(this);
    Focus(fields[0]);
}

// Only the new password is checked here, first its characters and then its repetition; both checks
// come before anything is sent.
void Tzor_ChgPasswdForm::Confirm() {
    std::string t[4];
    // The guards are set before the strings are filled, so the early returns wipe them too.
    const WipeOnExit w0(t[0]), w1(t[1]), w2(t[2]), w3(t[3]);
    for (int i = 0; i < 4; ++i) t[i] = UpperText(fields[i]->Text());
    // A refusal empties just the two new-password fields; the old and the second password stay
    // typed.
    auto refuse = [this](const std::string& text) {
        notices::Notice(text, 0);
        WipeEditor(*fields[1]);
        WipeEditor(*fields[2]);
    };
    // Bytes 0x20 to 0x7E pass. Both bytes of a Chinese character lead to refusal, since a GBK lead
    // byte is above 0x7F.
    for (char c : t[1]) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x20 || b >= 0x7F) return refuse("密码请用英文字母或数字"_gbk);
    }
    // Both texts are already upper-cased, so "abc" and "ABC" count as equal.
    if (t[1] != t[2]) return refuse("新密码输入错误"_gbk);
    // Message 20 carries the account, the old and the new password; the second password
    // typed here is checked by nobody and not sent.
    const AccountHooks& h = TheAccountHooks();
    const std::string account = h.storedAccount ? h.storedAccount() : std::string();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendChangePassword(account, t[0], t[1]);
    for (auto* f : fields) WipeEditor(*f);
    FreeLater(this);
}

Tzor_ChgPasswdForm& OpenChgPasswdForm() {
    auto* w = find<Tzor_ChgPasswdForm>();
    if (!w) {
        w = new Tzor_ChgPasswdForm;
        adopt<Tzor_ChgPasswdForm>(w);
        if (auto* m = Manager()) m->AddForm(w);
    }
    w->Open();
    return *w;
}
