/*
 * Moves lotto-word balls between two per-word tallies, counts (still held) and allocations (set
 * aside), and trades the set-aside ones for gifts. FillCounts loads the card, and the row buttons
 * shift balls one at a time. A click on a gift line runs from MouseDown through a question, or two
 * for the golden tools, to SendExchange, which deducts the words used and sends the request. The
 * second window picks a word for a wildcard and lowers the first window's wildcard count.
 */
#include "events/windows/colour_ball_gift.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "ui/form_instance.h"
#include "ui/kit_label.h"
#include "ui/kit_selectform.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

namespace {

// Dialog ids from here up stand for golden tools and small ids for gift lines, so one answer
// handler can tell them apart: id 102 is tool 2, id 2 is gift 2.
constexpr int32_t GiftToolId = 100;

template <class L> L* GiftLabel(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, uint16_t colour) {
    auto* l = new L(parent);
    l->SetBounds(x, y, w, 20);
    l->SetFontColor(colour);
    l->visible = true;
    return l;
}

// Screen rectangle of a gift's text line, shared by Draw and GiftAt so that what is drawn and what
// can be clicked stay in step. With the window at left 200 and top 50, gift 3 starts at x 505, y
// 163.
UiRect GiftRect(const Tzor_Form& w, int32_t gift) {
    const int32_t x = w.left + 305, y = w.top + 53 + 20 * gift;
    return {x, y, x + 150, y + 20};
}

}  // namespace

TB_ChangeGiftForm::TB_ChangeGiftForm() {
    SetBounds(200, 50, 450, 468);
    picture = Painter().FindPic("lottery1");
    for (int32_t r = 0; r < LottoWordCount; ++r) {
        RowControls& c = rows_[static_cast<size_t>(r)];
        // Rows of different pages share the same places: row 9 is slot 2 of page 1, at y 87 + 37 *
        // 2 = 161. ShowPage keeps the other pages' controls hidden.
        const int32_t y = 87 + 37 * (r % PageRows);
        c.word = GiftLabel<TB_Label>(this, 65, y, 20, 0x001F);
        c.word->SetCaption(LottoWord(r + 1));
        c.count = GiftLabel<Tzor_Label>(this, 155, y, 40, 0x001F);
        c.allocation = GiftLabel<Tzor_Label>(this, 245, y, 40, 0x001F);
        c.up = MakeHudButton<Tzor_AddButton>(this, 296, 83 + 37 * (r % PageRows), 11, 11, "lottery2",
                                             [this, r] { AllocateBall(r); });
        c.down = MakeHudButton<Tzor_AddButton>(this, 296, 96 + 37 * (r % PageRows), 11, 11, "lottery3",
                                               [this, r] { TakeBackBall(r); });
        // Writes into the count and allocation labels, so it must follow their creation.
        ShowRow(r);
    }
    // The two page buttons pass page - 1 and page + 1 unchecked and rely on the clamp in ShowPage,
    // so at either end the page just stays.
    MakeHudButton<Tzor_Button>(this, 210, 340, 18, 16, "lottery4", [this] { ShowPage(page - 1); });
    MakeHudButton<Tzor_Button>(this, 276, 340, 18, 16, "lottery5", [this] { ShowPage(page + 1); });
    reset_ = MakeHudButton<Tzor_Button>(this, 106, 392, 97, 30, "ctg005", [this] { ResetAllocation(); });
    auto* close = MakeHudButton<Tzor_CloseButton>(this, 410, 25, 16, 16, "cls002", [this] { HideForm(); });
    close->SetCursorId(9);
    ShowPage(0);
    visible = false;
}

TB_ChangeGiftForm::~TB_ChangeGiftForm() { forget<TB_ChangeGiftForm>(this); }

TB_ChangeGiftForm& TB_ChangeGiftForm::Open() { return FormInstance<TB_ChangeGiftForm>(); }

