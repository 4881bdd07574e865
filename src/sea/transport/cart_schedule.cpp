/*
 * Shows the timetable of a transport line in a scrolling window, with a pop-up list for choosing
 * the line or departure. OpenAtStation has to come first: it sets the station, which decides
 * between the carriage and the ferry lists and which stop is marked. A click in the pop-up goes
 * through ChooseEntry to ShowDeparture or ShowLine, which fill the title and two parallel lists of
 * stop and time texts. ResetRows then starts the scrolling afresh, and Draw paints from these
 * fields without changing them. The buttons and the thumb share topRow as the scroll position.
 */
#include "sea/transport/cart_schedule.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "sea/transport/cart_lines.h"
#include "sea/transport/cart_ticket.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/game_calendar.h"
#include "world/zor_npc.h"

namespace {

constexpr int32_t ThumbTop = 158;

// Per stop of lines 1..4, in list order: the shichen step after the departure and the ke.
struct CartStopTime {
    uint8_t step, ke;
};
const std::vector<CartStopTime>& CartStopTimes(int32_t line) {
    static const std::array<std::vector<CartStopTime>, 4> times{{
        {{0, 0}, {0, 1}, {0, 2}, {0, 5}, {0, 6}, {1, 0}, {1, 2}, {1, 5}, {2, 0}, {2, 1}},
        {{0, 0}, {0, 1}, {0, 4}, {0, 7}, {1, 1}, {1, 3}, {1, 4}, {1, 6}, {2, 0}, {2, 2}},
        {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 7}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 7}},
        {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 7}, {1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 7}},
    }};
    static const std::vector<CartStopTime> none;
    return line >= 1 && line <= 4 ? times[static_cast<size_t>(line - 1)] : none;
}

std::string StopRowText(int32_t line, int32_t n) { return std::to_string(n) + "." + LineTable::StopName(line, n); }

bool StationIn(uint8_t station, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), station) != codes.end();
}

}  // namespace

const std::string& CartShichenName(int32_t shichen) {
    static const std::string none;
    return shichen >= 0 && shichen < 12 ? ShichenNames()[static_cast<size_t>(shichen)] : none;
}

// ---- the line pop-up ----

TDask_CartSchedulePop::TDask_CartSchedulePop(TDask_CartSchedule& owner) : owner_(owner) {
    SetBounds(90, 50, 140, 200);
    background_ = Painter().FindPic("hsu001");
    MakeCartButton(this, width - 17, 0, 17, 20, "scr001", [this] { PrevPageClick(); });
    MakeCartButton(this, width - 17, height - 20, 17, 20, "scr002", [this] { NextPageClick(); });
    visible = false;
}

int32_t TDask_CartSchedulePop::EntryAt(int32_t x, int32_t y) const {
    for (int32_t r = 0; r < PageRows; ++r) {
        // Rows lie 18 apart and take clicks over 16, which leaves a gap of 2 that belongs to no
        // row. A point at top + 47 falls in row 2, which runs from top + 46 to top + 61. A row
        // past the last entry gives -1.
        const int32_t rowTop = top + 10 + 18 * r;
        if (x < left + 5 || x > left + 100 || y < rowTop || y >= rowTop + 16) continue;
        const int32_t k = page * PageRows + r;
        return k < static_cast<int32_t>(entries.size()) ? k : -1;
    }
    return -1;
}

void TDask_CartSchedulePop::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPicRect(background_, left, top, UiRect{0, 0, width, height}, true);
    const auto* m = find<Tzor_MenuHandler>();
    const int32_t hover = m ? EntryAt(m->pointerX, m->pointerY) : -1;
    for (int32_t r = 0; r < PageRows; ++r) {
        const int32_t k = page * PageRows + r;
        if (k >= static_cast<int32_t>(entries.size())) break;
        paint.DrawText(0, left + 5, top + 10 + 18 * r, 0, k == hover ? 0x07E0 : 0x001F, 0, 128, 15,
                       entries[static_cast<size_t>(k)], true);
    }
}

void TDask_CartSchedulePop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_PopForm::MouseDown(shift, x, y);
    const int32_t k = EntryAt(x, y);
    if (k >= 0) owner_.ChooseEntry(k);
}

void TDask_CartSchedulePop::PrevPageClick() {
    if (page > 0) --page;
}

void TDask_CartSchedulePop::NextPageClick() {
    if ((page + 1) * PageRows < static_cast<int32_t>(entries.size())) ++page;
}

// ---- the timetable window ----

