/*
 * Runs one card trade from the player's end. Clicks on the own side open number questions whose
 * answers are checked against what the player holds, shown, and sent; the partner's side is
 * written by the Set and Show methods and takes no input. The enabled flags of the own controls
 * carry the trade's stage: offering, then confirmed, which locks the offer and unlocks the trade
 * button, then traded. Closing by the player is reported first, while CloseForm alone closes
 * without a message.
 */
#include "events/windows/colour_ball_trade.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/kit_image.h"
#include "ui/kit_label.h"
#include "ui/kit_listbox.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

template <class L> L* TradeLabel(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* l = new L(parent);
    l->SetBounds(x, y, w, h);
    l->SetFontColor(0x0841);
    l->visible = true;
    return l;
}

TB_Image* TradeButton(Tzor_GrBasic* parent, int32_t x, const char* hint, const char* simplified,
                      const char* traditional) {
    auto* b = new TB_Image(parent);
    b->SetBounds(x, 332, 70, 30);
    // The label is part of the picture, so each language setting has its own.
    b->picture = Painter().FindPic(IsSimplifiedChinese(false) ? simplified : traditional);
    b->SetHint(platform::Utf8ToGbk(hint));
    b->SetShowHint(true);
    b->visible = b->enabled = true;
    return b;
}

// The second frame of a two-frame picture cell.
void TradePressed(TB_Image* b) {
    // The cell is twice the button's width: for a 70 by 30 button the source becomes 70, 0 to 140,
    // 30. The button stays on this frame, which marks a step as done.
    if (b) b->source = {b->width, 0, 2 * b->width, b->height};
}

// An empty result means that the character is not known here at the moment; SetPartner relies on
// that to leave its label alone.
std::string TradeNameOf(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    return man ? man->GetName() : std::string();
}

}  // namespace

TB_ChangeWordForm::TB_ChangeWordForm() {
    SetBounds(150, 50, 500, 399);
    UiPainter& p = Painter();
    picture = p.FindPic("clrball3");
    moneyFrame_ = p.FindPic("clrball5");
    for (int32_t s = Own; s <= Partner; ++s) {
        // Both sides use one layout, the partner's shifted right by 226; the name labels are 250
        // apart.
        const int32_t d = 226 * s;
        SideControls& c = sides[static_cast<size_t>(s)];
        c.name = TradeLabel<Tzor_Label>(this, 20 + 250 * s, 20, 160, 20);
        c.list = new TB_ListBox(this);
        c.list->SetBackground("clrball4", UiRect{39 + d, 37, 181, 201});
        c.list->SetTrack("cwugon21", UiRect{180, 0, 15, 200});
        c.list->SetUpButton("cwugon22", UiRect{180, 0, 15, 15});
        c.list->SetDownButton("cwugon23", UiRect{180, 185, 15, 15});
        c.list->SetThumb("cwugon24", UiRect{180, 15, 13, 13});
        c.list->SetHint("请点选项目输入数量"_gbk);
        c.list->visible = c.list->enabled = true;
        // Creates a line for each word, in word order with line k for word k + 1. Later updates
        // replace text by line index, so these lines must exist and keep their order.
        for (int32_t k = 0; k < LottoWordCount; ++k) c.list->AddLine(LineText(k, 0));
        c.moneyCaption = TradeLabel<TB_Label>(this, 48 + d, 284, 177, 24);
        c.moneyCaption->SetCaption("金钱"_gbk);
        c.money = TradeLabel<Tzor_Label>(this, 100 + d, 285, 160, 20);
        c.money->SetCaption("0");
        c.confirm = TradeButton(this, 50 + d, "确定", "clrball7", "clrball6");
        c.trade = TradeButton(this, 140 + d, "交易", "clrball2", "clrball1");
        // Trading has to wait for a confirmation; ConfirmClick enables the own button.
        c.trade->enabled = false;
    }
    SideControls& own = sides[Own];
    // Handlers are attached to the own side alone; the partner's controls only display.
    own.list->OnLineClick = [this](int32_t line) { ItemClick(line); };
    own.moneyCaption->OnClick = [this](int32_t, int32_t) { MoneyClick(); };
    own.confirm->OnClick = [this](int32_t) { ConfirmClick(); };
    own.trade->OnClick = [this](int32_t) { TradeClick(); };
    // The partner's trade button is absent here because the loop above has already disabled it on
    // both sides.
    for (Tzor_GrBasic* shown : {static_cast<Tzor_GrBasic*>(sides[Partner].list),
                                static_cast<Tzor_GrBasic*>(sides[Partner].moneyCaption),
                                static_cast<Tzor_GrBasic*>(sides[Partner].confirm)})
        shown->enabled = false;
    if (const auto* role = find<Tzor_Role>()) own.name->SetCaption(role->GetName());
    auto* close = MakeHudButton<Tzor_CloseButton>(this, 480, 5, 16, 16, "cls002", [this] { CloseClick(); });
    close->SetCursorId(9);
    visible = false;
}

