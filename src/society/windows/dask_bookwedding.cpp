/*
 * Shows a calendar of eight days with four wedding slots each and lets the player book one.
 * ShowCalendar decodes the server's block into cells, and SetCalendarStart derives the day labels
 * from its start time. A click selects a cell and asks a question, whose answer changes the local
 * cells and the pending slot. Only OkClick sends a booking, so closing by the cancel button drops
 * the pending choice. The chosen, pending and own coordinates are separate: last selected, waiting
 * to be sent, and already booked when the calendar opened.
 */
#include "society/windows/dask_bookwedding.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

WeddingRecord ParseWeddingRecord(std::string_view text) {
    std::string record(text.substr(0, WeddingRecord::Bytes));
    // Padding with zeros lets a cut-off record be read at fixed offsets; its missing fields come
    // out as 0 or as zero bytes.
    record.resize(WeddingRecord::Bytes, '\0');
    WeddingRecord out;
    out.time = bytes::GetI32(record, 0);
    // The name field has 16 bytes from offset 5, so a larger length byte is cut to 16 and cannot
    // reach into the prizes at 21.
    const size_t n = std::min<size_t>(bytes::At(record, 4), 16);
    out.booker = record.substr(5, n);
    for (size_t i = 0; i < 3; ++i) {
        // Each prize takes five bytes, two 16-bit numbers and one byte, so the three start at 21,
        // 26 and 31.
        const size_t at = 21 + 5 * i;
        out.prizes[i] = {bytes::GetU16(record, at), bytes::GetU16(record, at + 2), bytes::At(record, at + 4)};
    }
    return out;
}

namespace wedcal {

std::optional<std::pair<int32_t, int32_t>> CellOfCode(uint8_t code) {
    // Code 0 would give column -1: it names no cell.
    if (code == 0) return std::nullopt;
    // Codes count from 1 down each column, four to a column. Code 6 gives 6 / 4 = 1 and 6 % 4 - 1
    // = 1, so column 1, row 1.
    int32_t c = code / 4, r = code % 4 - 1;
    // A multiple of four is the last row of the column before: code 8 is column 1, row 3, not
    // column 2.
    if (code % 4 == 0) c = code / 4 - 1, r = 3;
    // Code 32 is the last valid one, at column 7, row 3; 33 would give column 8.
    if (c > 7) return std::nullopt;
    return std::make_pair(c, r);
}

namespace {
std::string WedLabel(int32_t v) { return v < 10 ? " " + std::to_string(v) : std::to_string(v); }
}  // namespace

Labels MakeLabels(int32_t t) {
    // The game clock never runs backwards; a negative start is read as the same point of its year.
    const int32_t inYear = ((t % 34560) + 34560) % 34560;
    // A day has 96 units, a month 30 days and a year 12 such months. A start of 34000 gives m = 11
    // and d = 2320 / 96 + 1 = 25, so the columns run from 25 to 30 of month 12 and then 1 and 2 of
    // month 1.
    const int32_t m = inYear / 2880, d = (inYear % 2880) / 96 + 1;
    Labels out;
    for (int32_t i = 0; i < Columns; ++i) {
        const int32_t n = d + i;
        if (n <= 30) {
            out.months[i] = WedLabel(m + 1);
            out.days[i] = WedLabel(n);
        } else {
            const int32_t month = m + 2;
            // December's calendar runs on into January, written without the leading blank.
            out.months[i] = month > 12 ? std::to_string(month - 12) : WedLabel(month);
            out.days[i] = WedLabel(n - 30);
        }
    }
    return out;
}

// Splits a name into two lines of at most 8 bytes without cutting a two-byte character in half;
// what does not fit on the second line is dropped. The rest starts at first.size() and not at 8
// because the first line may be shorter: one ASCII letter and four Chinese characters split into 7
// and 2 bytes.
std::pair<std::string, std::string> NameLines(std::string_view name) {
    if (name.size() <= 8) return {std::string(name), std::string()};
    std::string first = CutGbkWhole(name, 8);
    std::string_view rest = name.substr(first.size());
    return {std::move(first), rest.size() <= 8 ? std::string(rest) : CutGbkWhole(rest, 8)};
}

// A column spans 12 shichen and a row 3, so a slot begins at 12 * column + 3 * row. Booking ends 4
// before that and cancelling 2 before: for column 1, row 2 the slot begins at 18, the last booking
// is at 14 and the last cancellation at 16.
bool Bookable(int32_t column, int32_t row, int32_t shichen) { return shichen <= 12 * column + 3 * row - 4; }
bool Cancellable(int32_t column, int32_t row, int32_t shichen) { return shichen <= 12 * column + 3 * row - 2; }

}  // namespace wedcal