// Rows count from 0 and words from 1, so row r shows index r + 1 of both tallies. The labels hold
// plain text, so code that changes a tally has to call this for the row.
void TB_ChangeGiftForm::ShowRow(int32_t row) {
    const RowControls& c = rows_[static_cast<size_t>(row)];
    c.count->SetCaption(std::to_string(counts[static_cast<size_t>(row + 1)]));
    c.allocation->SetCaption(std::to_string(allocations[static_cast<size_t>(row + 1)]));
}

void TB_ChangeGiftForm::FillCounts(std::string_view entries) {
    // Clearing both tallies first leaves a word absent from the entries at 0, and drops earlier
    // allocations instead of mixing them with the new card data.
    counts.fill(0);
    allocations.fill(0);
    for (const WordEntry& e : ReadWordEntries(entries)) counts[e.word] = e.count;
    for (int32_t r = 0; r < LottoWordCount; ++r) ShowRow(r);
}

void TB_ChangeGiftForm::ShowForm() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFormVisible(this, true);
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    // The page survives hiding, so the window reopens on the one last viewed.
    ShowPage(page);
}

// Gives up modality, then leaves the hiding to the manager; without a manager the flag is cleared
// directly. The object and its tallies stay for the next ShowForm.
void TB_ChangeGiftForm::HideForm() {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, this);
        m->QueueHide(this);
    } else {
        visible = false;
    }
}

void TB_ChangeGiftForm::AddWonWord(int32_t row) {
    if (row < 0 || row >= LottoWordCount) return;
    ++counts[static_cast<size_t>(row + 1)];
    ShowRow(row);
    notices::Notice("储值成功，您得到一个「"_gbk + LottoWord(row + 1) + "」"_gbk);
}

// Moves one ball from held to set aside. The sum counts[w] + allocations[w] is unchanged here, in
// TakeBackBall and in ResetAllocation.
void TB_ChangeGiftForm::AllocateBall(int32_t row) {
    const size_t w = static_cast<size_t>(row + 1);
    // The range test has to come before counts[w]: row 22 gives w = 23, one past the array's end,
    // and row -1 gives index 0, which belongs to no word.
    if (row < 0 || row >= LottoWordCount || counts[w] <= 0) return;
    --counts[w];
    ++allocations[w];
    ShowRow(row);
}

void TB_ChangeGiftForm::TakeBackBall(int32_t row) {
    const size_t w = static_cast<size_t>(row + 1);
    if (row < 0 || row >= LottoWordCount || allocations[w] <= 0) return;
    --allocations[w];
    ++counts[w];
    ShowRow(row);
}

void TB_ChangeGiftForm::ResetAllocation() {
    for (int32_t r = 0; r < LottoWordCount; ++r) {
        const size_t w = static_cast<size_t>(r + 1);
        // Adds rather than assigns, because counts holds the balls never allocated: 3 held and 2
        // set aside become 5 and 0.
        counts[w] += allocations[w];
        allocations[w] = 0;
        ShowRow(r);
    }
}

void TB_ChangeGiftForm::TakeWildcard() {
    auto& c = counts[WildcardRow + 1];
    c = std::max(c - 1, 0);
    ShowRow(WildcardRow);
}

void TB_ChangeGiftForm::ShowPage(int32_t p) {
    // Clamped while still signed; -1 narrowed straight to the byte would become 255.
    page = static_cast<uint8_t>(std::clamp(p, 0, Pages - 1));
    for (int32_t r = 0; r < LottoWordCount; ++r) {
        // Integer division gives the row's page: with 22 words at 7 a page, rows 0 to 6 are on
        // page 0 and row 21 is alone on page 3.
        const bool on = r / PageRows == page;
        const RowControls& c = rows_[static_cast<size_t>(r)];
        for (Tzor_GrBasic* control : {static_cast<Tzor_GrBasic*>(c.word), static_cast<Tzor_GrBasic*>(c.count),
                                      static_cast<Tzor_GrBasic*>(c.allocation), static_cast<Tzor_GrBasic*>(c.up),
                                      static_cast<Tzor_GrBasic*>(c.down)})
            control->SetVisible(on);
    }
}

