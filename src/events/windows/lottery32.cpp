/*
 * Shows three number fields and sends one bet when each holds a number from 0 to 31 and the role
 * carries enough money. A refused OK leaves the window open for another try. An accepted one, like
 * Cancel, goes through Release, which marks the window as closing so that later clicks do nothing.
 */
#include "events/windows/lottery32.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "ui/form_instance.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

TQuen_LotteryHandle::TQuen_LotteryHandle() {
    SetBounds(350, 150, 200, 100);
    UiPainter& p = Painter();
    picture = p.FindPic("flw001");
    constexpr int32_t xs[3] = {33, 78, 122};
    for (size_t i = 0; i < fields.size(); ++i) {
        auto* e = new Tzor_Editor(this);
        e->SetBounds(xs[i], 32, 30, 20);
        e->picture = p.FindPic("crt007");
        e->SetFontColor(0xFFE0);
        e->SetAlignment(0);
        e->SetMaxLength(2);
        e->visible = e->enabled = true;
        fields[i] = e;
    }
    // Enter walks the fields in a circle, first to second to third and back; it does not send the
    // bet.
    fields[0]->OnEnterKey = [this] { FirstFieldEnter(); };
    fields[1]->OnEnterKey = [this] { SecondFieldEnter(); };
    fields[2]->OnEnterKey = [this] { ThirdFieldEnter(); };
    const bool simplified = IsSimplifiedSystem != 0;
    MakeHudButton<Tzor_Button>(this, 39, 70, 48, 20, simplified ? "flw002s" : "flw002", [this] { OkClick(); });
    MakeHudButton<Tzor_Button>(this, 95, 70, 48, 20, simplified ? "flw003s" : "flw003", [this] { CancelClick(); });
    visible = true;
}

TQuen_LotteryHandle::~TQuen_LotteryHandle() { forget<TQuen_LotteryHandle>(this); }

TQuen_LotteryHandle& TQuen_LotteryHandle::OpenInstance() {
    TQuen_LotteryHandle& w = FormInstance<TQuen_LotteryHandle>();
    w.visible = true;
    w.Focus(0);
    return w;
}

void TQuen_LotteryHandle::Focus(size_t field) {
    if (auto* m = find<Tzor_MenuHandler>(); m && field < fields.size()) m->SetFocus(fields[field]);
}

void TQuen_LotteryHandle::FirstFieldEnter() { Focus(1); }
void TQuen_LotteryHandle::SecondFieldEnter() { Focus(2); }
void TQuen_LotteryHandle::ThirdFieldEnter() { Focus(0); }

// The text needs at least one digit and nothing after the digits: empty text, "-" and "3a" give
// nothing, while "-5" gives -5 and is left for the range test in OkClick.
std::optional<int32_t> TQuen_LotteryHandle::ReadNumber(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
        // Tested after each digit, so v is at most INT32_MAX before the next multiplication and
        // the 64-bit result cannot overflow.
        if (v > INT32_MAX) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -v : v);
}

void TQuen_LotteryHandle::OkClick() {
    if (closing_) return;
    const auto* role = find<Tzor_Role>();
    // Money is tested before the fields are read: 299 is refused, 300 passes, and a missing role
    // gets the same notice.
    if (!role || role->Money() < LeastMoney) return notices::Notice("钱不够"_gbk);
    std::array<int32_t, 3> read{};
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto n = ReadNumber(fields[i]->Text());
        if (!n) return;  // not a number: the window stays, without a notice
        read[i] = *n;
    }
    // Stored only once all three fields parse, so a bad field leaves the previous numbers whole. A
    // number out of range is stored first and then refused.
    numbers = read;
    for (int32_t n : numbers)
        if (n < 0 || n > 31) return notices::Notice("请于每个栏位输入 0 - 31 的数字"_gbk);
    // After the range test the casts to uint8_t lose nothing.
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendNumberBet(static_cast<uint8_t>(numbers[0]), static_cast<uint8_t>(numbers[1]),
                                     static_cast<uint8_t>(numbers[2]));
    Release();
}

void TQuen_LotteryHandle::CancelClick() {
    if (!closing_) Release();
}

void TQuen_LotteryHandle::Release() {
    closing_ = true;
    visible = false;
    CloseFormLater(this);
}

void TQuen_LotteryHandle::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, false);
    p.DrawText(0, left + 20, top + 55, 0, 0xFFE0, 0, 200, 16, "请输入介于0-31数字"_gbk, false);
}

void TQuen_LotteryHandle::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    manager.SetModal(true, this);
    Draw();
    Painter().DrawText(0, left - 2, top + 5, 0, 0, 0xFFE0, 0, 16, "请输入介于0-31数字"_gbk, false);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
