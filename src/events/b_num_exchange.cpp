/*
 * Lets the player pick lottery rewards in four panes, each with its own limit, and sends the picks
 * as one claim message. FillOptions builds the rows from the reward table and the shared exchange
 * amounts, and must run after Open before there is anything to show. First, OptionCount and
 * ShownRows tie the buttons, thumbs, drawing and hit test of a pane together. The picks live in
 * one flat flag array, Chosen, which is reached through ChoiceIndex everywhere. Submitting depends
 * on the prize window, which supplies the period and claim kind.
 */
#include "events/b_num_exchange.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/b_num_prize.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// A reward: the item and its quantity, fixed or the pane's exchange amount (Quantity 0).
struct Reward {
    uint16_t item;
    uint32_t quantity;
};
// Marks a quantity to be looked up in LottoExchangeAmounts when the rows are built, so the table
// cannot express a fixed quantity of zero.
constexpr uint32_t FromAmount = 0;
constexpr int32_t MaxOptions = 3;
// The order within a pane is part of the claim message, which sends an option's position plus one;
// reordering a row changes what a pick claims. The {0, 0} entry only fills the array and is not
// reached, because the last pane counts two rewards.
const std::array<std::array<Reward, MaxOptions>, TRald_Lotto2::PaneCount> Rewards = {{
    {{{58513, 2}, {31081, FromAmount}, {37158, FromAmount}}},
    {{{37151, 10}, {31081, FromAmount}, {37158, FromAmount}}},
    {{{28205, 10}, {31081, FromAmount}, {37158, FromAmount}}},
    {{{31081, FromAmount}, {37158, FromAmount}, {0, 0}}},
}};
constexpr std::array<int32_t, TRald_Lotto2::PaneCount> RewardCounts = {3, 3, 3, 2};
// Running sums of RewardCounts: 0, 3, 3+3, 3+3+3. A changed count must be carried into the later
// offsets, or two panes would share flags; the present counts use 11 flags.
constexpr std::array<int32_t, TRald_Lotto2::PaneCount> ChoiceOffsets = {0, 3, 6, 9};

// Places relative to the client area: up and down buttons and the thumb with its range.
struct PaneControls {
    UiPoint up, down, thumb;
    int32_t rangeStart, rangeEnd;
};
// The last two panes share the right-hand column, so their thumbs run over separate ranges, 78 to
// 180 and 248 to 350.
const std::array<PaneControls, TRald_Lotto2::PaneCount> Controls = {{
    {{164, 60}, {164, 368}, {165, 78}, 78, 350},
    {{364, 60}, {364, 368}, {365, 78}, 78, 350},
    {{564, 60}, {564, 198}, {565, 78}, 78, 180},
    {{564, 230}, {564, 368}, {565, 248}, 248, 350},
}};
// Rows and titles relative to the window's corner.
constexpr std::array<int32_t, TRald_Lotto2::PaneCount> RowTop = {80, 80, 80, 250};
constexpr std::array<int32_t, TRald_Lotto2::PaneCount> RowLeft = {18, 218, 418, 418};
constexpr int32_t RowRight = 132;  // width of a row's hit area
constexpr std::array<UiPoint, TRald_Lotto2::PaneCount> TitleAt = {{{16, 54}, {216, 54}, {416, 54}, {416, 224}}};

const std::string& PaneName(int32_t pane) {
    // Only addresses are kept, so the converted literals have to live as long as this static
    // table; the returned reference relies on that.
    static const std::array<const std::string*, TRald_Lotto2::PaneCount> names = {
        &"头奖"_gbk, &"二奖"_gbk, &"三奖"_gbk, &"四奖,普奖"_gbk};
    return *names[static_cast<size_t>(pane)];
}

Tzor_Button* MakeButton(Tzor_GrBasic* parent, UiPoint at, int32_t w, int32_t h, const char* picture,
                        Tzor_GrBasic::Event onClick) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(at.x, at.y, w, h);
    b->picture = Painter().FindPic(picture);
    b->OnClick = std::move(onClick);
    b->visible = b->enabled = true;
    return b;
}

