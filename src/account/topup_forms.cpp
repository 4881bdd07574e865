/*
 * Draws and runs the game stage's payment windows. RunTopUpCommand picks the entry by server
 * number: either the stored-value window, or the choice window that leads on to the point-card or
 * the QR window. The character's switch word gates the QR, seller-page and command roads, while
 * hooks and the QR manager supply what lies outside. Card texts go from two editors through
 * topup::CardTextsValid to a network request and are wiped right after. The windows share the
 * modal state and the hide and free queues of Tzor_MenuHandler, and two stopwatches kept in topup.
 */
#include "account/topup_forms.h"

#include <algorithm>
#include <climits>

#include "account/account_hooks.h"
#include "account/topup_qr.h"
#include "account/zor_dialogs.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/card_requests.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

// One object, built on the first call. The callers below test a hook before calling it, so an
// unwired hook counts as not busy, page not opened, or no retry.
TopUpHooks& TheTopUpHooks() {
    static TopUpHooks hooks;
    return hooks;
}

// Looked up anew on each call, so a switch changed in the character data counts at the next click
// or draw.
uint16_t TopUpSwitches() {
    const auto* role = find<Tzor_Role>();
    return role ? role->qrTopUp : 0;
}

// Comparing with bit instead of zero asks for every bit passed: with the word 18 (16 + 2), 16 is
// on but 48 (32 + 16) is off. A bit of 0 would count as on, even without a character.
bool TopUpSwitchOn(uint16_t bit) { return (TopUpSwitches() & bit) == bit; }

int32_t TopUpPoints() {
    const auto* role = find<Tzor_Role>();
    return role ? role->points : 0;
}

namespace topup {
namespace {

// Both members take the tick at which the object is built, so a fresh one means no time has passed
// on either watch.
struct Stopwatches {
    uint32_t refresh = FrameTick;
    uint32_t retry = FrameTick;
};

// Built on first use: unless RestartStopwatches ran before, the 5 s count from the first call that
// touches a watch.
Stopwatches& Watches() {
    static Stopwatches w;
    return w;
}

}  // namespace

void RestartStopwatches() { Watches() = Stopwatches{}; }

// The flag belongs to one window, the stopwatch to both. If the stored-value window refreshes at
// tick 1000 and the QR window makes its first refresh at 2000, both are sent; the stored-value
// window is then refused at 6000, since only 4000 ms have passed since the other's refresh.
void Refresh(uint8_t& refreshAllowed) {
    Stopwatches& w = Watches();
    if (refreshAllowed || FrameTick - w.refresh >= RefreshMs) {
        refreshAllowed = 0;
        w.refresh = FrameTick;
        SendCardRefresh();
    } else {
        notices::Notice("还未到刷新时间"_gbk, 0);
    }
}

bool RetryDue() {
    Stopwatches& w = Watches();
    // A refusal leaves the watch running. The QR window asks on every draw without a picture, so
    // restarting the watch here would put the retry off for as long as it keeps drawing.
    if (FrameTick - w.retry < RefreshMs) return false;
    w.retry = FrameTick;
    return true;
}

// Only lengths in bytes are tested, not the characters: 9 fails, 10 and 20 pass, 21 fails. Both
// UseCard methods ask this before they send anything.
bool CardTextsValid(const std::string& number, const std::string& password) {
    return number.size() >= 10 && number.size() <= 20 && password.size() >= 10 && password.size() <= 20;
}

}  // namespace topup