TDask_CartSchedule::TDask_CartSchedule() {
    SetBounds(290, 85, 260, 350);
    SetBorderWidth(8);
    UseFrameStyle2();
    UiPainter& paint = Painter();
    background_ = paint.FindPic("add010");
    track_ = paint.FindPic("scr004");
    frame_ = paint.FindPic("yes003");
    closeButton = MakeCartButton(this, 223, 5, 16, 16, "cls002", [this] { CloseClick(); });
    listButton = MakeCartButton(this, 200, 46, 17, 20, "ivt005", [this] { ListButtonClick(); });
    upButton = MakeCartButton(this, 230, 140, 12, 12, "scr007", [this] { ScrollUpClick(); });
    downButton = MakeCartButton(this, 230, height - 32, 12, 12, "scr008", [this] { ScrollDownClick(); });
    thumb = new Tzor_ScrollButton(this);
    thumb->SetBounds(231, ThumbTop, 10, 10);
    thumb->picture = paint.FindPic("scr005");
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->SetMinPos(ThumbTop);
    thumb->SetMaxPos(ThumbMaximum());
    thumb->OnMove = [this] { ThumbMoved(); };
    // Dragging moves the rows in whole steps; on release the thumb jumps to the exact place of the
    // row it reached.
    thumb->OnRelease = [this] { PlaceThumb(); };
    thumb->visible = thumb->enabled = true;
    pop = new TDask_CartSchedulePop(*this);
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(pop);
    visible = true;
}

TDask_CartSchedule::~TDask_CartSchedule() {
    forget<TDask_CartSchedule>(this);
    FreeCartPop(pop);
}