std::string ItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    // Without an item table the name is empty, and a row then shows just its quantity, such as
    // "X10".
    return table ? table->NameOf(item) : std::string();
}

}  // namespace

std::array<uint32_t, 4>& LottoExchangeAmounts() {
    // One amount per pane, zero until someone writes through the returned reference. A later
    // change reaches the rows only when FillOptions runs again.
    static std::array<uint32_t, 4> amounts{};
    return amounts;
}

namespace {

// The prize window's chosen period and claim kind; false when no prize window is open to claim from or
// its choice box holds no listed period.
bool PrizeWindowClaimTarget(LottoClaimTarget& target) {
    const auto* prizes = find<TB_Num_Gift_Form>();
    if (!prizes) return false;
    const int32_t period = prizes->ChosenPeriod();
    // A negative period means nothing listed is chosen, and one above 0xFFFF would not fit the
    // message's 16-bit field. The target is left untouched in either case.
    if (period < 0 || period > 0xFFFF) return false;
    target.period = static_cast<uint16_t>(period);
    target.kind = prizes->ClaimKind;
    return true;
}

}  // namespace

TRald_Lotto2::TRald_Lotto2() {
    SetBounds(150, 60, 600, 400);
    SetBorderWidth(8);
    UseFrameStyle2();
    Background = Painter().FindPic("ash005");
    TrackPicture = Painter().FindPic("scr004");
    auto* close = MakeButton(this, {565, 5}, 16, 16, "cls002", [] { TRald_Lotto2::CloseWindow(); });
    close->cursorId = 9;
    MakeButton(this, {506, 24}, 48, 20, IsSimplifiedChinese(false) ? "log011s" : "log011", [this] { SubmitClick(); });
    for (int32_t p = 0; p < PaneCount; ++p) {
        const PaneControls& c = Controls[static_cast<size_t>(p)];
        // The pane number is captured by value, since the handlers run long after this loop
        // variable is gone.
        MakeButton(this, c.up, 12, 12, "scr007", [this, p] { PaneUp(p); });
        MakeButton(this, c.down, 12, 12, "scr008", [this, p] { PaneDown(p); });
        auto* thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, c.thumb.x, c.thumb.y, 10, 10,
                                     c.rangeStart, c.rangeEnd, "scr005");
        thumb->OnMove = [this, p] { PaneThumbMoved(p); };
        Thumbs[static_cast<size_t>(p)] = thumb;
    }
}

TRald_Lotto2::~TRald_Lotto2() { forget<TRald_Lotto2>(this); }

TRald_Lotto2& TRald_Lotto2::Open() {
    // A window that is already open is handed back with its picks and scroll positions; only
    // closing it gives a clean start.
    if (TRald_Lotto2* w = find<TRald_Lotto2>()) return *w;
    auto* w = new TRald_Lotto2;
    adopt<TRald_Lotto2>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    return *w;
}

void TRald_Lotto2::FillOptions() {
    const std::array<uint32_t, 4>& amounts = LottoExchangeAmounts();
    for (size_t p = 0; p < PaneCount; ++p) {
        Options[p].clear();
        for (int32_t o = 0; o < RewardCounts[p]; ++o) {
            const Reward& r = Rewards[p][static_cast<size_t>(o)];
            // With an amount of 5 for the first pane, its three rows end in X2, X5 and X5: the
            // first quantity is fixed, the others follow the amount.
            const uint32_t quantity = r.quantity == FromAmount ? amounts[p] : r.quantity;
            Options[p].push_back(ItemName(r.item) + "X" + std::to_string(quantity));
        }
        OptionCount[p] = static_cast<int32_t>(Options[p].size());
        const int32_t rows = PaneRows(static_cast<int32_t>(p));
        // Keeps the scroll position valid when the list has shrunk. Three options in 14 rows give
        // max(3 - 14, 0) = 0, so such a pane starts at its first option. The thumb is placed last
        // because its position is worked out from First and OptionCount.
        First[p] = std::clamp(First[p], 0, std::max(OptionCount[p] - rows, 0));
        ShownRows[p] = std::min(OptionCount[p], rows);
        PlacePaneThumb(static_cast<int32_t>(p));
    }
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    } else {
        SetVisible(true);
    }
}

