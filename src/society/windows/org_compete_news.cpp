/*
 * Turns headquarters bids and war news into two text columns and shows them in a modal, scrolling
 * list. ShowBids or ShowNews fills column1 and column2, then calls Finish, which sets the counts,
 * resets the scroll and opens the window. From then on Update paints the derived window's Draw,
 * the rows in view on top of it, and last the child controls. The buttons, the thumb and clicks on
 * the track share firstShown, the index of the top row. The war rows come from BuildWarNewsRows,
 * which reads a block with fixed offsets and needs no window.
 */
#include "society/windows/org_compete_news.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/game_calendar.h"
#include "world/zor_directory.h"

namespace {

// A name field is one length byte plus 20 bytes of text, so the ally list steps by 21.
constexpr size_t OcnNameField = 21, OcnNameMost = 20;
// Thirty ally fields of 21 bytes fill 0..629. The three side names follow 23 bytes apart, and the
// four-byte end time at 699 closes the block at 703, which is BlockBytes.
constexpr size_t OcnAttacker = 630, OcnDefender = 653, OcnSupporter = 676, OcnEndTime = 699, OcnAllies = 30;

// A length byte and up to 20 bytes: a length above the field is cut to it.
std::string OcnName(std::string_view block, size_t at) {
    // Reads the length byte without a bounds check, so the block must already be padded to its
    // full size, as BuildWarNewsRows does.
    const size_t n = std::min<size_t>(static_cast<uint8_t>(block[at]), OcnNameMost);
    return std::string(block.substr(at + 1, n));
}

// Empty when there is no role, no directory, no membership (id 0) or no entry for the id.
// BuildWarNewsRows then leaves out the war row but still lists the allies.
std::string OcnOwnOrganisation() {
    const auto* role = find<Tzor_Role>();
    auto* orgs = find<Tzor_OrgManager>();
    if (!role || !orgs) return {};
    const uint16_t id = role->GetOrganizationId();
    if (id == 0) return {};
    const Tzor_Organization* org = orgs->GetOrg(orgs->IndexOfId(id));
    return org ? org->name : std::string();
}

}  // namespace

// ---- the shared frame ---------------------------------------------------------------------------------