TB_ChangeWordForm::~TB_ChangeWordForm() { forget<TB_ChangeWordForm>(this); }

TB_ChangeWordForm& TB_ChangeWordForm::Open() { return FormInstance<TB_ChangeWordForm>(); }

std::string TB_ChangeWordForm::LineText(int32_t line, int32_t number) {
    return LottoWord(line + 1) + "x " + std::to_string(number);
}

void TB_ChangeWordForm::ShowForm() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFormVisible(this, true);
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TB_ChangeWordForm::FillOwnCounts(std::string_view entries) {
    ownCounts.fill(0);
    // Indexed by line, so word 5 goes to slot 4. The gift window's counts are indexed by word
    // number instead.
    for (const WordEntry& e : ReadWordEntries(entries)) ownCounts[e.word - 1u] = e.count;
}

void TB_ChangeWordForm::SetPartner(int32_t id) {
    partnerId = id;
    const std::string name = TradeNameOf(id);
    // The id is stored even when no name is found; the label then keeps its present text.
    if (!name.empty()) sides[Partner].name->SetCaption(name);
}

void TB_ChangeWordForm::ClearSide(int32_t side) {
    if (side != Own && side != Partner) return;
    for (int32_t k = 0; k < LottoWordCount; ++k) sides[static_cast<size_t>(side)].list->SetLineText(k, LineText(k, 0));
}

void TB_ChangeWordForm::SetPartnerItem(int32_t line, int32_t count) {
    if (line < 0 || line >= LottoWordCount) return;
    // The partner's numbers live only in the list's text; no array here keeps them.
    sides[Partner].list->SetLineText(line, LineText(line, count));
}

void TB_ChangeWordForm::SetMoney(int32_t side, int32_t amount) {
    if (side == Own || side == Partner) sides[static_cast<size_t>(side)].money->SetCaption(std::to_string(amount));
}

void TB_ChangeWordForm::ShowConfirmed(int32_t side) {
    if (side == Own || side == Partner) TradePressed(sides[static_cast<size_t>(side)].confirm);
}

void TB_ChangeWordForm::ShowTradePressed(int32_t side) {
    if (side == Own || side == Partner) TradePressed(sides[static_cast<size_t>(side)].trade);
}

// Can be called more than once: the flag lets the first call through, so the deferred close is
// requested a single time.
void TB_ChangeWordForm::CloseForm() {
    if (closing_) return;
    closing_ = true;
    CloseFormLater(this);
}

// ---- the own side ----

void TB_ChangeWordForm::ItemClick(int32_t line) {
    if (line < 0 || line >= LottoWordCount || !sides[Own].list->enabled) return;
    // The callback captures nothing, so the line being asked about is kept in this member until
    // OfferEntered reads it.
    askedLine = line;
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    const std::string prompt = "请输入《"_gbk + LottoWord(line + 1) + "》"_gbk + "字的数量"_gbk + "(0~" +
                               std::to_string(ownCounts[static_cast<size_t>(line)]) + ")";
    input->AskNumber(prompt, 0, [](bool ok, int32_t n) {
        if (auto* w = find<TB_ChangeWordForm>()) w->OfferEntered(ok, n);
    });
}