namespace {

// The map character's name is preferred and the role's is the fallback. The result is empty when
// neither is there, which FindOwnBooking has to catch.
std::string BwOwnName() {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->GetName();
    const auto* role = find<Tzor_Role>();
    return role ? role->GetName() : std::string();
}

void BwNotice(const std::string& text) { orgwin::Notice(text); }

// Cells are 64 by 40 pixels on a pitch of 72 by 42, which leaves gaps of 8 and 2 pixels between
// them. Drawing and hit testing share these two functions and must go on doing so.
constexpr int32_t BwCellX(int32_t c) { return 104 + 72 * c; }
constexpr int32_t BwCellY(int32_t r) { return 124 + 42 * r; }

}  // namespace

TDask_BookWedding::TDask_BookWedding() {
    SetBounds(30, 100, 739, 370);
    picture = orgwin::Pic("mag002", "mag002s");
    okButton = MakeHudButton(this, 285, 303, 56, 30, "Buy002", [this] { OkClick(); });
    cancelButton = MakeHudButton(this, 407, 303, 56, 30, "Buy003", [this] { Close(); });
}

TDask_BookWedding::~TDask_BookWedding() { forget<TDask_BookWedding>(this); }

void TDask_BookWedding::Open(uint8_t mode, std::string_view data) {
    if (find<TDask_BookWedding>()) return;
    FormInstance<TDask_BookWedding>().ShowCalendar(mode, data);
}

void TDask_BookWedding::ShowCalendar(uint8_t aMode, std::string_view data) {
    std::string head(data.substr(0, 4));
    // A block shorter than four bytes is padded with zeros instead of being read past its end.
    head.resize(4, '\0');
    SetCalendarStart(bytes::GetI32(head, 0));
    for (Cell& c : cells) c = Cell{};
    data.remove_prefix(std::min<size_t>(4, data.size()));
    const auto* items = find<Tzor_ItemTable>();
    // Each entry is one code byte followed by a record. A lone code at the end of the block is
    // ignored.
    while (!data.empty()) {
        const uint8_t code = bytes::At(data, 0);
        data.remove_prefix(1);
        if (data.empty()) break;
        const WeddingRecord record = ParseWeddingRecord(data);
        data.remove_prefix(std::min(WeddingRecord::Bytes, data.size()));
        const auto cell = wedcal::CellOfCode(code);
        // The record has already been consumed here, so an unknown code skips just its own entry
        // and the next one is still read at the right place.
        if (!cell) continue;
        Cell& target = CellRef(cell->first, cell->second);
        target.booker = record.booker;
        SetCellName(cell->first, cell->second, record.booker);
        // Without the item table the prize names stay empty, but the bookings are still shown.
        for (size_t i = 0; i < 3; ++i) target.prizeNames[i] = items ? items->NameOf(record.prizes[i].item) : std::string();
        target.prizeText = target.prizeNames[0] + "_" + target.prizeNames[1] + "_" + target.prizeNames[2];
    }
    const bool own = FindOwnBooking();
    if (own) ownBookingFlag = 1;
    if (auto* panel = find<Tzor_CommandForm>()) panel->ownBookingFlag = own ? 1 : 0;
    mode = aMode;
    if (own) {
        // A filled ownColumn later keeps OkClick from sending a second booking.
        ownColumn = pendingColumn = chosenColumn;
        ownRow = pendingRow = chosenRow;
    }
    orgwin::ShowModal(this);
}

void TDask_BookWedding::SetCalendarStart(int32_t t) {
    startTime = t;
    const wedcal::Labels labels = wedcal::MakeLabels(t);
    monthLabels = labels.months;
    dayLabels = labels.days;
}

void TDask_BookWedding::SetCellName(int32_t column, int32_t row, std::string_view name) {
    // Coordinates outside the grid are ignored.
    if (column < 0 || column >= wedcal::Columns || row < 0 || row >= wedcal::Rows) return;
    auto [first, second] = wedcal::NameLines(name);
    Cell& cell = CellRef(column, row);
    cell.firstLine = std::move(first);
    cell.secondLine = std::move(second);
}

