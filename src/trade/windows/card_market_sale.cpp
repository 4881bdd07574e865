/*
 * Takes a stored-value card's number, password and asking price from five editors, checks them and
 * sends them as one binary request. CheckCardSale does the checking and builds the message without
 * touching the window; SubmitSale reads the editors, shows a refusal or queues the message, then
 * wipes the texts and closes the form and the market. One piece of state outlives the form: the
 * last sale in CsLastSale, filled while IsStaff() holds and read by the replay button.
 */
#include "trade/windows/card_market_sale.h"

#include <cstdio>

#include "account/account_hooks.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/windows/rald_monthcard.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

std::string CsTrim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

// Appends the low bytes of v, lowest first: 0x1234 in 2 bytes becomes 34 12. Higher bytes are cut
// off without notice, so callers must keep values within the width.
void CsPut(std::string& m, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) m.push_back(static_cast<char>(v >> (8 * k)));
}

// Empty when the item may be offered, else the notice.
std::string CsItemRefusal(const std::string& name) {
    // Row 0 stands for not found, and a missing item table is treated the same way, so without the
    // table no name is accepted.
    const auto* items = find<Tzor_ItemTable>();
    const int32_t row = items ? items->FindItemByName(name) : 0;
    if (row == 0) return "无此样物品,请输入正确的物品名称"_gbk;
    const uint8_t c = items->ClassAt(row);
    if (c != 1 && c != 2 && c != 10 && c != 11) return "此样物品不能交易"_gbk;
    return {};
}

// The last sale sent while the test flag is on. The sale window closes with every sale, so the sale is
// kept beside it for the next window's replay button; with the flag off nothing of it is kept.
std::string& CsLastSale() {
    static std::string last;
    return last;
}

// The message stays empty in a refusal, so nothing can be sent from it. With clear set the form
// also empties the editor, which the checks below use for bad characters and for values over the
// limit, not for missing input.
CardSaleCheck CsRefuse(const std::string& notice, int32_t editor, bool clear = false) {
    CardSaleCheck c;
    c.notice = notice;
    c.editor = editor;
    c.clearEditor = clear;
    return c;
}

}  // namespace