void TDask_CartSchedule::OpenAtStation(uint8_t aStation) {
    station = aStation;
    pop->entries.clear();
    pop->page = 0;
    if (!cartline::IsFerryPort(aStation)) {
        highlighted = 0;
        for (int32_t line : {1, 2})
            for (int32_t d = 1; d <= 9; ++d) pop->entries.push_back(LineTable::Name(line) + "(" + CartShichenName(d) + ")");
        pop->entries.push_back(LineTable::Name(4));
        pop->entries.push_back(LineTable::Name(3));
    } else {
        highlighted = aStation == 14 ? 1 : 2;
        ShowLine(1);
        pop->entries = {LineTable::Name(5), LineTable::Name(6)};
    }
    ResetRows();
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_CartSchedule::ChooseEntry(int32_t k) {
    if (k < 0) return;
    if (cartline::IsFerryPort(station) && k <= 1) ShowLine(k + 1);
    else if (k <= 17) ShowDeparture(k);
    else if (k <= 19) ShowLine(k - 15);
}

void TDask_CartSchedule::ShowDeparture(int32_t k) {
    if (k < 0 || k > 17) return;
    const int32_t line = k <= 8 ? 1 : 2;
    const int32_t d = k <= 8 ? k + 1 : k - 8;
    title = (line == 1 ? "京华上行"_gbk : "京衡下行"_gbk) + "(" + CartShichenName(d) + ")";
    highlighted = static_cast<uint8_t>(LineTable::Position(line, station));
    FillCapital(line, d);
    headerFlag = static_cast<uint8_t>(line);
    subtitle = "(每日的丑时到酉时，每隔一个时辰发一班车)"_gbk;
    ResetRows();
}

void TDask_CartSchedule::FillCapital(int32_t line, int32_t departure) {
    stopTexts.clear();
    timeTexts.clear();
    const std::vector<CartStopTime>& times = CartStopTimes(line);
    for (int32_t n = 1; n <= static_cast<int32_t>(times.size()); ++n) {
        const CartStopTime& t = times[static_cast<size_t>(n - 1)];
        stopTexts.push_back(StopRowText(line, n));
        timeTexts.push_back("约 "_gbk + CartShichenName(departure + t.step) + "时"_gbk + " " + std::to_string(t.ke) + " " +
                            "刻"_gbk);
    }
}

void TDask_CartSchedule::ShowLine(int32_t choice) { ShowLine(choice, CurrentNpcClock().shichen); }

void TDask_CartSchedule::ShowLine(int32_t choice, int32_t shichen) {
    const bool port = cartline::IsFerryPort(station);
    const int32_t a = port ? choice + 4 : choice;
    if (a < 3 || a > 6) return;
    headerFlag = static_cast<uint8_t>(choice);
    // The list names the up line (4) before the down line (3).
    const int32_t line = a == 3 ? 4 : a == 4 ? 3 : a;
    title = LineTable::Name(line);
    const int32_t h = std::clamp(shichen, 0, 11);
    stopTexts.clear();
    timeTexts.clear();
    if (cartline::IsWestLine(line)) {
        subtitle = "(每日的丑时到戌时，每隔一个时辰发一班车)"_gbk;
        // Stations early on the line still see the run that left in the shichen before.
        const bool earlier = line == 4 ? StationIn(station, {3, 6, 7, 8, 11}) : StationIn(station, {1, 9, 10, 13});
        // At shichen 5 an early station shows the run of 4, so a stop with {1, 4} reads shichen 5,
        // ke 4. A result outside 1 to 10 falls back to the first run of the day.
        int32_t s = earlier ? std::max(h - 1, 0) : h;
        if (s == 0 || s > 10) s = 1;
        const std::vector<CartStopTime>& times = CartStopTimes(line);
        for (int32_t n = 1; n <= static_cast<int32_t>(times.size()); ++n) {
            const CartStopTime& t = times[static_cast<size_t>(n - 1)];
            stopTexts.push_back(StopRowText(line, n));
            timeTexts.push_back("约 "_gbk + CartShichenName(s + t.step) + "时"_gbk + " " + std::to_string(t.ke) + " " +
                                "刻"_gbk);
        }
        highlighted = static_cast<uint8_t>(LineTable::Position(line, station));
    } else {
        subtitle = "(每日的丑时到戌时，每隔半个时辰发一艘船)"_gbk;
        int32_t t = h;
        // A row normally lists two times within the shichen. At 0 and 11 nothing sails, so the
        // first shichen of service stands in; at 10 one sailing is left and both rows drop to a
        // single time.
        std::string k1 = "0,4";
        if (h == 0 || h == 11) t = 1;
        else if (h == 10) k1 = "0";
        std::string k2 = station == 15 || (station == 14 && line == 6) ? "3,7" : "3,6";
        if (h == 10) k2 = "3";
        stopTexts = {StopRowText(line, 1), StopRowText(line, 2)};
        timeTexts = {"约 "_gbk + CartShichenName(t) + "时"_gbk + k1 + "刻"_gbk,
                     "约 "_gbk + CartShichenName(t) + "时"_gbk + k2 + "刻"_gbk};
    }
    ResetRows();
}

void TDask_CartSchedule::ResetRows() {
    topRow = 0;
    rowCount = static_cast<int32_t>(std::min(stopTexts.size(), timeTexts.size()));
    visibleRows = std::min(rowCount, ShownRows);
    PlaceThumb();
}

void TDask_CartSchedule::ScrollUpClick() {
    if (topRow > 0) --topRow;
    PlaceThumb();
}

void TDask_CartSchedule::ScrollDownClick() {
    if (topRow < rowCount - ShownRows) ++topRow;
    PlaceThumb();
}

void TDask_CartSchedule::ThumbMoved() {
    // Must leave before the arithmetic: with everything on screen there are no hidden rows to
    // spread the thumb's travel over, and the upper bound for clamp could be negative.
    if (rowCount <= ShownRows || !thumb) return;
    topRow = std::clamp((rowCount - ShownRows) * (thumb->top - ThumbTop) / (ThumbMaximum() - ThumbTop), 0,
                        rowCount - ShownRows);
}

void TDask_CartSchedule::PlaceThumb() {
    if (!thumb) return;
    // The inverse of ThumbMoved. The first branch also keeps rowCount - ShownRows from being a
    // zero divisor. Multiplying before dividing avoids losing the fraction: with 4 hidden rows,
    // topRow 2 puts the thumb halfway.
    thumb->top = rowCount <= ShownRows ? ThumbTop
                                       : ThumbTop + (ThumbMaximum() - ThumbTop) * topRow / (rowCount - ShownRows);
}

void TDask_CartSchedule::ListButtonClick() {
    if (pop) pop->Popup(left + 94, top + 73);
}

void TDask_CartSchedule::CloseClick() {
    // The flag makes a second click do nothing while the window is still waiting to go. The pop-up
    // is freed at once, the window later, because this runs inside a callback of its own button.
    if (closed_) return;
    closed_ = true;
    FreeCartPop(pop);
    CloseFormLater(this);
}

void TDask_CartSchedule::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPicRect(track_, left + 239, top + 165, UiRect{0, 0, 10, 40}, true);
    paint.DrawPicRect(track_, left + 239, top + 205, UiRect{0, 180, 10, 296}, true);
    paint.DrawPicRect(frame_, left + 90, top + 48, UiRect{0, 0, 106, 32}, true);
    paint.DrawPicRect(frame_, left + 196, top + 48, UiRect{124, 0, 158, 32}, true);
    paint.DrawText(2, left + 64, top + 15, 0, 0xFFE0, 0, 300, 24,
                   cartline::IsFerryPort(station) ? "渡轮时刻表"_gbk : "马车时刻表"_gbk, true);
    auto text = [&](int32_t x, int32_t y, int32_t wrap, uint16_t colour, const std::string& t) {
        paint.DrawText(0, left + x, top + y, 0, colour, 0, wrap, 20, t, true);
    };
    text(20, 56, 240, 0xFFE0, "查询路线"_gbk);
    text(101, 56, 240, 0x07FF, title);
    text(15, 85, 240, 0xFFFF, subtitle);
    if (headerFlag != 0) text(145, 130, 240, 0xFFE0, "到站时间"_gbk);
    for (int32_t i = 0; i < visibleRows; ++i) {
        const int32_t row = topRow + i;
        if (row < 0 || row >= rowCount) break;
        // highlighted counts from 1, so 0 marks no row.
        const uint16_t colour = row + 1 == highlighted ? 0xF800 : 0x07FF;
        text(15, 160 + 25 * i, 300, colour, stopTexts[static_cast<size_t>(row)]);
        text(135, 160 + 25 * i, 300, colour, timeTexts[static_cast<size_t>(row)]);
    }
}