bool TDask_BookWedding::FindOwnBooking() {
    const std::string own = BwOwnName();
    // Free cells have an empty booker, so an empty own name would match the first free cell and
    // pass for a booking.
    if (own.empty()) return false;
    for (int32_t c = 0; c < wedcal::Columns; ++c)
        for (int32_t r = 0; r < wedcal::Rows; ++r)
            if (CellRef(c, r).booker == own) {
                // On success the selection moves to the cell found, which ShowCalendar then reads
                // from chosenColumn and chosenRow. Without a match the selection stays as it was.
                chosenColumn = static_cast<uint8_t>(c);
                chosenRow = static_cast<uint8_t>(r);
                return true;
            }
    return false;
}

std::optional<std::pair<int32_t, int32_t>> TDask_BookWedding::CellAt(int32_t x, int32_t y) const {
    for (int32_t c = 0; c < wedcal::Columns; ++c)
        for (int32_t r = 0; r < wedcal::Rows; ++r)
            if (UiRect{left + BwCellX(c), top + BwCellY(r), left + BwCellX(c) + 64, top + BwCellY(r) + 40}.Holds(x, y))
                return std::make_pair(c, r);
    return std::nullopt;
}

// Puts a yes or no question through the shared dialog and passes the reply to the given member
// function of the calendar open at that time. Without the dialog nothing is asked and nothing
// changes.
void TDask_BookWedding::Ask(const std::string& prompt, void (TDask_BookWedding::*answer)(bool)) {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    // The calendar may be gone by the time the question is answered (a scene change frees it).
    ask->AskWithId(0, prompt, [answer](bool ok, int32_t) {
        if (auto* w = find<TDask_BookWedding>()) (w->*answer)(ok);
    });
}

void TDask_BookWedding::MouseDown(uint8_t, int32_t x, int32_t y) {
    // In mode 2 the calendar is for viewing, and clicks on cells do nothing.
    if (mode == 2) return;
    const auto hit = CellAt(x, y);
    if (!hit) return;
    const auto [c, r] = *hit;
    // The selection is stored before the question because ConfirmBooking and ConfirmCancel take no
    // cell and act on the chosen one.
    chosenColumn = static_cast<uint8_t>(c);
    chosenRow = static_cast<uint8_t>(r);
    const Cell& cell = CellRef(c, r);
    const int32_t shichen = CurrentNpcClock().shichen;
    if (cell.booker.empty()) {
        if (!wedcal::Bookable(c, r, shichen)) return BwNotice("预约时间已过"_gbk);
        // This also finds a booking made in this window but not yet sent, since ConfirmBooking
        // writes the name into the cell. When it finds none, the clicked cell stays chosen for the
        // question below.
        if (FindOwnBooking()) return BwNotice("这八天内不能重复预约"_gbk);
        return Ask("预约金2000两，确定要预约吗？"_gbk, &TDask_BookWedding::ConfirmBooking);
    }
    // A booking that was already there when the calendar opened has set ownBookingFlag and cannot
    // be taken back here; one just made in this window can.
    if (ownBookingFlag != 0 || cell.booker != BwOwnName()) return;
    if (wedcal::Cancellable(c, r, shichen)) Ask("确定要取消预约吗？"_gbk, &TDask_BookWedding::ConfirmCancel);
}

void TDask_BookWedding::TakeFocusBack() { orgwin::ShowModal(this); }

void TDask_BookWedding::ConfirmBooking(bool ok) {
    // The coordinates are checked again because they may hold NoCell, which must not be used as an
    // index.
    if (ok && chosenColumn < wedcal::Columns && chosenRow < wedcal::Rows) {
        const std::string name = CutGbkWhole(orgwin::Trim(BwOwnName()), 16);
        CellRef(chosenColumn, chosenRow).booker = name;
        SetCellName(chosenColumn, chosenRow, name);
        // Marks the slot for OkClick; up to then the booking exists in this window alone.
        pendingColumn = chosenColumn;
        pendingRow = chosenRow;
    }
    TakeFocusBack();
}

void TDask_BookWedding::ConfirmCancel(bool ok) {
    if (ok && chosenColumn < wedcal::Columns && chosenRow < wedcal::Rows) {
        Cell& cell = CellRef(chosenColumn, chosenRow);
        cell.booker.clear();
        cell.firstLine.clear();
        cell.secondLine.clear();
        // Clearing the pending slot as well leaves OkClick without a booking to send.
        chosenColumn = chosenRow = pendingColumn = pendingRow = wedcal::NoCell;
    }
    TakeFocusBack();
}