namespace {

// May be null; the helpers and windows below test it before use.
Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

// Without a message window the text is dropped.
void Box(const std::string& text) {
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

// Shared look of the card and password fields; E decides which kind of editor is made. The limit
// of 18 lies within the 10 to 20 that CardTextsValid accepts, so a field filled with single-byte
// characters passes.
template <class E> E* CardField(Tzor_GrBasic* parent, int32_t x, int32_t y) {
    auto* f = new E(parent);
    f->SetBounds(x, y, 152, 32);
    f->picture = Painter().FindPic("cwugon26");
    f->caretPicture = Painter().FindPic("crt007");
    f->SetMaxLength(18);
    f->SetFontSize(0);
    f->SetFontColor(0xFFE0);
    f->SetBackColor(0);
    f->Layout();
    return f;
}

// B picks the button class, and the caller adds the click handler. x and y are offsets inside the
// parent window, as in CardField.
template <class B> B* PictureButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
    auto* b = new B(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(pic);
    return b;
}

void Focus(Tzor_GrBasic* control) {
    if (auto* m = Manager()) m->SetFocus(control);
}

void Text(int32_t x, int32_t y, int32_t width, uint16_t colour, const std::string& text, int32_t size = 0) {
    Painter().DrawText(size, x, y, 0, colour, 0, width, 18, text, true);
}

// Ends the modal state only when this window holds it: another window may have taken it meanwhile.
void EndModal(Tzor_GrBasic* w) {
    if (auto* m = Manager(); m && m->modalWindow == w) m->SetModal(false, w);
}

// The window hides itself from one of its own handlers: through the queue.
void HideSelf(Tzor_GrBasic* w) {
    // The modal state is given up at once, although the hide itself may wait for the queue.
    EndModal(w);
    if (auto* m = Manager()) {
        m->QueueHide(w);
    } else {
        // Without a manager there is no queue to hand the window to, so it is hidden directly.
        w->SetVisible(false);
    }
}

}  // namespace

// The strip lands at the fixed screen x 480 while the picture follows left. The two fit together
// for the windows placed at x 242, where the strip starts 238 pixels in; a window with another
// left would need another x.
void DrawTopUpPanel(int32_t picture, int32_t left, int32_t top, bool strip) {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    if (strip) p.DrawPicRect(picture, 480, top, UiRect{180, 0, 260, 240}, true);
}

// ---- Tzor_UsePointCardForm ---------------------------------------------------------------------------

Tzor_UsePointCardForm::Tzor_UsePointCardForm() {
    SetBounds(242, 188, 150, 240);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add002");
    cardField = CardField<Tzor_Editor>(this, 58, 80);
    passwordField = CardField<Tzor_PasswdEditor>(this, 58, 134);
    // Tab goes round between the two fields, and Enter in the card field also moves on to the
    // password.
    cardField->OnEnterKey = cardField->OnTab = [this] { Focus(passwordField); };
    passwordField->OnTab = [this] { Focus(cardField); };
    okButton = PictureButton<Tzor_ModalButton>(this, 65, 186, 48, 20, "yes001");
    okButton->OnClick = [this] { UseCard(); };
    cancelButton = PictureButton<Tzor_Button>(this, 178, 186, 48, 20, "yes002");
    cancelButton->OnClick = [this] { Close(); };
}

Tzor_UsePointCardForm::~Tzor_UsePointCardForm() {
    // Wiped here as well, because a window can be freed without being hidden first. Both editors
    // must still exist at this point.
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    forget<Tzor_UsePointCardForm>(this);
}

void Tzor_UsePointCardForm::Draw() {
    DrawTopUpPanel(picture, left, top, true);
    Text(left + 90, top + 18, 280, 0x0841, "设定储值点数"_gbk, 2);
    Text(left + 44, top + 70, 192, 0x0841, "请输入储值卡卡号"_gbk);
    Text(left + 44, top + 124, 192, 0x0841, "请输入储值卡密码"_gbk);
}

// Catches every hide that comes through here, whoever asks for it, so card texts do not wait in a
// hidden window.
void Tzor_UsePointCardForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) {
        WipeEditor(*cardField);
        WipeEditor(*passwordField);
    }
}

void Tzor_UsePointCardForm::Open() {
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    if (auto* m = Manager()) {
        // A close just before may have left this window in the hide queue; the next queue pass
        // would then hide the window that was just opened.
        m->UnqueueHide(this);
        m->SetFocus(cardField);
        m->SetModal(true, this);
    }
}

void Tzor_UsePointCardForm::UseCard() {
    // This return stands before the wipes: while the batch top-up is busy nothing is sent, and
    // this method leaves both fields as typed.
    if (TheTopUpHooks().batchTopUpBusy && TheTopUpHooks().batchTopUpBusy()) {
        Box("内挂正在进行充值操作"_gbk);
        return;
    }
    // The verdict is kept in a variable because the texts are gone when it is needed again. The
    // order is send, wipe, message: wiping first would send empty texts.
    const bool valid = topup::CardTextsValid(cardField->Text(), passwordField->Text());
    if (valid) SendPointCardUse(cardField->Text(), passwordField->Text(), 0);
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    if (!valid) {
        Box("卡片资料错误，请重新输入"_gbk);
        return;
    }
    // The global goes now, the object later through the queue, because this runs inside a handler
    // of the window's own button. A lookup before the queue runs no longer finds the closing
    // window.
    forget<Tzor_UsePointCardForm>(this);
    EndModal(this);
    if (auto* m = Manager()) m->QueueFree(this);
}

void Tzor_UsePointCardForm::Close() {
    // Wiped at once and not left to SetVisible, since the hide may wait for the queue.
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    HideSelf(this);
}

// ---- Tzor_MonthCardForm ------------------------------------------------------------------------------

