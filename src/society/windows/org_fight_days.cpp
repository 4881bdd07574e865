/*
 * Shows three modal windows about fights for the organisation headquarters: booking a time, the
 * schedule and a ranking, each filled from a binary message by an Open function at the end. In the
 * booking window OpenDay fills the pop-up, a click there records a row, and TakeChoice copies it
 * into chosen, from which ChosenSlot derives the number that Confirm sends. Slots 1..5 belong to
 * the first day and 6..10 to the second. The pop-up's top edge tells the two days apart, so its
 * position is state and not just layout.
 */
#include "society/windows/org_fight_days.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/bytes.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/headquarters_names.h"
#include "world/zor_directory.h"
#include "world/zor_scene.h"

namespace {

// 16-bit colours with five bits red, six green and five blue: Red fills the top five bits and Blue
// the lowest five.
constexpr uint16_t Blue = 0x001F, Red = 0xF800, Dark = 0x0841, White = 0xFFFF, Yellow = 0xFFE0, Green = 0x07E0;
// Dates outside these days (years 1..9999) are no date.
constexpr double FirstDay = -693593.0, LastDay = 2958465.0;

// Day 0 is 30 December 1899, so day 2 is 1 January 1900 and day 45000 is 15 March 2023.
std::chrono::year_month_day CivilOfDay(int64_t day) {
    using namespace std::chrono;
    return year_month_day{sys_days{year{1899} / December / 30} + days{day}};
}

// Pads with spaces on the right to twelve characters, so that a time appended to it starts at the
// same column for short and long dates: "2023/3/15" gets three spaces, "2023/12/15" two.
std::string PaddedDate(const std::string& date) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-12s", date.c_str());
    return buf;
}

// Without a menu handler the window is merely marked visible and gets neither focus nor modality.
void ShowFightWindowModal(Tzor_GrBasic* w) {
    w->visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(w);
        m->SetModal(true, w);
    }
}

// The flag separates an organisation that can't be found from one whose name is empty; the callers
// print "无" on the flag, not on the text.
std::string OrgNameOf(uint16_t id, bool& found) {
    found = false;
    auto* orgs = find<Tzor_OrgManager>();
    if (!orgs || id == 0) return {};
    Tzor_Organization* org = orgs->GetOrg(orgs->IndexOfId(id));
    if (!org) return {};
    found = true;
    return org->name;
}

}  // namespace

// Slots count from 1, and a number outside 1..5 gives the empty string. The table stores
// addresses, so the strings made by _gbk must live as long as the program. Both returns refer to
// static data, so the reference stays valid.
const std::string& OrgFightSlotTime(int32_t slot) {
    static const std::array<const std::string*, 5> Times = {&"00:00～01:30"_gbk, &"16:00～17:30"_gbk, &"18:00～19:30"_gbk,
                                                             &"20:00～21:30"_gbk, &"22:00～23:30"_gbk};
    static const std::string None;
    return slot >= 1 && slot <= 5 ? *Times[static_cast<size_t>(slot - 1)] : None;
}

// Writes month and day without leading zeros, unlike OrgFightDateTimeText.
std::string OrgFightDayText(int64_t day) {
    const auto ymd = CivilOfDay(day);
    return std::to_string(static_cast<int>(ymd.year())) + "/" + std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
           std::to_string(static_cast<unsigned>(ymd.day()));
}

std::string OrgFightDateTimeText(double value) {
    // Zero means no date. NaN would pass both range comparisons, so the finite test is needed
    // before the value is converted to integers.
    if (value == 0 || !std::isfinite(value) || value < FirstDay || value > LastDay) return {};
    // The whole part is the day and the fraction the time of day: 45000.75 gives "2023/03/15 ,
    // 18:00:00". Rounding down keeps the fraction positive for days before day 0 too.
    const double whole = std::floor(value);
    int64_t seconds = std::llround((value - whole) * 86400.0);
    int64_t day = static_cast<int64_t>(whole);
    // A fraction within half a second of midnight rounds to 86400; without this carry it would
    // print as 24:00:00 on the old day.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    const auto ymd = CivilOfDay(day);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02u/%02u , %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buf;
}

