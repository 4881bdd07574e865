/*
 * Runs the windows that an expired account meets when a top-up card is entered. The saved-card
 * window sorts the card with RouteCard and then shows a notice, opens the mode list, offers the
 * bonus choice or asks for another account. No branch sends a top-up: each road that is followed
 * to its end leads back to the saved-card window, whose own Cancel quits the game. Card numbers
 * and passwords are copied from window to window and wiped at each step. One flag tells whether a
 * closing list may still reopen the card window.
 */
#include "account/topup_expired.h"

#include <cstdio>

#include "account/account_hooks.h"
#include "account/dask_form.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

// The hooks are created empty on the first call and shared afterwards, so a caller must test a
// hook before using it, as Open does with clearWaiting.
ExpiredCardHooks& TheExpiredCardHooks() {
    static ExpiredCardHooks hooks;
    return hooks;
}

namespace {

Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

// Set while the expired account's card road is open (from the saved-card window's first opening until
// the login stage's windows go).
bool& CardRoadOpen() {
    static bool open = false;
    return open;
}

std::string First10(const std::string& text) {
    // Longer text is cut and shorter text filled with blanks, so the result has exactly ten
    // characters and RouteCard can take its parts at fixed places.
    std::string out = text.substr(0, 10);
    out.resize(10, ' ');
    return out;
}

// The number part of a card: blanks around it dropped, then digits only (at most eight of them fit).
bool ReadCardNumber(std::string_view text, int32_t& value) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    // A card with nothing but blanks after its prefix is refused here rather than read as number
    // 0.
    if (text.empty()) return false;
    int32_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        // RouteCard passes eight characters, so the largest value is 99999999 and the sum cannot
        // overflow. A blank between digits is refused: "12 3" fails, while " 123 " gives 123.
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

std::string Card(std::string_view prefix, int32_t number) {
    char digits[16];
    // Short numbers regain their leading zeros: prefix GD and 253100 give "GD00253100", ten
    // characters again.
    std::snprintf(digits, sizeof digits, "%08d", number);
    return std::string(prefix) + digits;
}

// The continuation is handed to the message box instead of being run here. Callers pass a free
// function, so it does not depend on a window that may be gone by then.
void Unavailable(std::function<void()> then) {
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessageThen("此储值方式暂不开放"_gbk, std::move(then));
}

void BackToSavedCard() { OpenSavedCardWindow(); }

template <class E> E* CardField(Tzor_GrBasic* parent, int32_t y, int32_t maxLength) {
    auto* f = new E(parent);
    f->SetBounds(48, y, 132, 32);
    f->picture = Painter().FindPic("yes003");
    f->caretPicture = Painter().FindPic("crt007");
    f->SetMaxLength(maxLength);
    f->SetFontSize(0);
    f->SetFontColor(0xFFE0);
    f->SetBackColor(0);
    f->Layout();
    return f;
}

Tzor_ModalButton* Button(Tzor_GrBasic* parent, int32_t x, int32_t y, const char* pic) {
    auto* b = new Tzor_ModalButton(parent);
    b->SetBounds(x, y, 48, 20);
    b->picture = Painter().FindPic(pic);
    return b;
}

void Focus(Tzor_GrBasic* c) {
    if (auto* m = Manager()) m->SetFocus(c);
}

void Text(int32_t x, int32_t y, int32_t width, const std::string& text) {
    Painter().DrawText(0, x, y, 0, 0x0841, 0, width, 18, text, true);
}

// Ends the modal state only when this window holds it: another window may have taken it meanwhile.
void EndModal(Tzor_GrBasic* w) {
    if (auto* m = Manager(); m && m->modalWindow == w) m->SetModal(false, w);
}

template <class W> void FreeFromOwnHandler(W* w) {
    // The window is forgotten first so that later lookups no longer find it. It is queued rather
    // than deleted because the caller is still inside a handler owned by this window or one of its
    // buttons.
    forget<W>(w);
    EndModal(w);
    if (auto* m = Manager()) m->QueueFree(w);
}

}  // namespace