void TRald_Lotto2::CloseWindow() {
    TRald_Lotto2* w = find<TRald_Lotto2>();
    if (!w) return;
    forget<TRald_Lotto2>(w);
    for (auto& list : w->Options) list.clear();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        // The free is queued because the close and submit buttons call this from their own click
        // handlers, and those buttons belong to the window.
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

int32_t TRald_Lotto2::PaneRows(int32_t pane) { return pane < 2 ? 14 : 6; }

int32_t TRald_Lotto2::ChoiceIndex(int32_t pane, int32_t option) {
    // Option 1 of pane 2 has flag 6 + 1 = 7.
    return ChoiceOffsets[static_cast<size_t>(pane)] + option;
}

int32_t TRald_Lotto2::ChosenIn(int32_t pane) const {
    int32_t n = 0;
    for (int32_t o = 0; o < RewardCounts[static_cast<size_t>(pane)]; ++o)
        n += Chosen[static_cast<size_t>(ChoiceIndex(pane, o))];
    return n;
}

UiRect TRald_Lotto2::RowRect(int32_t pane, int32_t row) const {
    // Takes a screen row, not an option; callers add First to get the option. Drawing and clicking
    // both use this rectangle, so the highlighted row is the one a click hits.
    const int32_t x = left + RowLeft[static_cast<size_t>(pane)];
    const int32_t y = top + RowTop[static_cast<size_t>(pane)] + row * RowGap;
    return {x, y, x + RowRight, y + RowHeight};
}

void TRald_Lotto2::PaneUp(int32_t pane) {
    int32_t& first = First[static_cast<size_t>(pane)];
    if (first >= 1) {
        --first;
        PlacePaneThumb(pane);
    }
}

void TRald_Lotto2::PaneDown(int32_t pane) {
    int32_t& first = First[static_cast<size_t>(pane)];
    // The last allowed position shows the final option in the bottom row; a pane whose options all
    // fit gives a limit of zero or less and does not move.
    if (first < OptionCount[static_cast<size_t>(pane)] - PaneRows(pane)) {
        ++first;
        PlacePaneThumb(pane);
    }
}

void TRald_Lotto2::PaneThumbMoved(int32_t pane) {
    const size_t p = static_cast<size_t>(pane);
    // The reverse of PlacePaneThumb: here the thumb sets the first row. The thumb is not placed
    // again, so a drag is not snapped to a row position.
    if (OptionCount[p] > PaneRows(pane) && Thumbs[p]) First[p] = Thumbs[p]->RowAtTop(OptionCount[p], PaneRows(pane));
}

void TRald_Lotto2::PlacePaneThumb(int32_t pane) {
    const size_t p = static_cast<size_t>(pane);
    if (Thumbs[p]) Thumbs[p]->top = Thumbs[p]->TopForRow(First[p], OptionCount[p], PaneRows(pane));
}

std::string TRald_Lotto2::ClaimMessage(const LottoClaimTarget& target) const {
    std::string m;
    bytes::PutU8(m, ClaimType);
    bytes::PutU8(m, ClaimSubCode);
    bytes::PutU16(m, target.period);
    bytes::PutU8(m, target.kind);
    // Adds one byte per pick, its 1-based position within its pane, pane by pane. Option 1 of pane
    // 0 and option 0 of pane 3 give the bytes 2 and 1. No pane number is written, so the bytes can
    // be matched to panes only if each pane holds exactly its limit, which SubmitClick requires.
    for (int32_t p = 0; p < PaneCount; ++p)
        for (int32_t o = 0; o < RewardCounts[static_cast<size_t>(p)]; ++o)
            if (Chosen[static_cast<size_t>(ChoiceIndex(p, o))]) bytes::PutU8(m, static_cast<uint8_t>(o + 1));
    return m;
}

void TRald_Lotto2::SubmitClick() {
    int32_t chosen = 0, wanted = 0;
    for (int32_t p = 0; p < PaneCount; ++p) {
        chosen += ChosenIn(p);
        wanted += Limits[static_cast<size_t>(p)];
    }
    // Comparing totals is enough: MouseDown lets no pane exceed its limit, so the sums can only be
    // equal when each pane is full.
    if (chosen != wanted) {
        notices::Notice("尚未完成,各组选项"_gbk);
        return;
    }
    // The period and claim kind belong to the prize window; without one there is nothing to claim for.
    LottoClaimTarget target;
    if (!PrizeWindowClaimTarget(target) || target.kind < 1 || target.kind > 6) {
        notices::Notice("请先在兑奖视窗选择期数"_gbk);
        return;
    }
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(ClaimMessage(target));
    // Comes last, since without a menu handler it deletes this window at once.
    CloseWindow();
}

void TRald_Lotto2::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPicRect(Background, left, top, {0, 0, 400, height}, true);
    paint.DrawPicRect(Background, left + 400, top, {300, 0, 550, height}, true);
    const UiPoint o = GetClientOrigin();
    for (const PaneControls& c : Controls)
        paint.DrawPicRect(TrackPicture, o.x + c.up.x, o.y + c.up.y + 12, {0, 0, 12, c.down.y - c.up.y - 12}, true);
    paint.DrawText(2, left + 230, top + 12, 0, 0xFC00, 0, 300, 24, "乐透兑换选单"_gbk, true);
    for (int32_t p = 0; p < PaneCount; ++p) {
        const size_t i = static_cast<size_t>(p);
        const std::string limit = std::to_string(Limits[i]);
        // The fourth title is written out with a fixed option count of 2, which has to follow
        // RewardCounts if that pane changes.
        const std::string title = p < 3 ? PaneName(p) + " (" + std::to_string(OptionCount[i]) + "选"_gbk + limit + ")"
                                        : "四奖 ("_gbk + "2" + "选"_gbk + limit + ")";
        paint.DrawText(0, left + TitleAt[i].x, top + TitleAt[i].y, 0, 0x0841, 0, 200, 16, title, true);
    }
    // Repeated with each draw, so the window takes the modal state back if something else took it
    // while this one stayed visible.
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(true, this);
}