// Balls still in counts do not help towards a gift; the rule looks at the allocated ones.
bool TB_ChangeGiftForm::MeetsRequirement(int32_t gift) const { return LottoGiftMet(gift, allocations); }

int32_t TB_ChangeGiftForm::GiftAt(int32_t x, int32_t y) const {
    for (int32_t j = 0; j < LottoGiftCount; ++j)
        if (GiftRect(*this, j).Holds(x, y)) return j;
    return -1;
}

void TB_ChangeGiftForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    const int32_t gift = GiftAt(x, y);
    if (gift < 0) return;
    // Checked before asking, to spare the player a pointless question; SendExchange evaluates the
    // rule again on the answer.
    if (!MeetsRequirement(gift)) return notices::Notice("兑换球数不足"_gbk);
    if (gift == LottoGoldenToolGift) {
        // One tool question at a time: a further click on this gift is ignored while the input
        // window exists.
        if (find<TDask_TextInputForm>()) return;
        TDask_TextInputForm& ask = TDask_TextInputForm::Open(0);
        ask.suggestions.clear();
        for (int32_t t = 0; t < LottoGoldenToolCount; ++t) ask.suggestions.push_back(LottoGoldenTool(t));
        if (ask.dropDown) ask.dropDown->SetItemCount(LottoGoldenToolCount);
        ask.AskText("黄金工具组"_gbk,
                    [](bool ok, const std::string& text) {
                        // The callbacks look the window up instead of capturing this, so an answer
                        // that arrives after the window is gone does nothing.
                        if (auto* w = find<TB_ChangeGiftForm>()) w->ToolChosen(ok, text);
                    });
        return;
    }
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(gift, "确定要兑换"_gbk + LottoGiftText(gift), [](bool ok, int32_t id) {
            if (auto* w = find<TB_ChangeGiftForm>()) w->SendExchange(ok, id);
        });
}

void TB_ChangeGiftForm::ToolChosen(bool ok, const std::string& text) {
    if (!ok) return;
    for (int32_t t = 0; t < LottoGoldenToolCount; ++t) {
        // The input returns text, so the tool is recovered by comparing names; text that matches
        // no tool ends without a question.
        if (LottoGoldenTool(t) != text) continue;
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(GiftToolId + t, "确定要兑换"_gbk + text, [](bool yes, int32_t id) {
                if (auto* w = find<TB_ChangeGiftForm>()) w->SendExchange(yes, id);
            });
        return;
    }
}

// Turns a dialog id into a gift and its code byte, then spends the words. Id 102 becomes the
// golden tool gift with the code of tool 2; an id below LottoGiftCount is the gift itself.
void TB_ChangeGiftForm::SendExchange(bool ok, int32_t id) {
    if (!ok) return;
    int32_t gift = id;
    uint8_t code = 0;
    if (id >= GiftToolId && id < GiftToolId + LottoGoldenToolCount) {
        gift = LottoGoldenToolGift;
        code = LottoGoldenToolCode(id - GiftToolId);
    } else if (id >= 0 && id < LottoGiftCount && id != LottoGoldenToolGift) {
        code = LottoGiftAt(id).code;
    } else {
        // Reached for an id outside both ranges, and for the golden tool gift without a chosen
        // tool, which has no single code.
        return;
    }
    // The card data may have changed while the question was open: a rule no longer met sends nothing.
    const auto words = LottoGiftWords(gift, allocations);
    if (!words) return;
    for (const WordEntry& e : *words) {
        // Deducted from allocations alone, since these balls left counts when they were allocated.
        // It happens at once, without waiting for a reply.
        allocations[e.word] -= e.count;
        ShowRow(e.word - 1);
    }
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendLottoWordExchange(std::string(1, static_cast<char>(code)) + PackWordEntries(*words));
}