CardRoute RouteCard(const std::string& number, const std::string& password) {
    CardRoute route;
    route.number10 = First10(number);
    route.password10 = First10(password);
    // The fields accept 16 characters, but anything above ten is not sorted further: the route
    // keeps its starting kind, with both texts already cut to ten.
    if (number.size() > 10 || password.size() > 10) return route;
    std::string prefix = route.number10.substr(0, 2);
    // Only the copy used for comparison is raised to capitals, so "gf" and "GF" take the same
    // route.
    for (char& c : prefix)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    int32_t n = 0;
    if (!ReadCardNumber(std::string_view(route.number10).substr(2), n)) return route;
    // GD cards count only up to 253100: "gd253100" gives list 134 and card "GD00253100", while
    // 253101 matches no branch and keeps the starting kind. GF has no upper limit and uses list
    // 135.
    if (prefix == "GF" || (prefix == "GD" && n <= 253100)) {
        route.kind = CardRoute::ModeChoice;
        route.listSubKind = prefix == "GF" ? 135 : 134;
        route.card = Card(prefix, n);
    } else if (prefix == "GH" && n >= 426200 && n <= 475595) {
        route.kind = CardRoute::Bonus;
    } else if (prefix == "TD" || prefix == "JF" || prefix == "TE") {
        route.kind = CardRoute::OtherAccount;
        // The prefix is taken as typed here, unlike in the mode choice: "td12" becomes
        // "td00000012".
        route.card = Card(route.number10.substr(0, 2), n);
    }
    return route;
}

// ---- Tzor_SaveMonthCardForm --------------------------------------------------------------------------

Tzor_SaveMonthCardForm::Tzor_SaveMonthCardForm() {
    SetBounds(250, 150, 254, 240);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add002");
    cardField = CardField<Tzor_Editor>(this, 80, 16);
    passwordField = CardField<Tzor_PasswdEditor>(this, 134, 16);
    // Enter and Tab share one handler in the card field and only move on. In the password field
    // Tab goes back and Enter confirms.
    cardField->OnEnterKey = cardField->OnTab = [this] { Focus(passwordField); };
    passwordField->OnTab = [this] { Focus(cardField); };
    passwordField->OnEnterKey = [this] { Confirm(); };
    okButton = Button(this, 35, 186, "yes001");
    okButton->OnClick = [this] { Confirm(); };
    cancelButton = Button(this, 148, 186, "yes002");
    cancelButton->OnClick = [this] { Cancel(); };
}

Tzor_SaveMonthCardForm::~Tzor_SaveMonthCardForm() {
    // The editors are wiped before the window goes, which covers a window destroyed without having
    // been hidden first.
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    forget<Tzor_SaveMonthCardForm>(this);
}

void Tzor_SaveMonthCardForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Text(left + 34, top + 20, 180, "帐号已到期，请重新储值"_gbk);
    Text(left + 34, top + 70, 192, "请输入储值卡卡号"_gbk);
    Text(left + 34, top + 124, 192, "请输入储值卡密码"_gbk);
}

void Tzor_SaveMonthCardForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    // Hiding the window wipes what was typed, so a later showing cannot bring back a card or
    // password.
    if (!on) {
        WipeEditor(*cardField);
        WipeEditor(*passwordField);
    }
}

void Tzor_SaveMonthCardForm::Open() {
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    // A hide still waiting in the queue is withdrawn; otherwise it could take away the window that
    // is being opened again.
    if (auto* m = Manager()) m->UnqueueHide(this);
    Focus(cardField);
    if (auto& clear = TheExpiredCardHooks().clearWaiting) clear();
}

void Tzor_SaveMonthCardForm::FreeSelf() { FreeFromOwnHandler(this); }

