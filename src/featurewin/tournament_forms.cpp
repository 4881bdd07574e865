/*
 * Runs the tournament windows: the sign-up result, the query pages, the prize choice and the
 * choice windows opened as modal. Openers store their values first and then show the window
 * through the menu handler, or simply make it visible when there is none. Windows closed through
 * CloseSingle are unregistered and queued for freeing, while the OK button of the sign-up box runs
 * a handler that hides the box and wipes its texts. The query windows keep the server's data by
 * page, and their drawing reads only Lines.
 */
#include "featurewin/tournament_forms.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "ui/uipaint.h"

namespace {

// Closing a single-instance window: it leaves the manager and its global at once, and is freed at the
// next queue pass.
template <class W> void CloseSingle(W* self) {
    // Unregistering comes first, so a lookup made before the queued free no longer finds this
    // window.
    forget<W>(self);
    self->SetVisible(false);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // The modal state is ended only if this window holds it; another window's modal state
        // stays.
        if (manager->modalWindow == self) manager->SetModal(false, self);
        manager->RemoveForm(self);
        manager->QueueFree(self);
    }
}

void ShowModal(Tzor_Form* w) {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(true, w);
        manager->QueueShow(w);
        manager->SetFocus(w);
    } else {
        w->SetVisible(true);
    }
}

// Takes x and y in the same coordinates as the window's left and top. The text width shrinks by
// the left inset: a 600 wide window with x at left + 20 leaves 580.
void DrawLines(const Tzor_Form& w, const std::vector<std::string>& lines, int32_t x, int32_t y) {
    for (const std::string& line : lines) {
        Painter().DrawText(0, x, y, 0, 0xFFFF, 0, w.width - (x - w.left), 16, line, true);
        y += 18;
    }
}

// A text that answers a click.
class ClickLabel : public TDask_Label {
public:
    using TDask_Label::TDask_Label;
    void MouseDown(uint8_t, int32_t, int32_t) override {
        // Clicks count only while the label is enabled, so the form has to enable it as well as
        // set OnClick.
        if (enabled && OnClick) OnClick();
    }
    Event OnClick;
};

// Overwrites the bytes before dropping them, so no copy of a secret stays in the freed buffer.
void WipeText(std::string& s) {
    std::fill(s.begin(), s.end(), '\0');
    s.clear();
    s.shrink_to_fit();
}

}  // namespace

// ---- Tzor_JoinRaceForm ---------------------------------------------------------------------------------

Tzor_JoinRaceForm::Tzor_JoinRaceForm() {
    SetBounds(300, 200, 196, 144);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add004");
    auto label = [this](int32_t y) {
        auto* l = new Tzor_FixedLabel(this);
        l->SetBounds(84, y, 128, 15);
        l->SetFontColor(0x0841);
        l->SetBackColor(0);
        return l;
    };
    accountLabel = label(54);
    passwordLabel = label(76);
    auto* ok = new Tzor_DoCloseButton(this);
    ok->SetBounds(64, 100, 48, 20);
    ok->picture = Painter().FindPic("yes001");
    ok->OnClick = [this] { OkClick(); };
    okButton = ok;
    auto* reveal = new ClickLabel(this);
    reveal->SetBounds(124, 102, 32, 15);
    reveal->SetFontColor(0x0841);
    reveal->SetCaption("显示"_gbk);
    reveal->SetEnabled(true);
    reveal->OnClick = [this] { ToggleReveal(); };
    revealButton = reveal;
}

Tzor_JoinRaceForm::~Tzor_JoinRaceForm() {
    // The box can be destroyed without OK having been clicked, so the texts are wiped here too.
    Wipe();
    forget<Tzor_JoinRaceForm>(this);
}

void Tzor_JoinRaceForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Painter().DrawText(1, left + 30, top + 18, 0, 0x0841, 0, 142, 18, "报名成功！请记好帐号密码"_gbk, true);
    Painter().DrawText(1, left + 20, top + 62, 0, 0x0841, 0, 160, 18, "比赛帐号 "_gbk, true);
    Painter().DrawText(1, left + 20, top + 84, 0, 0x0841, 0, 160, 18, "比赛密码 "_gbk, true);
}

std::string Tzor_JoinRaceForm::PasswordShown() const {
    // The mask has one asterisk per byte, so a password of 6 bytes shows as 6 asterisks.
    return revealed_ ? password_ : std::string(password_.size(), '*');
}

void Tzor_JoinRaceForm::ShowAccount(std::string account, std::string password) {
    // Wiping first overwrites the texts of an earlier sign-up instead of just assigning over them.
    Wipe();
    account_ = std::move(account);
    password_ = std::move(password);
    // Must be reset before PasswordShown is called below, which reads it to choose between text
    // and mask.
    revealed_ = false;
    accountLabel->SetCaption(account_);
    passwordLabel->SetCaption(PasswordShown());
    revealButton->SetCaption("显示"_gbk);
    ShowModal(this);
}