// 0 stands for no organisation and also for no role, so callers must rule out 0 before comparing
// it with a holder.
uint16_t OwnOrganisationId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetOrganizationId() : 0;
}

// ---- the time-slot pop-up ----

TDask_OrgFightTimePop::TDask_OrgFightTimePop(TDask_SetOrgFightDay& owner) : owner_(owner) {
    SetBounds(402, FirstDayTop, 105, 109);
    picture_ = Painter().FindPic("org009");
    // Stays hidden until OpenDay places and opens it.
    visible = false;
}

// Derives the day from where the pop-up stands: row 2 is slot 3 at the first day's place and slot
// 8 anywhere else. Moving the pop-up for looks alone would change the slot that is booked.
int32_t TDask_OrgFightTimePop::SlotOfRow(int32_t row) const { return top == FirstDayTop ? row + 1 : row + 6; }

// The boxes are 19 high but 18 apart, so neighbours overlap at the edge and the upper row wins
// there. Gives -1 when the point is on no row.
int32_t TDask_OrgFightTimePop::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < Rows; ++i)
        if (UiRect{left + 4, top + 10 + 18 * i, left + 99, top + 29 + 18 * i}.Holds(x, y)) return i;
    return -1;
}

void TDask_OrgFightTimePop::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture_, left, top, true);
    const auto* m = find<Tzor_MenuHandler>();
    // A row counts as hovered only with a menu handler present, which is why the loop may use m
    // without testing it again.
    const int32_t hovered = m ? RowAt(m->pointerX, m->pointerY) : -1;
    for (int32_t i = 0; i < Rows; ++i) {
        const int32_t slot = SlotOfRow(i), x = left + 4, y = top + 10 + 18 * i;
        const std::string& text = rows[static_cast<size_t>(i)];
        if (owner_.IsBooked(slot)) {
            paint.DrawText(0, x, y, 0, Red, 0, 96, 15, text, true);
            // A booked row can't be chosen; under the pointer it shows beside it which
            // headquarters holds the slot.
            if (i == hovered) paint.DrawText(0, m->pointerX + 15, m->pointerY, 0, White, Blue, 96, 15, owner_.BookedByText(slot), false);
        } else if (i == hovered) {
            paint.DrawText(0, x, y, 0, Green, Red, 96, 15, text, false);
        } else {
            paint.DrawText(0, x, y, 0, Dark, 0, 96, 15, text, true);
        }
    }
}

void TDask_OrgFightTimePop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_PopForm::MouseDown(shift, x, y);
    const int32_t row = RowAt(x, y);
    // Stored from 1, while RowAt counts from 0. Nothing is told to the owner here: the window
    // picks the value up at its next TakeChoice.
    if (row >= 0 && !owner_.IsBooked(SlotOfRow(row))) selected = row + 1;
}

// ---- the booking window ----