void TB_ChangeGiftForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, false);
    p.DrawText(0, left + 35, top + 63, 0, 0x07E0, 0, 0, 16, "乐透字种类"_gbk, true);
    p.DrawText(0, left + 150, top + 63, 0, 0x07E0, 0, 0, 16, "数目"_gbk, true);
    p.DrawText(0, left + 220, top + 63, 0, 0x07E0, 0, 0, 16, "球数分配"_gbk, true);
    p.DrawText(0, left + 247, top + 340, 0, 0xFFFF, 0, 0, 16, std::to_string(page + 1), true);
    for (int32_t j = 0; j < LottoGiftCount; ++j) {
        const UiRect r = GiftRect(*this, j);
        if (j == hoveredGift_) p.DrawText(0, r.left, r.top, 0, 0x0540, 0xFFFF, 0, 16, LottoGiftText(j), false);
        else p.DrawText(0, r.left, r.top, 0, 0x07E0, 0, 0, 16, LottoGiftText(j), true);
    }
}

void TB_ChangeGiftForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    pointerX_ = manager.pointerX;
    pointerY_ = manager.pointerY;
    // Set before Draw, which highlights the hovered line, so the highlight follows the pointer in
    // the same pass.
    hoveredGift_ = GiftAt(pointerX_, pointerY_);
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    UiPainter& p = Painter();
    // The hints are drawn after the window and its children so that neither covers them.
    if (hoveredGift_ >= 0)
        p.DrawText(0, pointerX_ + 10, pointerY_ - 20, 0, 0x0841, 0xFFE0, 150, 16, LottoGiftHint(hoveredGift_), false);
    if (reset_ && reset_->ScreenRect().Holds(pointerX_, pointerY_))
        p.DrawText(0, pointerX_ - 20, pointerY_ - 20, 0, 0x0841, 0xFFE0, 0, 16, "重设"_gbk, false);
}

// ---- the word choice ----

TB_ChooseWordForm::TB_ChooseWordForm() {
    SetBounds(300, 170, 254, 240);
    picture = Painter().FindPic("ash002");
    words = new TB_ComboBox(this);
    words->MoveBy(50, 70);
    // Offers words 1 to LottoWordCount - 1; the last word is not in the list.
    for (int32_t w = 1; w < LottoWordCount; ++w) words->AddItem(LottoWord(w));
    auto* prompt = GiftLabel<Tzor_Label>(this, 50, 25, 180, 0x001F);
    prompt->SetCaption("《请选择所要的字》"_gbk);
    MakeHudButton<Tzor_Button>(this, 50, 149, 48, 20, "yes001", [this] { OkClick(); });
    MakeHudButton<Tzor_Button>(this, 150, 149, 48, 20, "yes002", [this] { CancelClick(); });
    visible = true;
}

TB_ChooseWordForm::~TB_ChooseWordForm() { forget<TB_ChooseWordForm>(this); }

// Shows the window and makes it modal as well, unlike TB_ChangeGiftForm::Open, which leaves that
// to ShowForm.
TB_ChooseWordForm& TB_ChooseWordForm::Open() {
    TB_ChooseWordForm& w = FormInstance<TB_ChooseWordForm>();
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFormVisible(&w, true);
        m->SetFocus(&w);
        m->SetModal(true, &w);
    }
    return w;
}

void TB_ChooseWordForm::OkClick() {
    // The window is freed later than the click that closes it, so without this test a second click
    // could send the word and take a wildcard twice.
    if (closing_) return;
    const int32_t word = LottoWordNumber(words->GetText());
    // Number 0 means that the text is no lotto word; the window stays open for another try.
    if (word == 0) return notices::Notice("请选择所要的字"_gbk);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendChosenLottoWord(static_cast<uint8_t>(word));
    // Cancelling skips this, so the wildcard is kept.
    if (auto* gifts = find<TB_ChangeGiftForm>()) gifts->TakeWildcard();
    Release();
}

void TB_ChooseWordForm::CancelClick() {
    if (!closing_) Release();
}

void TB_ChooseWordForm::Release() {
    closing_ = true;
    CloseFormLater(this);
}

void TB_ChooseWordForm::Draw() { Painter().DrawPic(picture, left, top, false); }