void Tzor_JoinRaceForm::ToggleReveal() {
    // Flipped first, because both the password text and the button caption follow the new state.
    revealed_ = !revealed_;
    // The label's own copy of a shown password is overwritten by the mask, not just replaced.
    WipeText(passwordLabel->caption);
    passwordLabel->SetCaption(PasswordShown());
    revealButton->SetCaption(revealed_ ? "隐藏"_gbk : "显示"_gbk);
}

void Tzor_JoinRaceForm::OkClick() {
    SetVisible(false);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->SetFocus(nullptr);
    }
    // The texts go last, once the box is hidden. Nothing in this handler unregisters the box,
    // unlike CloseSingle.
    Wipe();
}

void Tzor_JoinRaceForm::Wipe() {
    WipeText(account_);
    WipeText(password_);
    revealed_ = false;
    // The captions hold their own copies of the texts, so wiping the two strings alone would leave
    // those behind.
    if (accountLabel) WipeText(accountLabel->caption);
    if (passwordLabel) WipeText(passwordLabel->caption);
}

// ---- the query windows ---------------------------------------------------------------------------------

TournamentQueryForm::TournamentQueryForm() {
    SetBounds(100, 60, 600, 420);
    SetBorderWidth(8);
    UseFrameStyle3();
}

void TournamentQueryForm::Draw() {
    Painter().FillRect(GetBoundsRect(), 0);
    DrawLines(*this, Lines, left + 20, top + 30);
}

// Copies the bytes, so the caller's buffer need not outlive the call. It does not show the window;
// callers that want that call Bring afterwards.
void TournamentQueryForm::Fill(Page p, std::string_view d) {
    page = p;
    data.assign(d);
}

// Shows the window without making it modal, unlike ShowModal.
void TournamentQueryForm::Bring() {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->QueueShow(this);
        manager->SetFocus(this);
    } else {
        SetVisible(true);
    }
}

Tzor_WugonRaceForm::~Tzor_WugonRaceForm() { forget<Tzor_WugonRaceForm>(this); }
Tzor_FactionRaceForm::~Tzor_FactionRaceForm() { forget<Tzor_FactionRaceForm>(this); }
Trald_NpcRaceForm::~Trald_NpcRaceForm() { forget<Trald_NpcRaceForm>(this); }
Tzor_WugonHistoryForm::~Tzor_WugonHistoryForm() { forget<Tzor_WugonHistoryForm>(this); }
Tzor_FactionHistoryForm::~Tzor_FactionHistoryForm() { forget<Tzor_FactionHistoryForm>(this); }

void Tzor_FactionRaceForm::ShowFor(int32_t contest) {
    // Keeps only the low 16 bits, so contest has to lie in 0 to 65535 to be stored unchanged.
    ContestId = static_cast<uint16_t>(contest);
    Bring();
}

void Tzor_WugonHistoryForm::ShowEdition(uint16_t held, uint16_t asked, std::string_view d) {
    heldCount = held;
    editionAsked = asked;
    Fill(Page::Edition, d);
    Bring();
}

void Tzor_FactionHistoryForm::ShowEdition(uint16_t contest, uint16_t held, uint16_t asked, std::string_view d) {
    contestId = contest;
    heldCount = held;
    editionAsked = asked;
    Fill(Page::Edition, d);
    Bring();
}

// ---- Tzor_PrizeForm ------------------------------------------------------------------------------------

Tzor_PrizeForm::Tzor_PrizeForm() { SetBounds(140, 60, 511, 413); }
Tzor_PrizeForm::~Tzor_PrizeForm() { forget<Tzor_PrizeForm>(this); }

void Tzor_PrizeForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    const UiPoint o = GetClientOrigin();
    for (int c = 0; c < CellCount; ++c) {
        if (cells[c] == 0) continue;
        // Cells 0 to 17 run down the columns, three to a column; 18 to 20 form one row below. Cell
        // 4 is column 1, row 1, at 168, 131; cell 19 is at 158, 275.
        const int32_t x = c < 18 ? 128 + 40 * (c / 3) : 118 + 40 * (c - 18);
        const int32_t y = c < 18 ? 91 + 40 * (c % 3) : 275;
        Painter().DrawItemIcon(o.x + x, o.y + y, cells[c], true);
    }
}

void Tzor_PrizeForm::Clear() { cells.fill(0); }