bool Trald_InputPriceForm::IsAllDigits(const std::string& text) {
    // An empty text passes, which the sale check relies on: a blank count or blank money is
    // allowed as long as the other is given.
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// The first check that fails decides the notice and the focus. There are three outcomes: a refusal
// with an editor index, a silent stop with neither editor nor message, and a message ready to
// send.
CardSaleCheck CheckCardSale(const std::string& number, const std::string& password, const std::string& itemName,
                            const std::string& count, const std::string& money, int32_t ownId) {
    using F = Trald_InputPriceForm;
    const std::string wrong = "请输入正确数字"_gbk;
    if (number.empty()) return CsRefuse(wrong, F::CardNumber);
    // Nine characters is the least for either kind of card; a 16-character card number further
    // down asks for exactly 16.
    if (password.size() <= 8) return CsRefuse(wrong, F::CardPassword);
    if (!itemName.empty()) {
        if (std::string refusal = CsItemRefusal(itemName); !refusal.empty()) return CsRefuse(refusal, F::ItemName);
    }
    // Item name and count go together: a count without a name and a name without a count are both
    // refused, while money may stand alone or be added to them.
    if (!count.empty() && itemName.empty()) return CsRefuse("请输入物品名称"_gbk, F::ItemName);
    if (!itemName.empty() && count.empty()) return CsRefuse(wrong, F::ItemCount);
    if (count.empty() && money.empty()) return CsRefuse(wrong, F::Money);
    // The counts are digits only and at most 7 bytes by their editors, so they fit an int.
    if (!F::IsAllDigits(count) || count.size() > 7) return CsRefuse({}, F::ItemCount, true);
    const long itemCount = count.empty() ? 0 : std::stol(count);
    // The count travels in two bytes, so the limit of 65000 also keeps it from being cut in the
    // message.
    if (itemCount >= 65001) return CsRefuse("交易数量不能超过 65000"_gbk, F::ItemCount, true);
    if (!F::IsAllDigits(money) || money.size() > 9) return CsRefuse({}, F::Money, true);
    const long amount = money.empty() ? 0 : std::stol(money);
    if (amount >= 6000001) return CsRefuse("交易金额不能超过 6000000"_gbk, F::Money, true);
    CardSaleCheck out;
    std::string cardNumber = number;
    uint8_t kind = 0x41;
    // A short number is two leading characters plus up to eight digits, padded with zeros to
    // eight: "AB123" becomes "AB00000123" and goes out as kind 0x3B. A 16-character number keeps
    // its form and goes out as 0x41.
    if (number.size() >= 2 && number.size() <= 10) {
        const std::string rest = CsTrim(number.substr(2));
        // Only digits are a number here: a sign or a blank would make a card number of another length.
        if (rest.empty() || rest.size() > 8 || !F::IsAllDigits(rest)) return out;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%.8d", std::stoi(rest));
        cardNumber = number.substr(0, 2) + digits;
        out.shownNumber = cardNumber;
        kind = 0x3B;
    } else if (number.size() != 16 || password.size() != 16) {
        return CsRefuse(wrong, F::CardNumber);
    }
    const auto* items = find<Tzor_ItemTable>();
    const int32_t row = !itemName.empty() && items ? items->FindItemByName(itemName) : 0;
    const uint16_t item = row != 0 ? items->ItemNumberAt(row) : 0;
    std::string& m = out.message;
    // The layout is fixed apart from the two texts: two lead bytes, own id (4), card number,
    // password, money (4), item count (2), item number (2), a zero word (2) and the item's maximum
    // uses (1). A 16-character number with its 16-character password gives 49 bytes.
    m = {char(0x9B), static_cast<char>(kind)};
    CsPut(m, static_cast<uint32_t>(ownId), 4);
    m += cardNumber;
    m += password;
    CsPut(m, static_cast<uint32_t>(amount), 4);
    CsPut(m, static_cast<uint32_t>(itemName.empty() ? 0 : itemCount), 2);
    CsPut(m, item, 2);
    CsPut(m, 0, 2);
    // The table pointer is not tested again here: a nonzero item can only have come from a table
    // that was found.
    m.push_back(static_cast<char>(item != 0 ? items->UsesMaxOf(item) : 0));
    return out;
}

Trald_InputPriceForm::Trald_InputPriceForm() {
    SetBounds(350, 80, 300, 400);
    background_ = Painter().FindPic("ash004");
    struct Place {
        int32_t x, y, w;
        const char* picture;
        int32_t maximum;
        bool yellow;
    };
    // The rows follow the order of the Editor enum, because the same index picks the place, the
    // editor and the password case.
    static constexpr Place Places[5] = {{130, 45, 140, "yes003", 16, true},
                                        {130, 80, 140, "yes003", 16, true},
                                        {60, 196, 198, "cwugon26", 20, false},
                                        {100, 254, 140, "yes003", 5, false},
                                        {100, 310, 140, "yes003", 7, false}};
    for (size_t i = 0; i < editors.size(); ++i) {
        const Place& p = Places[i];
        // The card password is typed masked.
        Tzor_Editor* e = i == CardPassword ? new Tzor_PasswdEditor(this) : new Tzor_Editor(this);
        e->SetBounds(p.x, p.y, p.w, 32);
        e->picture = Painter().FindPic(p.picture);
        e->SetMaxLength(p.maximum);
        if (p.yellow) {
            e->SetFontColor(0xFFE0);
            e->SetBackColor(0);
        }
        e->visible = e->enabled = true;
        e->Layout();
        editors[i] = e;
    }
    const bool simplified = IsSimplifiedChinese(false);
    okButton = MakeHudButton(this, 56, 358, 48, 20, simplified ? "flw002s" : "flw002", [this] { SubmitSale(); });
    MakeHudButton(this, 178, 358, 48, 20, simplified ? "flw003s" : "flw003", [this] { CloseSale(); });
    replayButton = MakeHudButton(this, 0, 0, 48, 20, "flw002", [this] { ResendLastSale(); });
    replayButton->visible = IsStaff();
    // A sale kept while the flag was on is wiped when the next window opens with it off.
    if (!IsStaff()) WipeText(CsLastSale());
    visible = true;
}

Trald_InputPriceForm::~Trald_InputPriceForm() {
    // Wiped here as well as in CloseSale, so a form destroyed by another route does not leave the
    // typed password in its editors.
    for (Tzor_Editor* e : editors)
        if (e) WipeEditor(*e);
    forget<Trald_InputPriceForm>(this);
}

void Trald_InputPriceForm::FocusEditor(int32_t index) {
    // The index comes from a check result in which -1 means no editor, so values outside the array
    // are ignored.
    if (index < 0 || index >= static_cast<int32_t>(editors.size())) return;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(editors[static_cast<size_t>(index)]);
        m->SetModal(true, this);
    }
}