TDask_SetOrgFightDay::TDask_SetOrgFightDay() {
    SetBounds(290, 110, 238, 150);
    background_ = Painter().FindPic("add007");
    fieldBox_ = Painter().FindPic("yes003");
    okButton = MakeHudButton(this, 60, 250, 48, 20, "yes001", [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 145, 250, 48, 20, "yes002", [this] { Close(); });
    arrows[0] = MakeHudButton(this, 216, 151, 17, 20, "ivt005", [this] { OpenDay(1); });
    arrows[1] = MakeHudButton(this, 216, 201, 17, 20, "ivt005", [this] { OpenDay(2); });
    pop = new TDask_OrgFightTimePop(*this);
    // The pop-up is registered with the menu handler as a form of its own, so the destructor has
    // to take it out again.
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(pop);
    visible = true;
}

TDask_SetOrgFightDay::~TDask_SetOrgFightDay() {
    forget<TDask_SetOrgFightDay>(this);
    if (pop) {
        // Taken out of the handler before the delete, so that the handler is not left with a
        // pointer to freed memory.
        if (auto* m = find<Tzor_MenuHandler>()) m->RemoveForm(pop);
        delete pop;
    }
}

// The message is a two-byte day number followed by pairs of slot and headquarters, one byte each.
void TDask_SetOrgFightDay::ShowBookings(std::string_view text) {
    bytes::Cursor in(text);
    const uint16_t day = in.U16();
    // Tested right after the day is read: a message too short for it leaves the date empty instead
    // of showing a made-up day.
    dates[0] = in.Overrun() ? std::string() : OrgFightDayText(day);
    dates[1].clear();  // only the first day is offered
    for (size_t i = 0; i < Bookings; ++i) {
        bookedSlots[i] = in.U8();
        bookedHeadquarters[i] = in.U8();
    }
    const int32_t here = CurrentHeadquarters();
    const uint16_t own = OwnOrganisationId();
    // The current booking is shown just to members of the organisation that holds the headquarters
    // the player is at. The tests against 0 keep a player without an organisation from matching a
    // headquarters without a holder. If several pairs match, the last one stands.
    for (size_t i = 0; i < Bookings; ++i)
        if (here != 0 && bookedHeadquarters[i] == here && own != 0 && HeadquartersHolder(here) == own)
            currentBooking = SlotText(bookedSlots[i]);
    ShowFightWindowModal(this);
    arrows[1]->visible = false;  // after the show, which shows every control of the window
}

// Reads the dates, so they must be set first. Slot 8 is the second date with the time of slot 3,
// "18:00～19:30"; a number outside 1..10 gives an empty text.
std::string TDask_SetOrgFightDay::SlotText(int32_t slot) const {
    if (slot >= 1 && slot <= 5) return PaddedDate(dates[0]) + OrgFightSlotTime(slot);
    if (slot >= 6 && slot <= 10) return PaddedDate(dates[1]) + OrgFightSlotTime(slot - 5);
    return {};
}

bool TDask_SetOrgFightDay::IsBooked(int32_t slot) const {
    // A slot byte of 0 marks an unused pair and never counts as booked.
    for (uint8_t s : bookedSlots)
        if (s != 0 && s == slot) return true;
    return false;
}

// When more than one headquarters has the same slot, their texts are joined in message order.
std::string TDask_SetOrgFightDay::BookedByText(int32_t slot) const {
    std::string text;
    for (size_t i = 0; i < Bookings; ++i)
        if (bookedSlots[i] != 0 && bookedSlots[i] == slot) text += HeadquartersName(bookedHeadquarters[i]) + "已预定"_gbk;
    return text;
}

void TDask_SetOrgFightDay::OpenDay(int32_t day) {
    if (day != 1 && day != 2) return;
    for (int32_t i = 0; i < TDask_OrgFightTimePop::Rows; ++i) pop->rows[static_cast<size_t>(i)] = OrgFightSlotTime(i + 1);
    // The list offers the first slot as the afternoon's range, while the slot table, the booking line
    // and the server's answer name it by its own time.
    pop->rows[0] = "14:00～15:30"_gbk;
    // Opening the list drops the earlier choice for both days. Closing it without a pick therefore
    // leaves nothing to send.
    chosen = {};
    pop->selected = -1;
    // The first day's top must equal FirstDayTop, because SlotOfRow and TakeChoice recognise the
    // day by it.
    pop->SetBounds(402, day == 1 ? 280 : 330, 105, 109);
    if (auto* m = find<Tzor_MenuHandler>()) m->OpenPopup(pop);
    else pop->visible = true;
}

// Copies the pop-up's pick into the field of its day and clears the other, so at most one day
// holds a choice; ChosenSlot relies on that. With no pick it changes nothing, so it can be called
// on every paint.
void TDask_SetOrgFightDay::TakeChoice() {
    if (!pop || pop->selected < 1 || pop->selected > TDask_OrgFightTimePop::Rows) return;
    const size_t day = pop->top == TDask_OrgFightTimePop::FirstDayTop ? 0 : 1;
    chosen[day] = pop->rows[static_cast<size_t>(pop->selected - 1)];
    chosen[1 - day].clear();
}

// Row 2 of the list is slot 2 on the first day and 2 + 5 = 7 on the second. 0 means that nothing
// is chosen.
int32_t TDask_SetOrgFightDay::ChosenSlot() const {
    if (!pop || pop->selected < 1 || pop->selected > TDask_OrgFightTimePop::Rows) return 0;
    if (!chosen[0].empty()) return pop->selected;
    if (!chosen[1].empty()) return pop->selected + 5;
    return 0;
}

void TDask_SetOrgFightDay::Confirm() {
    // Repeated here because the pick may have been made after the last Draw. Without a choice
    // nothing is sent, yet the window still closes.
    TakeChoice();
    if (const int32_t slot = ChosenSlot(); slot != 0)
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendMiscRequest(10, 0, static_cast<uint8_t>(slot), {});
    Close();
}

void TDask_SetOrgFightDay::Close() {
    // The window lives on until its queued removal, so a second click could come here again; the
    // flag keeps it from being queued twice.
    if (closed_) return;
    closed_ = true;
    // The pop-up is a separate form and would otherwise stay on screen until the window is
    // destroyed.
    if (pop) pop->visible = false;
    CloseFormLater(this);
}

void TDask_SetOrgFightDay::Draw() {
    UiPainter& paint = Painter();
    const int32_t l = left, t = top;
    paint.DrawPic(background_, l, t, true);
    for (int32_t d = 0; d < 2; ++d) {
        // Without a second date its field box is left out, to match the hidden second arrow.
        if (d == 1 && dates[1].empty()) break;
        paint.DrawPicRect(fieldBox_, l + 105, t + 145 + 50 * d, {0, 0, 106, 32}, true);
        paint.DrawPicRect(fieldBox_, l + 211, t + 145 + 50 * d, {130, 0, 158, 32}, true);
    }
    paint.DrawText(0, l + 103, t + 15, 0, Blue, 0, 348, 18, HeadquartersName(CurrentHeadquarters()), true);
    paint.DrawText(0, l + 47, t + 35, 0, Blue, 0, 348, 18, "预定下次开放攻坛时间"_gbk, true);
    paint.DrawText(0, l + 15, t + 65, 0, Red, 0, 348, 18, "预定时间："_gbk, true);
    paint.DrawText(0, l + 100, t + 65, 0, Dark, 0, 96, 18, currentBooking, true);
    paint.DrawText(0, l + 15, t + 105, 0, Blue, 0, 348, 18, "修改时间："_gbk, true);
    for (int32_t d = 0; d < 2; ++d)
        if (!dates[static_cast<size_t>(d)].empty())
            paint.DrawText(0, l + 15, t + 153 + 50 * d, 0, Blue, 0, 348, 18, dates[static_cast<size_t>(d)], true);
    // Painting is what brings a fresh pick into the window: it appears in the day's field and,
    // with its date, on the line for the changed time.
    TakeChoice();
    for (size_t d = 0; d < 2; ++d) {
        if (chosen[d].empty()) continue;
        const int32_t y = t + 153 + 50 * static_cast<int32_t>(d);
        paint.DrawText(0, l + 115, y, 0, White, 0, 348, 18, chosen[d], true);
        paint.DrawText(0, l + 100, t + 105, 0, Dark, 0, 96, 18, PaddedDate(dates[d]) + chosen[d], true);
    }
}

// ---- the schedule ----

TDask_ViewOrgFightDay::TDask_ViewOrgFightDay() {
    SetBounds(105, 65, 599, 422);
    background_ = Painter().FindPic("alf001");
    MakeHudButton<Tzor_CloseButton>(this, 555, 27, 16, 16, "cls002", [this] { Close(); });
    // No scroll handlers are attached to this thumb; the at most eight rows fit the window, the
    // last at 127 + 25 * 7 = 302.
    MakeShownThumb(this, Tzor_ScrollButton::Vertical, 520, 100, 10, 10, 100, 305, "scr005");
    visible = true;
}

TDask_ViewOrgFightDay::~TDask_ViewOrgFightDay() { forget<TDask_ViewOrgFightDay>(this); }

// Records are nine bytes, one per headquarters in order: a byte that is passed over, then the time
// as an eight-byte floating-point number, so the third time starts at 9 * 2 + 1 = 19. A text that
// ends early leaves the remaining times empty, and Draw skips those.
void TDask_ViewOrgFightDay::ShowSchedule(std::string_view text) {
    times = {};
    for (size_t h = 0; h < times.size(); ++h) {
        const size_t at = 9 * h + 1;
        if (at + 8 > text.size()) break;
        const uint64_t raw = bytes::GetLE(text, at, 8);
        double v = 0;
        // Copies the bit pattern; a plain conversion would turn the integer's value into a number
        // instead.
        std::memcpy(&v, &raw, sizeof v);
        times[h] = OrgFightDateTimeText(v);
    }
    ShowFightWindowModal(this);
}

void TDask_ViewOrgFightDay::Close() { CloseFormLater(this); }

void TDask_ViewOrgFightDay::Draw() {
    UiPainter& paint = Painter();
    const int32_t l = left, t = top;
    paint.DrawPic(background_, l, t, true);
    paint.DrawText(0, l + 80, t + 90, 0, Yellow, 0, 300, 20, "总  坛"_gbk, true);
    paint.DrawText(0, l + 145, t + 90, 0, Yellow, 0, 300, 20, "组      织"_gbk, true);
    paint.DrawText(0, l + 300, t + 90, 0, Yellow, 0, 300, 20, "开放攻坛时间"_gbk, true);
    paint.DrawText(0, l + 80, t + 102, 0, Yellow, 0, 300, 20, "------", true);
    paint.DrawText(0, l + 145, t + 102, 0, Yellow, 0, 300, 20, "----------", true);
    paint.DrawText(0, l + 300, t + 102, 0, Yellow, 0, 300, 20, "------------", true);
    int32_t n = 0;
    for (int32_t h = 1; h <= 8; ++h) {
        const std::string& time = times[static_cast<size_t>(h - 1)];
        if (time.empty()) continue;
        // Counts just the rows drawn, so no gaps appear: if headquarters 2 and 5 alone have times,
        // they stand at 127 and 152.
        const int32_t y = t + 127 + 25 * n++;
        bool found = false;
        std::string holder = OrgNameOf(HeadquartersHolder(h), found);
        if (!found) holder = "无"_gbk;
        paint.DrawText(0, l + 80, y, 0, White, 0, 300, 20, HeadquartersName(h), true);
        paint.DrawText(0, l + 145, y, 0, White, 0, 300, 20, holder, true);
        paint.DrawText(0, l + 300, y, 0, White, 0, 300, 20, time, true);
    }
}

// ---- the ranking ----

TDask_IntegrationRankOrg::TDask_IntegrationRankOrg() {
    SetBounds(105, 65, 599, 422);
    background_ = Painter().FindPic("alf001");
    MakeHudButton<Tzor_CloseButton>(this, 555, 27, 16, 16, "cls002", [this] { Close(); });
    MakeShownThumb(this, Tzor_ScrollButton::Vertical, 520, 100, 10, 10, 100, 305, "scr005");
    visible = true;
}

TDask_IntegrationRankOrg::~TDask_IntegrationRankOrg() { forget<TDask_IntegrationRankOrg>(this); }

void TDask_IntegrationRankOrg::ShowRanking(std::string_view text) {
    // Cleared first because an open window may be filled again, and a shorter message would
    // otherwise leave old rows behind. Each record is an organisation id and a score of four bytes
    // each; an incomplete one at the end is ignored.
    records = {};
    for (size_t r = 0; r < Records && 8 * r + 8 <= text.size(); ++r)
        records[r] = {bytes::GetI32(text, 8 * r), bytes::GetI32(text, 8 * r + 4)};
    ShowFightWindowModal(this);
}

void TDask_IntegrationRankOrg::Close() { CloseFormLater(this); }

void TDask_IntegrationRankOrg::Draw() {
    UiPainter& paint = Painter();
    const int32_t l = left, t = top;
    paint.DrawPic(background_, l, t, true);
    paint.DrawText(0, l + 260, t + 50, 0, Yellow, 0, 300, 20, "总坛巅峰榜"_gbk, true);
    paint.DrawText(0, l + 80, t + 95, 0, Yellow, 0, 300, 20, "名次"_gbk, true);
    paint.DrawText(0, l + 145, t + 95, 0, Yellow, 0, 300, 20, "组      织"_gbk, true);
    paint.DrawText(0, l + 300, t + 95, 0, Yellow, 0, 300, 20, "积分统计"_gbk, true);
    paint.DrawText(0, l + 80, t + 107, 0, Yellow, 0, 300, 20, "------", true);
    paint.DrawText(0, l + 145, t + 107, 0, Yellow, 0, 300, 20, "----------", true);
    paint.DrawText(0, l + 300, t + 107, 0, Yellow, 0, 300, 20, "------------", true);
    for (size_t r = 0; r < Records; ++r) {
        const Record& rec = records[r];
        // An empty record keeps its place and its rank number, so the rows after it do not move
        // up.
        if (rec.org == 0) continue;
        const int32_t y = t + 132 + 30 * static_cast<int32_t>(r);
        // In a window 422 high the tenth row ends at 132 + 270 + 20 = 422 and still fits; an
        // eleventh would not.
        if (y + 20 > t + height) break;  // the rows stand at fixed places; those below the window are not drawn
        bool found = false;
        // The range is checked before narrowing to 16 bits; otherwise an id of 65537 would become
        // 1 and show another organisation's name.
        std::string name = rec.org > 0 && rec.org <= 0xFFFF ? OrgNameOf(static_cast<uint16_t>(rec.org), found) : std::string();
        paint.DrawText(0, l + 80, y, 0, White, 0, 300, 20, std::to_string(r + 1), true);
        paint.DrawText(0, l + 145, y, 0, White, 0, 300, 20, found ? name : "无"_gbk, true);
        paint.DrawText(0, l + 300, y, 0, White, 0, 300, 20, found ? std::to_string(rec.score) : "无"_gbk, true);
    }
}

void OpenOrgFightSchedule(std::string_view text) {
    // A message that arrives while the schedule is open is dropped, and so is one that comes
    // before there is a menu handler.
    if (find<TDask_ViewOrgFightDay>() || !find<Tzor_MenuHandler>()) return;
    FormInstance<TDask_ViewOrgFightDay>().ShowSchedule(text);
}

void OpenOrgFightBooking(std::string_view text) {
    // Dropping a second message while the window is open keeps the player's unfinished choice and
    // the dates it refers to unchanged.
    if (find<TDask_SetOrgFightDay>() || !find<Tzor_MenuHandler>()) return;
    FormInstance<TDask_SetOrgFightDay>().ShowBookings(text);
}

// A ranking that arrives while one is open fills the open window again rather than orphaning it.
void OpenOrgRanking(std::string_view text) {
    if (find<Tzor_MenuHandler>()) FormInstance<TDask_IntegrationRankOrg>().ShowRanking(text);
}