void Tzor_PrizeForm::ShowPrizes(int32_t count, std::span<const uint16_t> values, uint8_t aPlace, int32_t high) {
    Clear();
    place = aPlace;
    // For any other place the window stays empty, and the check keeps the table index below within
    // its three rows.
    if (aPlace < 1 || aPlace > 3) return;
    const auto& row = PrizeChoiceTable[aPlace - 1];
    // Limits count to the values that exist: with high at 4 and 3 values, a count of 9 becomes 3.
    // High must not be below -1, as the upper bound of clamp may not be less than 0.
    count = std::clamp<int32_t>(count, 0, std::min<int32_t>(high + 1, static_cast<int32_t>(values.size())));
    if (count == 0) {
        // With no values listed, the row is laid out by default: entries 0 to 2 go to the order
        // cells, 3 to 8 to the top grid row and 9 to 14 to the middle one. For place 1, cell 18
        // gets 12020, cell 0 gets 14013 and cell 1 gets 18031.
        for (int i = 0; i < 3; ++i) cells[18 + i] = row[i];
        for (int i = 0; i < 6; ++i) cells[3 * i] = row[3 + i];
        for (int i = 0; i < 6; ++i) cells[3 * i + 1] = row[9 + i];
        return;
    }
    std::array<bool, 15> used{};
    int p = 0;
    // Takes the first three usable values. Zeros, items not in this place's row and repeats are
    // skipped without using up an order cell, because p advances only when an item is placed.
    for (int32_t k = 0; k < count && p < 3; ++k) {
        const auto* it = std::find(row.begin(), row.end(), values[static_cast<size_t>(k)]);
        if (it == row.end() || values[static_cast<size_t>(k)] == 0) continue;
        const auto l = static_cast<size_t>(it - row.begin());
        if (used[l]) continue;
        used[l] = true;
        cells[18 + p++] = row[l];
    }
    int n = 0;
    // Items not placed in an order cell fill the grid, including listed ones that came after the
    // third usable value.
    for (size_t l = 0; l < row.size() && n < 18; ++l) {
        if (used[l] || row[l] == 0) continue;
        // Fills row by row although cells are numbered by column: n = 7 gives column 1, row 1,
        // which is cell 4.
        cells[3 * (n % 6) + n / 6] = row[l];
        ++n;
    }
}

// ---- Trald_SelectNpcRole -------------------------------------------------------------------------------

Trald_SelectNpcRole::Trald_SelectNpcRole() {
    SetBounds(100, 60, 599, 422);
    picture = Painter().FindPic("merc02");
}
Trald_SelectNpcRole::~Trald_SelectNpcRole() { forget<Trald_SelectNpcRole>(this); }

void Trald_SelectNpcRole::Draw() {
    Painter().DrawPic(picture, left, top, true);
    Painter().DrawText(2, left + 240, top + 50, 0, 0xFFE0, 0, 168, 20, "青岚英侠大对决"_gbk, true);
}

void Trald_SelectNpcRole::Open(int32_t single) {
    individual = single == 1;
    ShowModal(this);
}

// The window is queued for freeing when a menu handler exists, so callers should not keep using
// their pointer.
void Trald_SelectNpcRole::Close() { CloseSingle(this); }

// ---- Trald_Pop_5 ---------------------------------------------------------------------------------------

Trald_Pop_5::Trald_Pop_5() {
    SetBounds(100, 60, 600, 420);
    SetBorderWidth(8);
    UseFrameStyle3();
}
Trald_Pop_5::~Trald_Pop_5() { forget<Trald_Pop_5>(this); }

void Trald_Pop_5::Draw() {
    Painter().FillRect(GetBoundsRect(), 0);
    // The date line sits above the list, which starts 18 lower.
    Painter().DrawText(0, left + 20, top + 12, 0, 0xFFE0, 0, width - 40, 16, DateText, true);
    DrawLines(*this, Lines, left + 20, top + 30);
}

void Trald_Pop_5::ShowMode(int32_t aPage, int32_t aMode) {
    pageValue = aPage;
    mode = aMode;
    ShowModal(this);
}

void Trald_Pop_5::Close() { CloseSingle(this); }

// ---- TEminentFight_SelectNpc ---------------------------------------------------------------------------

TEminentFight_SelectNpc::TEminentFight_SelectNpc() {
    SetBounds(100, 60, 600, 420);
    SetBorderWidth(8);
    UseFrameStyle3();
}
TEminentFight_SelectNpc::~TEminentFight_SelectNpc() { forget<TEminentFight_SelectNpc>(this); }

void TEminentFight_SelectNpc::Draw() { Painter().FillRect(GetBoundsRect(), 0); }

// Leaves eventValue as it is; only the page and mode are set before showing.
void TEminentFight_SelectNpc::ShowMode(int32_t aPage, int32_t aMode) {
    pageValue = aPage;
    mode = aMode;
    ShowModal(this);
}

void TEminentFight_SelectNpc::Close() { CloseSingle(this); }