void Trald_InputPriceForm::SubmitSale() {
    const auto* men = find<Tzor_ManManager>();
    CardSaleCheck c = CheckCardSale(editors[CardNumber]->Text(), editors[CardPassword]->Text(), editors[ItemName]->Text(),
                                    editors[ItemCount]->Text(), editors[Money]->Text(), men ? men->ownId : 0);
    if (c.editor >= 0) {
        if (!c.notice.empty()) notices::Notice(c.notice, 2);
        if (c.clearEditor) editors[static_cast<size_t>(c.editor)]->Clear();
        return FocusEditor(c.editor);
    }
    // The padded number is shown before the message is tested, and an empty message then leaves
    // the form open with its entries in place.
    if (!c.shownNumber.empty()) editors[CardNumber]->SetText(c.shownNumber);
    if (c.message.empty()) return;
    std::string& last = CsLastSale();
    // The old sale is wiped before the new one is stored; with the flag off it is wiped and
    // nothing replaces it.
    WipeText(last);
    if (IsStaff()) last = c.message;
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(c.message);
    // The local message carries the password too, so it is wiped once it has been handed to the
    // queue.
    WipeText(c.message);
    CloseSale();
    if (auto* market = find<Trald_MonthCard_info_type>()) market->CloseMarket();
}

void Trald_InputPriceForm::ResendLastSale() {
    std::string last = CsLastSale();
    if (!IsStaff() || last.empty()) return;
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(last);
    // This wipes the local copy; the stored sale stays, so the button can send it again.
    WipeText(last);
}

void Trald_InputPriceForm::CloseSale() {
    for (Tzor_Editor* e : editors) WipeEditor(*e);
    CloseFormLater(this);
}

void Trald_InputPriceForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    // Positions are given relative to the window, so the labels move with it.
    auto text = [&](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
        paint.DrawText(0, left + x, top + y, 0, colour, 0, 260, 12, s, true);
    };
    text(30, 20, 0x001F, "请确定身上或钱庄尚有足够空间"_gbk);
    text(30, 56, 0x001F, "储值卡卡号"_gbk);
    text(30, 90, 0x001F, "储值卡密码"_gbk);
    text(30, 140, 0x0841, "《请输入购买此储值卡所需价格》"_gbk);
    text(116, 170, 0x0841, "物品名称"_gbk);
    text(140, 234, 0x0841, "Ｘ"_gbk);
    text(52, 264, 0x0841, "数量"_gbk);
    text(140, 290, 0x0841, "+");
    text(52, 320, 0x0841, "金额"_gbk);
}

void Trald_InputPriceForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    // The flag is read again on each pass, so the button follows a change while the window is
    // open.
    replayButton->visible = IsStaff();
    UpdateChildren(manager);
}