void Tzor_SaveMonthCardForm::Confirm() {
    CardRoute route = RouteCard(cardField->Text(), passwordField->Text());
    // The route already holds its own copies, so the fields can be emptied before the branches,
    // including the one that keeps this window open.
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    // The guards cover the route's strings on every way out of the function. The windows opened
    // below store their own copies and are not affected.
    const WipeOnExit w1(route.card), w2(route.number10), w3(route.password10);
    switch (route.kind) {
        case CardRoute::Direct:
            // Nothing can carry this top-up: the window stays for another card or Cancel.
            Unavailable(BackToSavedCard);
            return;
        case CardRoute::ModeChoice: {
            std::string data = route.card + "@#@" + route.password10;
            const WipeOnExit w4(data);
            // The list must be filled before its close handler is wrapped, since the wrapper takes
            // over the handler that is installed at that point and runs it first.
            FillListWindow(255, route.listSubKind, data);
            // No request can carry the chosen mode either: when the list closes, the card window comes
            // back (while the login stage lasts) so the player can type another card or leave.
            if (auto* list = find<TDask_Form>()) {
                list->onClosed = [wipe = std::move(list->onClosed)] {
                    if (wipe) wipe();
                    if (CardRoadOpen() && find<Tzor_MenuHandler>()) OpenSavedCardWindow();
                };
            }
            break;
        }
        case CardRoute::Bonus: FormInstance<Tzor_ShoesOrDrug>().Show(route.number10, route.password10, 2); break;
        case CardRoute::OtherAccount: {
            auto& other = FormInstance<Tzor_MonthCardForm2>();
            other.Open();
            // HandOver has to follow Open, because Open wipes the stored card along with the
            // fields.
            other.HandOver(route.card, route.password10);
            break;
        }
    }
    // Reached by the routes that open something else. The Direct branch returns earlier, so its
    // window survives.
    FreeSelf();
}

void Tzor_SaveMonthCardForm::Cancel() {
    WipeEditor(*cardField);
    WipeEditor(*passwordField);
    if (auto& quit = TheAccountHooks().quitGame) quit();
}

// ---- Tzor_ShoesOrDrug --------------------------------------------------------------------------------

Tzor_ShoesOrDrug::Tzor_ShoesOrDrug() {
    SetBounds(300, 200, 194, 133);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add009");
    okButton = Button(this, 30, 89, "yes001");
    okButton->OnClick = [this] { Choose(); };
    cancelButton = Button(this, 112, 89, "yes002");
    cancelButton->OnClick = [this] { Cancel(); };
}

Tzor_ShoesOrDrug::~Tzor_ShoesOrDrug() {
    WipeCard();
    forget<Tzor_ShoesOrDrug>(this);
}

void Tzor_ShoesOrDrug::WipeCard() {
    WipeText(cardNumber);
    WipeText(cardPassword);
}

// Kind 2 and the other kind offer different pairs, and the shoes stand in row 2 for kind 2 but in
// row 1 otherwise. Rows count from 1.
const std::string& Tzor_ShoesOrDrug::RowText(int32_t r) const {
    if (kind == 2) return r == 1 ? "迷宫记录仪"_gbk : "无敌落跑鞋"_gbk;
    return r == 1 ? "无敌落跑鞋"_gbk : "避晕药"_gbk;
}

UiRect Tzor_ShoesOrDrug::RowRect(int32_t r) const {
    const auto bytes = static_cast<int32_t>(RowText(r).size());
    // The width allows 8 pixels for each GBK byte plus 2: five Chinese characters are 10 bytes, so
    // 82 pixels. Rows are 16 high at a step of 20, which leaves a gap where neither is hit.
    return UiRect{left + 40, top + 20 + 20 * r, left + 40 + bytes * 8 + 2, top + 36 + 20 * r};
}

void Tzor_ShoesOrDrug::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Text(left + 40, top + 20, 192, "请点选赠送道具"_gbk);
    for (int32_t r = 1; r <= 2; ++r) {
        const int32_t x = left + 40, y = top + 20 + 20 * r;
        // The selected row is tested first, so it keeps its own colours even under the pointer.
        if (r == selectedRow) Painter().DrawText(0, x, y, 0, 0xF800, 0, 192, 18, RowText(r), true);
        else if (r == hoveredRow) Painter().DrawText(0, x, y, 0, 0x001F, 0x07E0, 192, 18, RowText(r), false);
        else Text(x, y, 192, RowText(r));
    }
}

void Tzor_ShoesOrDrug::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Reset on each update, so leaving the rows clears the hover; 0 means no row.
    hoveredRow = 0;
    for (int32_t r = 1; r <= 2 && hoveredRow == 0; ++r)
        if (RowRect(r).Holds(manager.pointerX, manager.pointerY)) hoveredRow = r;
    Tzor_Form::Update(manager);
}