TDask_OrgListFrame::TDask_OrgListFrame() {
    SetBounds(105, 65, 599, 422);
    MakeHudButton<Tzor_Button>(this, 519, 87, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton<Tzor_Button>(this, 519, 316, 12, 12, "scr008", [this] { ScrollDown(); });
    MakeHudButton<Tzor_CloseButton>(this, 555, 27, 16, 16, "cls002", [this] { Close(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 520, ThumbTop, 10, 10, ThumbTop, ThumbBottom, "scr005");
    // Dragging changes the top row while the thumb follows the pointer; letting go snaps the thumb
    // to the place that belongs to that row.
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    background_ = orgwin::Pic("alf001");
}

// Call this after both columns are filled. The shorter column sets rowCount, so a row index below
// it is valid in both.
void TDask_OrgListFrame::Finish() {
    rowCount = static_cast<int32_t>(std::min(column1.size(), column2.size()));
    firstShown = 0;
    selected = -1;
    shownRows = std::min(rowCount, RowsShownMost);
    PlaceThumb();
    orgwin::ShowModal(this);
}

void TDask_OrgListFrame::ScrollUp() {
    if (firstShown >= 1) --firstShown;
    PlaceThumb();
}

void TDask_OrgListFrame::ScrollDown() {
    // For a list of eleven rows or fewer the right side is zero or negative, so firstShown stays
    // 0.
    if (firstShown < rowCount - RowsShownMost) ++firstShown;
    PlaceThumb();
}

void TDask_OrgListFrame::ThumbMoved() {
    if (rowCount <= RowsShownMost) return;
    const int32_t span = ThumbBottom - ThumbTop;
    // Maps the thumb's travel of 205 pixels onto the hidden rows. With 31 rows there are 20 to
    // scroll: a thumb top of 200 gives 20 * 100 / 205 = 9, so row index 9 comes first. The clamp
    // holds the result when the thumb stands outside its track.
    firstShown = std::clamp((rowCount - RowsShownMost) * (thumb->top - ThumbTop) / span, 0, rowCount - RowsShownMost);
}

void TDask_OrgListFrame::PlaceThumb() {
    // The inverse of ThumbMoved. The first branch also keeps the division below from dividing by
    // zero at exactly eleven rows.
    if (rowCount <= RowsShownMost) thumb->SetTop(ThumbTop);
    else thumb->SetTop(ThumbTop + (ThumbBottom - ThumbTop) * firstShown / (rowCount - RowsShownMost));
}

// Empties the rows at once, so an Update that still runs before the window goes draws none. A new
// window on this frame needs its own cast below; without one the list would empty but the window
// would stay.
void TDask_OrgListFrame::Close() {
    column1.clear();
    column2.clear();
    rowCount = shownRows = 0;
    // The close button's own click runs this: the window goes at the manager's next queue pass.
    if (auto* bids = dynamic_cast<TDask_OrgCompetePrice*>(this)) return CloseFormLater(bids);
    if (auto* news = dynamic_cast<TDask_OrgsNews*>(this)) return CloseFormLater(news);
}

void TDask_OrgListFrame::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    // The row is worked out before a click on the track can scroll, so it refers to what was on
    // screen at the click. It is an index into the whole list, which lets the mark move with its
    // row.
    int32_t candidate = -1;
    for (int32_t i = 0; i < shownRows; ++i) {
        const int32_t rowY = top + RowTop + RowStep * i;
        if (UiRect{left + 80, rowY, left + 504, rowY + 16}.Holds(x, y)) candidate = firstShown + i;
    }
    const int32_t thumbX = left + thumb->left;
    if (x >= thumbX && x < thumbX + thumb->width && y >= top + ThumbTop && y < top + ThumbBottom) {
        if (y < top + thumb->top) ScrollUp();
        else ScrollDown();
    }
    if (candidate >= 0 && candidate < rowCount) selected = candidate;
}

void TDask_OrgListFrame::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    for (int32_t i = 0; i < shownRows; ++i) {
        const int32_t r = firstShown + i;
        if (r < 0 || r >= rowCount) break;
        const int32_t y = top + RowTop + RowStep * i;
        const std::string& one = column1[static_cast<size_t>(r)];
        const std::string& two = column2[static_cast<size_t>(r)];
        // The same box as in MouseDown, so the row that lights up is the one a click would mark.
        const bool hovered = UiRect{left + 80, y, left + 504, y + 16}.Holds(manager.pointerX, manager.pointerY);
        const uint16_t fore = hovered ? 0xFFE0 : 0xFFFF, back = hovered ? 0xF800 : 0;
        paint.DrawText(0, left + 80, y, 0, fore, back, 192, RowStep, one, true);
        paint.DrawText(0, left + Column2X(two), y, 0, fore, back, 192, RowStep, two, true);
        // The marked row is painted a second time over the first pass, so its yellow replaces the
        // plain or hovered look.
        if (r == selected) {
            paint.DrawText(0, left + 80, y, 0, 0xFFE0, 0, 192, RowStep, one, true);
            paint.DrawText(0, left + Column2X(two), y, 0, 0xFFE0, 0, 192, RowStep, two, true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the bids -----------------------------------------------------------------------------------------

TDask_OrgCompetePrice::TDask_OrgCompetePrice() = default;

TDask_OrgCompetePrice::~TDask_OrgCompetePrice() { forget<TDask_OrgCompetePrice>(this); }

// Numbers the rows from 1 in the order given, so the first bid reads "1_" and the name. Both
// columns are cleared first because the vectors would otherwise grow on a second call.
void TDask_OrgCompetePrice::ShowBids(const std::string& headquartersName,
                                     const std::vector<std::pair<std::string, int64_t>>& bids) {
    title = "「"_gbk + headquartersName + "」"_gbk + "竞标情况"_gbk;
    column1.clear();
    column2.clear();
    int32_t k = 0;
    for (const auto& [name, price] : bids) {
        column1.push_back(std::to_string(++k) + "_" + name);
        column2.push_back(std::to_string(price));
    }
    Finish();
}

int32_t TDask_OrgCompetePrice::Column2X(const std::string& text) const {
    // Right-aligns the price: at 8 pixels a digit the text ends at 488. "1500" starts at 488 - 32
    // = 456.
    return 488 - 8 * static_cast<int32_t>(text.size());
}

void TDask_OrgCompetePrice::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawText(2, left + 180, top + 41, 0, 0xFFE0, 0, 400, 24, title, true);
    paint.DrawText(0, left + 80, top + 90, 0, 0xFFE0, 0, 300, RowStep, "---------组织名称---------"_gbk, true);
    paint.DrawText(0, left + 312, top + 90, 0, 0xFFE0, 0, 300, RowStep, "---------竞标价---------"_gbk, true);
}

// ---- the war news -------------------------------------------------------------------------------------

TDask_OrgsNews::TDask_OrgsNews() { titlePicture_ = orgwin::Pic("alf004", "alf004s"); }

TDask_OrgsNews::~TDask_OrgsNews() { forget<TDask_OrgsNews>(this); }

// The units are 8 ke to a double hour, 96 to a day, 2880 to a month of 30 days and 34560 to a
// year, and whole years are dropped. For 3000: month 3000 / 2880 + 1 = 2, day 120 / 96 + 1 = 2,
// and 3000 % 96 = 24 gives the name at index 3 and ke 0.
std::string TDask_OrgsNews::FormatWarTime(int32_t v) {
    if (v == 0) return {};
    // A negative count (never sent by a sound server) is read as its distance into the year all the same.
    const int64_t r = ((static_cast<int64_t>(v) % 34560) + 34560) % 34560;
    const int64_t q = r % 96;
    return std::to_string(r / 2880 + 1) + "月"_gbk + std::to_string((r % 2880) / 96 + 1) + "日"_gbk +
           ShichenNames()[static_cast<size_t>(q / 8)] + "时"_gbk + std::to_string(q % 8) + "刻"_gbk;
}

WarNewsRows BuildWarNewsRows(std::string_view given, const std::string& own) {
    // Cuts or zero-fills a copy to exactly 703 bytes, so the fixed offsets below stay inside it. A
    // missing name then has length 0 and counts as empty.
    std::string whole(given.substr(0, TDask_OrgsNews::BlockBytes));
    whole.resize(TDask_OrgsNews::BlockBytes, '\0');
    const std::string_view block = whole;
    WarNewsRows rows;
    const std::string time = "，战争结束时间："_gbk + TDask_OrgsNews::FormatWarTime(bytes::GetI32(block, OcnEndTime));
    const std::string a = OcnName(block, OcnAttacker), d = OcnName(block, OcnDefender), h = OcnName(block, OcnSupporter);
    // An organisation that the directory does not know matches no side.
    if (!a.empty() && !own.empty()) {
        // The own name is tried as attacker, then defender, then supporter, and the first match
        // decides the wording. When none matches, one stays empty and no war row is added.
        std::string one, two;
        if (a == own) {
            one = d + "(" + "被宣战"_gbk + ")";
            two = "本组织向"_gbk + d + "宣战"_gbk;
            if (!h.empty()) two += "_" + "而"_gbk + d + "向"_gbk + h + "求援"_gbk;
        } else if (d == own) {
            one = a + "(" + "宣战"_gbk + ")";
            two = a + "向"_gbk + "我方宣战"_gbk;
            if (!h.empty()) two += "_" + "本组织向"_gbk + h + "求援"_gbk;
        } else if (h == own) {
            one = a + "(" + "求援"_gbk + ")";
            two = a + "向"_gbk + d + "宣战"_gbk + "_" + d + "向"_gbk + "我方求援"_gbk;
        }
        if (!one.empty()) {
            two += time;
            rows.column1.push_back(one);
            rows.column2.push_back(two);
            // Text is counted at 8 pixels a byte against a column 192 wide, and blank rows reserve
            // the space below for the rest. A text of 60 bytes is 480 wide, above 384, so two
            // blanks follow. The blanks go into both columns to keep them paired, and they count
            // as rows when scrolling.
            const size_t w = 8 * two.size();
            const int32_t blanks = w > 576 ? 3 : w > 384 ? 2 : w > 192 ? 1 : 0;
            for (int32_t i = 0; i < blanks; ++i) {
                rows.column1.emplace_back();
                rows.column2.emplace_back();
            }
        }
    }
    // An empty slot is skipped rather than ending the list, so allies after a gap still appear.
    // They are listed with or without a war.
    for (size_t k = 0; k < OcnAllies; ++k) {
        std::string ally = OcnName(block, k * OcnNameField);
        if (ally.empty()) continue;
        rows.column1.push_back(std::move(ally));
        rows.column2.push_back("结盟"_gbk);
    }
    return rows;
}

void TDask_OrgsNews::ShowNews(std::string_view block) {
    // Keeps the bytes as received, cut to the block size but not padded; the rows are built from a
    // padded copy.
    news = std::string(block.substr(0, BlockBytes));
    WarNewsRows rows = BuildWarNewsRows(block, OcnOwnOrganisation());
    column1 = std::move(rows.column1);
    column2 = std::move(rows.column2);
    Finish();
}

// The status is text of varying length, so it starts at a fixed place below its heading instead of
// being right-aligned like the bids.
int32_t TDask_OrgsNews::Column2X(const std::string&) const { return 312; }

void TDask_OrgsNews::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPic(titlePicture_, left + 121, top + 26, true);
    paint.DrawText(0, left + 80, top + 90, 0, 0xFFE0, 0, 300, RowStep, "---------组织名称---------"_gbk, true);
    paint.DrawText(0, left + 312, top + 90, 0, 0xFFE0, 0, 300, RowStep, "----------状态----------"_gbk, true);
}