namespace {

// One clickable line: its text in UTF-8, its offset from the window's top, and the switch bit it
// depends on.
struct McdOption {
    const char* text;
    int32_t y;
    uint16_t needs;
};
// The order is fixed by position: row i is option i + 1, which SellerPage uses to pick the page.
// Buttons 1 and 4 open the pages of the first and the fourth row.
const McdOption McdOptions[Tzor_MonthCardForm::OptionCount] = {
    {"·ATM购点", 76, 16},
    {"·新手看这边", 92, 16},
    {"·ATM订单查询", 108, 16},
    {"·MyCard线上购卡        (市话、手机、ADSL等)", 166, 32},
    {"·海外地区购卡", 200, 32},
};

// All texts are converted once, on the first call, so drawing does not convert them each time. The
// index is not checked and must be 0 to 4.
const std::string& McdOptionText(int32_t i) {
    static const std::array<std::string, Tzor_MonthCardForm::OptionCount> texts = [] {
        std::array<std::string, Tzor_MonthCardForm::OptionCount> t;
        for (size_t k = 0; k < t.size(); ++k) t[k] = platform::Utf8ToGbk(McdOptions[k].text);
        return t;
    }();
    return texts[size_t(i)];
}

// Returns a reference, so the _gbk literal has to yield a string that outlives the call. Any bit
// other than 32 gets the ATM text.
const std::string& NotOpen(uint16_t switchBit) {
    return switchBit == 32 ? "Mycard 充值功能暂时未开放"_gbk : "ATM 充值功能暂时未开放"_gbk;
}

}  // namespace

Tzor_MonthCardForm::Tzor_MonthCardForm() {
    SetBounds(115, 76, 570, 449);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("lote06");
    refreshButton = PictureButton<Tzor_Button>(this, 310, 245, 66, 28, "mcdfresh");
    refreshButton->OnClick = [this] { Refresh(); };
    atmButton = PictureButton<Tzor_ModalButton2>(this, 30, 70, 128, 64, "Mcd001");
    atmButton->id = 1;
    atmButton->OnClick = [this] {
        if (!TopUpSwitchOn(16)) return notices::Notice(NotOpen(16), 0);
        OpenPage(1);
    };
    closeButton = PictureButton<Tzor_ModalButton>(this, 534, 5, 16, 16, "cls002");
    closeButton->OnClick = [this] {
        WipeEditor(*cardField);
        WipeEditor(*passwordField);
    };
    myCardButton = PictureButton<Tzor_ModalButton2>(this, 30, 160, 128, 64, "Mcd003");
    myCardButton->id = 4;
    myCardButton->OnClick = [this] {
        if (!TopUpSwitchOn(32)) return notices::Notice(NotOpen(32), 0);
        OpenPage(4);
    };
    for (int32_t i = 0; i < OptionCount; ++i) {
        // Screen coordinates, worked out once from left and top, so they hold only while the
        // window stays where it was built. With left 115 and top 76, the fourth option runs from
        // (285, 242) to (465, 274); it is 32 high because its long text needs two lines.
        const UiPoint p{left + 170, top + McdOptions[i].y};
        optionPoints[size_t(i)] = p;
        optionRects[size_t(i)] = UiRect{p.x, p.y, p.x + 180, p.y + (i == 3 ? 32 : 16)};
    }
    cardField = CardField<Tzor_Editor>(this, 340, 90);
    passwordField = CardField<Tzor_PasswdEditor>(this, 340, 160);
    okButton = PictureButton<Tzor_ModalButton>(this, 360, 206, 48, 20, "yes001");
    okButton->OnClick = [this] { UseCard(); };
    cancelButton = PictureButton<Tzor_Button>(this, 420, 206, 48, 20, "yes002");
    cancelButton->OnClick = [this] { Close(); };
}

Tzor_MonthCardForm::~Tzor_MonthCardForm() {
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    forget<Tzor_MonthCardForm>(this);
}