void TDask_BookWedding::OkClick() {
    // Sends only in mode 1, with a valid pending slot and no earlier own booking. In all other
    // cases OK simply closes the window.
    if (mode == 1 && ownColumn == wedcal::NoCell && pendingColumn < wedcal::Columns && pendingRow < wedcal::Rows &&
        ownBookingFlag == 0) {
        // The message is the byte 2 followed by the slot's time as a 32-bit number.
        std::string payload(1, char(2));
        bytes::PutI32(payload, SlotTime(pendingColumn, pendingRow));
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendWeddingCommand(payload);
    }
    Close();
}

void TDask_BookWedding::Close() { CloseFormLater(this); }

void TDask_BookWedding::DrawCell(int32_t c, int32_t r, bool lit) {
    UiPainter& paint = Painter();
    const Cell& cell = CellRef(c, r);
    const int32_t x = left + BwCellX(c), y = top + BwCellY(r);
    // The cell under the pointer gets background 31 and the full booker name on one line;
    // otherwise the name appears in its two prepared lines, 20 pixels apart.
    const uint16_t back = lit ? 31 : 0;
    if (cell.booker.empty()) {
        paint.DrawText(0, x, y, 0, 0xFFFF, back, 64, 20, "   空   "_gbk, true);
    } else if (lit) {
        paint.DrawText(0, x, y, 0, 0xFFE0, back, 64, 20, cell.booker, true);
    } else {
        paint.DrawText(0, x, y, 0, 0xFFE0, 0, 64, 20, cell.firstLine, true);
        paint.DrawText(0, x, y + 20, 0, 0xFFE0, 0, 64, 20, cell.secondLine, true);
    }
}

void TDask_BookWedding::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    for (int32_t i = 0; i < wedcal::Columns; ++i)
        paint.DrawText(0, left + 102 + 72 * i, top + 99, 0, 0xFFE0, 0, 64, 20,
                       monthLabels[i] + "月"_gbk + dayLabels[i] + "日"_gbk, true);
    for (int32_t c = 0; c < wedcal::Columns; ++c)
        for (int32_t r = 0; r < wedcal::Rows; ++r) DrawCell(c, r, false);
}

void TDask_BookWedding::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The plain calendar is painted first, and the highlighted cell and the hints then go over it.
    Draw();
    UiPainter& paint = Painter();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    for (int32_t c = 0; c < wedcal::Columns; ++c)
        for (int32_t r = 0; r < wedcal::Rows; ++r) {
            const int32_t x = left + BwCellX(c), y = top + BwCellY(r);
            const bool inside = UiRect{x, y, x + 64, y + 40}.Holds(px, py);
            DrawCell(c, r, inside);
            const Cell& cell = CellRef(c, r);
            if (!inside || orgwin::Trim(cell.prizeText).empty()) continue;
            // The hint's width is estimated at 8 pixels per byte. With the form at x 30, the
            // pointer at 500 and 30 bytes of text, 240 + 500 + 30 = 770 exceeds 750, so the hint
            // moves 64 pixels left to 436.
            const int32_t hintX = 8 * static_cast<int32_t>(cell.prizeText.size()) + px + left > 750 ? px - 64 : px;
            paint.DrawText(0, hintX, py - 16, 0, 0xFFFF, 0xA800, 600, 20, "抽奖礼品："_gbk + cell.prizeText, true);
        }
    // Each row covers three of the day's twelve double hours, matching the 3 * row in Bookable.
    // The texts are converted from UTF-8 to GBK when drawn.
    static const char* const RowHints[4] = {"子、丑、寅", "卯、辰、巳", "午、未、申", "酉、戌、亥"};
    for (int32_t r = 0; r < wedcal::Rows; ++r)
        if (UiRect{left + 64, top + 121 + 42 * r, left + 98, top + 163 + 42 * r}.Holds(px, py))
            paint.DrawText(0, px, py - 16, 0, 0xFFE0, 0xA800, 80, 20, platform::Utf8ToGbk(RowHints[r]), true);
    if (UiRect{left + 102, top + 89, left + 674, top + 118}.Holds(px, py))
        paint.DrawText(0, px, py - 36, 0, 0xFFE0, 0xA800, 120, 20, "游戏时间1日等于真实时间2小时"_gbk, true);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