// Replaces the line's offer with the entered number rather than adding to it, so entering 0
// withdraws the word.
void TB_ChangeWordForm::OfferEntered(bool ok, int32_t number) {
    const int32_t line = askedLine;
    // An answer that comes after the offer was confirmed changes nothing.
    if (!ok || number < 0 || line < 0 || line >= LottoWordCount || !sides[Own].list->enabled) return;
    // The notice leaves the earlier offer for the line in place, and nothing is sent.
    if (number > ownCounts[static_cast<size_t>(line)]) return notices::Notice("数字已超过上限"_gbk);
    ownOffer[static_cast<size_t>(line)] = static_cast<int16_t>(number);
    sides[Own].list->SetLineText(line, LineText(line, number));
    SendOffer();
}

// Sends the whole offer each time, not just the changed line. Offering 3 of word 2 and 1 of word 5
// packs the entries 2, 3 and 5, 1; words at 0 are left out, and with nothing offered the list is
// empty.
void TB_ChangeWordForm::SendOffer() {
    std::vector<WordEntry> offer;
    for (int32_t k = 0; k < LottoWordCount; ++k)
        if (ownOffer[static_cast<size_t>(k)] != 0)
            offer.push_back({static_cast<uint8_t>(k + 1), static_cast<uint16_t>(ownOffer[static_cast<size_t>(k)])});
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendColourBallOffer(PackWordEntries(offer));
}

void TB_ChangeWordForm::MoneyClick() {
    if (!sides[Own].moneyCaption->enabled) return;
    auto* input = find<Tzor_TextInputForm>();
    const auto* role = find<Tzor_Role>();
    if (!input || !role) return;
    input->AskNumber("请输入金钱(0~"_gbk + std::to_string(role->Money()) + ")", 0, [](bool ok, int32_t n) {
        if (auto* w = find<TB_ChangeWordForm>()) w->MoneyEntered(ok, n);
    });
}

void TB_ChangeWordForm::MoneyEntered(bool ok, int32_t amount) {
    // The caption's enabled flag is tested again here because the offer may have been confirmed
    // while the question was open.
    if (!ok || amount < 0 || !sides[Own].moneyCaption->enabled) return;
    const auto* role = find<Tzor_Role>();
    // The money is read afresh, as it may have changed since the prompt was built. Negative
    // amounts are already rejected, so the unsigned comparison is exact.
    if (!role || static_cast<uint32_t>(amount) > role->Money()) return notices::Notice("数字已超过上限"_gbk);
    SetMoney(Own, amount);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendColourBallMoney(amount);
}

// Reports step 7 and moves the window to its locked stage. Disabling the list and the money
// caption also makes OfferEntered and MoneyEntered drop answers still on their way.
void TB_ChangeWordForm::ConfirmClick() {
    SideControls& own = sides[Own];
    if (!own.confirm->enabled) return;
    TradePressed(own.confirm);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendColourBallStep(7);
    own.confirm->enabled = own.list->enabled = own.moneyCaption->enabled = false;
    own.trade->enabled = true;
}

// Reports step 8 and disables the button so that it is sent once. The window stays open, since the
// trade ends through CloseForm.
void TB_ChangeWordForm::TradeClick() {
    SideControls& own = sides[Own];
    if (!own.trade->enabled) return;
    TradePressed(own.trade);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendColourBallStep(8);
    own.trade->enabled = false;
}

void TB_ChangeWordForm::CloseClick() {
    // Guards the message as well as the closing: a click while the window waits to be freed sends
    // no second step 9.
    if (closing_) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendColourBallStep(9);
    CloseForm();
}

void TB_ChangeWordForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, false);
    p.DrawPic(moneyFrame_, left + 42, top + 284, true);
    // The partner's frame, 226 to the right of the own one, like the controls it lies behind.
    p.DrawPic(moneyFrame_, left + 268, top + 284, true);
}