void Tzor_MonthCardForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Text(left + 213, top + 20, 180, 0xFFFF, "设定储值点数"_gbk, 2);
    Text(left + 340, top + 70, 192, 0xFFFF, "请输入储值卡卡号"_gbk);
    Text(left + 340, top + 150, 192, 0xFFFF, "请输入储值卡密码"_gbk);
    const int32_t points = TopUpPoints();
    Text(left + 190, top + 260, 280, 0x07FF, points == 0 ? "点数:0"_gbk : "点数:"_gbk + std::to_string(points));
    for (int32_t i = 0; i < OptionCount; ++i) {
        const UiPoint p = optionPoints[size_t(i)];
        Text(p.x, p.y, 180, i == hoveredOption ? 0xF800 : 0x07FF, McdOptionText(i));
    }
    Text(left + 190, top + 315, 520, 0xFFE0, "本游戏支持：【9Vizo】"_gbk);
    // Addresses are taken here, which works because the literals yield lasting strings and not
    // temporaries.
    const std::string* notes[4] = {&"注意事项："_gbk, &"1.使用ATM机制储值，最多可享8折优惠。"_gbk,
                                   &"2.My Card每周一上午8点至9点30分为例行维护时间，将无法进行储值。"_gbk,
                                   &"3.点选购点时，网页视窗可能会盖过游戏画面。"_gbk};
    for (int32_t i = 0; i < 4; ++i) Text(left + 34, top + 340 + 20 * i, 520, 0xFFE0, *notes[i]);
}

void Tzor_MonthCardForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Cleared on each pass, so leaving the lines ends the highlight. The first matching row wins,
    // and Draw and MouseDown both read the result.
    hoveredOption = -1;
    for (int32_t i = 0; i < OptionCount; ++i)
        if (optionRects[size_t(i)].Holds(manager.pointerX, manager.pointerY)) {
            hoveredOption = i;
            break;
        }
    Tzor_Form::Update(manager);
}

// The click's own coordinates are ignored: the row found by the last Update counts.
void Tzor_MonthCardForm::MouseDown(uint8_t, int32_t, int32_t) {
    if (hoveredOption >= 0) ClickOption(hoveredOption + 1);
}

// option counts from 1 and the table from 0. Rows four and five pass two gates, their own switch
// 32 here and then 16 in OpenPage.
void Tzor_MonthCardForm::ClickOption(int32_t option) {
    const uint16_t needs = McdOptions[option - 1].needs;
    if (!TopUpSwitchOn(needs)) return notices::Notice(NotOpen(needs), 0);
    OpenPage(option);
}

void Tzor_MonthCardForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) {
        WipeEditor(*cardField);
        WipeEditor(*passwordField);
    }
}

void Tzor_MonthCardForm::FocusFirstOption() { Focus(atmButton); }

void Tzor_MonthCardForm::Refresh() { topup::Refresh(refreshAllowed); }

void Tzor_MonthCardForm::OpenPage(int32_t option) {
    if (option < 1 || option > OptionCount) return;
    if (!TopUpSwitchOn(16)) return notices::Notice(NotOpen(16), 0);
    const std::string& notOpen = NotOpen(McdOptions[option - 1].needs);
    const std::string url = SellerPage(TheTopUpSettings(), option);
    // Three cases share this notice: no page is set (for option 4 also no game id), the hook is
    // not wired, or the hook reports failure. The tests run in that order, so the hook never gets
    // an empty address.
    if (url.empty() || !TheTopUpHooks().openPage || !TheTopUpHooks().openPage(url)) notices::Notice(notOpen, 0);
}

// Unlike the point-card window, this one stays after sending; the fields are emptied whether or
// not the card passed.
void Tzor_MonthCardForm::UseCard() {
    if (topup::CardTextsValid(cardField->Text(), passwordField->Text()))
        SendMonthCardUse(cardField->Text(), passwordField->Text(), 0);
    else
        Box("卡片资料错误，请重新输入"_gbk);
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
}

void Tzor_MonthCardForm::Close() {
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    HideSelf(this);
}

// ---- Tzor_SelectRechargeForm -------------------------------------------------------------------------

Tzor_SelectRechargeForm::Tzor_SelectRechargeForm() {
    SetBounds(242, 188, 150, 50);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add002");
    pointCardButton = PictureButton<Tzor_ModalButton>(this, 20, 160, 48, 20, "dianka");
    pointCardButton->OnClick = [this] { ChoosePointCard(); };
    alipayButton = PictureButton<Tzor_ModalButton>(this, 86, 160, 65, 20, "an_zhifubao");
    alipayButton->OnClick = [this] { ChooseQr(2); };
    weChatButton = PictureButton<Tzor_ModalButton>(this, 168, 160, 48, 20, "an_weixin");
    weChatButton->OnClick = [this] { ChooseQr(4); };
}

Tzor_SelectRechargeForm::~Tzor_SelectRechargeForm() { forget<Tzor_SelectRechargeForm>(this); }

void Tzor_SelectRechargeForm::Draw() {
    DrawTopUpPanel(picture, left, top, false);
    Text(left + 60, top + 70, 280, 0x0841, "充 值 选 择"_gbk, 2);
}

void Tzor_SelectRechargeForm::Open() {
    if (auto* m = Manager()) {
        m->UnqueueHide(this);
        m->SetFocus(alipayButton);
        m->SetModal(true, this);
    }
}