void Tzor_ShoesOrDrug::MouseDown(uint8_t, int32_t, int32_t) {
    // The click's own coordinates are ignored: it takes the row found by the last Update, and a
    // click beside the rows leaves the selection as it was.
    if (hoveredRow != 0) selectedRow = hoveredRow;
}

void Tzor_ShoesOrDrug::Show(const std::string& number, const std::string& password, uint8_t aKind) {
    WipeCard();
    cardNumber = number;
    cardPassword = password;
    // Any kind other than 2 is stored as 1, so RowText has just two cases to tell apart.
    kind = aKind == 2 ? 2 : 1;
    selectedRow = 1;
    if (auto* m = Manager()) {
        m->UnqueueHide(this);
        m->SetFocus(okButton);
        m->SetModal(true, this);
    }
}

void Tzor_ShoesOrDrug::Choose() {
    // The bonus card's top-up has no request: the player hears so and gets the card window back.
    WipeCard();
    // The modal hold is released before the message opens. EndModal acts only while this window is
    // the holder, so it cannot take the state from another one.
    EndModal(this);
    Unavailable(BackToSavedCard);
}

void Tzor_ShoesOrDrug::Cancel() {
    WipeCard();
    EndModal(this);
    BackToSavedCard();
}

// ---- Tzor_MonthCardForm2 -----------------------------------------------------------------------------

Tzor_MonthCardForm2::Tzor_MonthCardForm2() {
    SetBounds(250, 150, 254, 240);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add002");
    // Both fields stop at ten characters here, against 16 in the saved-card window.
    accountField = CardField<Tzor_Editor>(this, 80, 10);
    passwordField = CardField<Tzor_PasswdEditor>(this, 134, 10);
    accountField->OnEnterKey = accountField->OnTab = [this] { Focus(passwordField); };
    passwordField->OnTab = [this] { Focus(accountField); };
    okButton = Button(this, 35, 186, "yes001");
    okButton->OnClick = [this] { Confirm(); };
    cancelButton = Button(this, 148, 186, "yes002");
    cancelButton->OnClick = [this] { Cancel(); };
}

Tzor_MonthCardForm2::~Tzor_MonthCardForm2() {
    WipeAll();
    forget<Tzor_MonthCardForm2>(this);
}

// Clears the typed account and password as well as the card handed over, so hiding the window also
// loses the card.
void Tzor_MonthCardForm2::WipeAll() {
    WipeEditor(*accountField);
    WipeEditor(*passwordField);
    WipeText(cardNumber);
    WipeText(cardPassword);
}

void Tzor_MonthCardForm2::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Text(left + 34, top + 20, 180, "设定受储值玩家资料"_gbk);
    Text(left + 34, top + 70, 192, "请输入受储值人帐号"_gbk);
    Text(left + 34, top + 124, 192, "请输入受储值人密码"_gbk);
}

void Tzor_MonthCardForm2::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) WipeAll();
}

void Tzor_MonthCardForm2::Open() {
    WipeAll();
    if (auto* m = Manager()) m->UnqueueHide(this);
    Focus(accountField);
}

void Tzor_MonthCardForm2::HandOver(const std::string& card, const std::string& password10) {
    // The old values are wiped before the assignment, which by itself could leave the end of a
    // longer text in the buffer.
    WipeText(cardNumber);
    WipeText(cardPassword);
    cardNumber = card;
    cardPassword = password10;
}

void Tzor_MonthCardForm2::Confirm() {
    // No request carries another account's top-up: say so, forget everything typed and go back.
    WipeAll();
    // The window is already unregistered and queued when the message appears, so nothing after
    // this line may use its members.
    FreeFromOwnHandler(this);
    Unavailable(BackToSavedCard);
}

void Tzor_MonthCardForm2::Cancel() {
    WipeAll();
    FreeFromOwnHandler(this);
    BackToSavedCard();
}

void OpenSavedCardWindow() {
    // The flag is set on each opening, so a mode list closed later may bring the window back until
    // EndExpiredCardRoad is called.
    CardRoadOpen() = true;
    FormInstance<Tzor_SaveMonthCardForm>().Open();
}

void EndExpiredCardRoad() { CardRoadOpen() = false; }