void TRald_Lotto2::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    for (int32_t p = 0; p < PaneCount; ++p) {
        const size_t i = static_cast<size_t>(p);
        for (int32_t row = 0; row < ShownRows[i]; ++row) {
            const int32_t option = First[i] + row;
            if (option < 0 || option >= OptionCount[i]) break;
            const std::string& text = Options[i][static_cast<size_t>(option)];
            const UiRect r = RowRect(p, row);
            // Tested before the chosen state, so a picked row under the pointer shows the hover
            // colours. Its text is drawn a second time beside the pointer.
            if (r.Holds(manager.pointerX, manager.pointerY)) {
                paint.DrawText(0, r.left, r.top, 0, 0xF800, 0xFFE0, 200, RowHeight, text, true);
                paint.DrawText(0, manager.pointerX + 10, manager.pointerY - 6, 0, 0xFFE0, 0x0841, 200, RowHeight, text,
                               true);
            } else if (Chosen[static_cast<size_t>(ChoiceIndex(p, option))]) {
                paint.DrawText(0, r.left, r.top, 0, 0x07E0, 0x001F, 200, RowHeight, text, true);
            } else {
                paint.DrawText(0, r.left, r.top, 0, 0x0000, 0x0841, 200, RowHeight, text, true);
            }
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TRald_Lotto2::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t p = 0; p < PaneCount; ++p) {
        const size_t i = static_cast<size_t>(p);
        for (int32_t row = 0; row < ShownRows[i]; ++row) {
            const int32_t option = First[i] + row;
            if (option >= OptionCount[i] || !RowRect(p, row).Holds(x, y)) continue;
            Hover[i] = option;
            // The flag belongs to the option and not to the screen row, so a pick stays with its
            // reward when the pane scrolls.
            uint8_t& flag = Chosen[static_cast<size_t>(ChoiceIndex(p, option))];
            if (flag) {
                flag = 0;
            } else if (ChosenIn(p) < Limits[i]) {
                flag = 1;
            } else {
                notices::Notice(PaneName(p) + ":选项上限已满"_gbk);
            }
        }
    }
}

// On a window that is already open this refreshes the quantities and keeps the picks.
void OpenLottoExchange() { TRald_Lotto2::Open().FillOptions(); }