void Tzor_SelectRechargeForm::ChoosePointCard() {
    EndModal(this);
    FormInstance<Tzor_UsePointCardForm>().Open();
}

// kind does triple duty as switch bit, key of the manager's link and picture, and mode of the QR
// window, so 2 and 4 must stay the same in all of them.
void Tzor_SelectRechargeForm::ChooseQr(int32_t kind) {
    const bool on = TopUpSwitchOn(static_cast<uint16_t>(kind));
    // A link the installation gave no payment site for cannot be paid: the same answer as a closed switch.
    const auto* manager = find<TQRcodeManager>();
    const bool linked = manager && !manager->LinkOf(kind).empty();
    if (!on || !linked) {
        notices::Notice(kind == 2 ? "支付宝充值功能暂时未开放"_gbk : "微信充值功能暂时未开放"_gbk, 0);
        return;
    }
    EndModal(this);
    auto& qr = FormInstance<Tzor_PhoneRechargeForm>();
    // Set before Open because Draw picks the title and the picture by it.
    qr.kind = static_cast<uint8_t>(kind);
    qr.Open();
}

// ---- Tzor_PhoneRechargeForm --------------------------------------------------------------------------

Tzor_PhoneRechargeForm::Tzor_PhoneRechargeForm() {
    SetBounds(242, 188, 300, 240);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add002");
    closeButton = PictureButton<Tzor_CloseButton>(this, 270, 10, 16, 16, "cls002");
    closeButton->OnClick = [this] { CloseWindow(); };
    refreshButton = PictureButton<Tzor_Button>(this, 116, 196, 48, 20, "shuaxin");
    refreshButton->OnClick = [this] { Refresh(); };
}

Tzor_PhoneRechargeForm::~Tzor_PhoneRechargeForm() { forget<Tzor_PhoneRechargeForm>(this); }

void Tzor_PhoneRechargeForm::Draw() {
    DrawTopUpPanel(picture, left, top, true);
    const int32_t points = TopUpPoints();
    if (points == 0) Text(left + 190, top + 206, 280, 0xF800, "点数:0"_gbk);
    else Text(left + 190, top + 206, 280, 0x0841, "点数:"_gbk + std::to_string(points));
    if (kind == 2) Text(left + 105, top + 15, 280, 0x0841, "支 付 宝"_gbk, 2);
    else if (kind == 4) Text(left + 115, top + 15, 280, 0x0841, "微   信"_gbk, 2);
    auto& hooks = TheTopUpHooks();
    const auto* manager = find<TQRcodeManager>();
    const int32_t qr = manager ? manager->PictureOf(kind) : 0;
    if (qr != 0) {
        Painter().DrawPic(qr, left + 79, top + 48, false);
    } else if (topup::RetryDue() && TopUpSwitches() != 0 && hooks.retryQrPictures) {
        hooks.retryQrPictures();
    }
}

void Tzor_PhoneRechargeForm::Open() {
    if (auto* m = Manager()) {
        m->UnqueueHide(this);
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void Tzor_PhoneRechargeForm::Refresh() { topup::Refresh(refreshAllowed); }

void Tzor_PhoneRechargeForm::CloseWindow() {
    // Same order as after a sent point card: the global is dropped first, then the modal state,
    // and the object is freed by the queue once the click handler is done.
    forget<Tzor_PhoneRechargeForm>(this);
    EndModal(this);
    if (auto* m = Manager()) m->QueueFree(this);
}

// ---- openers -----------------------------------------------------------------------------------------

int32_t TopUpServerNumber() {
    const auto* role = find<Tzor_Role>();
    // Capped before the cast, so a value such as 3000000000 becomes 2147483647 and not a negative
    // number.
    return role ? static_cast<int32_t>(std::min<uint32_t>(role->stageLevelValue, INT32_MAX)) : 0;
}

void RunTopUpCommand() {
    const int32_t serverNumber = TopUpServerNumber();
    // Both ends count: 301 and 400 take the stored-value road, 300 and 401 the choice window.
    if (serverNumber >= 301 && serverNumber <= 400) {
        if (!TopUpSwitchOn(8)) return notices::Notice("充值功能暂时未开放"_gbk, 0);
        FormInstance<Tzor_MonthCardForm>().FocusFirstOption();
        return;
    }
    FormInstance<Tzor_SelectRechargeForm>().Open();
}

void OpenMonthCardWindow() {
    auto& w = FormInstance<Tzor_MonthCardForm>();
    // A window already on screen is left alone, so the focus does not jump out of a field being
    // typed in.
    if (!w.visible) w.FocusFirstOption();
}
