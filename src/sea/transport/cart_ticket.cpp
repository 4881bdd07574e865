/*
 * Sells carriage and ferry tickets: three pop-up lists gather a line, a destination and a ticket
 * kind, and the result leaves as one five-byte transport request. OpenAtStation has to run first,
 * since it fills the line list and sets the station that later steps read. A pick in the line list
 * runs SelectRoute, which rebuilds destinations and kinds and clears the price; a pick in either
 * other list runs UpdatePrice. The lists hand back a row index, so rows, line numbers and
 * destinations must keep the same order. BuyClick checks the choices, sends what BuildRequest
 * makes and closes the window.
 */
#include "sea/transport/cart_ticket.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/transport/cart_lines.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

constexpr uint16_t TicketHover = 0x07E0, TicketRow = 0x001F;
constexpr int32_t TicketPopWidth = 129, TicketPopHeight = 151;

// Row r of a carriage pop-up list: 16 pixels high from y 10 + 20r, hit from hitLeft to 132.
bool CartRowHolds(const Tzor_GrBasic& pop, int32_t hitLeft, int32_t r, int32_t x, int32_t y) {
    // Rows are 20 apart but 16 high, so the 4 pixels between two rows belong to neither. Row 2
    // covers y 50 to 65 of the pop-up.
    const int32_t rowTop = pop.top + 10 + 20 * r;
    return x >= pop.left + hitLeft && x <= pop.left + 132 && y >= rowTop && y < rowTop + 16;
}

// Green on a blue bar under the pointer, else blue.
void DrawCartRow(const Tzor_GrBasic& pop, int32_t textX, int32_t r, const std::string& text, bool hover) {
    UiPainter& paint = Painter();
    const int32_t y = pop.top + 10 + 20 * r;
    if (hover) paint.FillRect(UiRect{pop.left + textX, y, pop.left + 132, y + 16}, TicketRow);
    paint.DrawText(0, pop.left + textX, y, 0, hover ? TicketHover : TicketRow, 0, 128, 15, text, true);
}

// Kind 0 is the single ticket and every other value the group one, the same split UpdatePrice and
// BuildRequest make.
const std::string& TicketKindName(int32_t kind) {
    static const std::string single = "个人票"_gbk, group = "七人团体票"_gbk;
    return kind == 0 ? single : group;
}

}  // namespace

Tzor_Button* MakeCartButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                            std::function<void()> onClick) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(picture);
    b->OnClick = std::move(onClick);
    b->visible = b->enabled = true;
    return b;
}

// The menu handler's pointers to the pop-up are cleared and the form is unregistered before the
// delete; in another order the handler would be left holding a freed form.
void ReleaseCartPop(Tzor_GrBasic* pop) {
    if (!pop) return;
    if (auto* m = find<Tzor_MenuHandler>()) {
        if (m->activePopup == pop) m->activePopup = nullptr;
        if (m->activePopList == pop) m->activePopList = nullptr;
        m->RemoveForm(pop);
    }
    delete pop;
}

int32_t CartTicketUnitPrice(int32_t item) {
    const auto* table = find<Tzor_ItemTable>();
    // The range is tested before the cast to 16 bits, since 65537 would otherwise wrap to item 1.
    // Record index 0 counts as not found.
    if (!table || item <= 0 || item > 0xFFFF || table->GetItemRecordIndex(static_cast<uint16_t>(item)) == 0) return 0;
    const std::string& record = table->GetItemRecord(static_cast<uint16_t>(item));
    // The price is a four-byte field, so a record too short to hold all of it gives 0 instead of a
    // read past its end.
    if (record.size() < itemrec::Price + 4) return 0;
    return bytes::GetI32(record, itemrec::Price);
}

// ---- the pop-up lists ----

TDask_CartFixedPop::TDask_CartFixedPop(int32_t aLeft, int32_t aTop, int32_t aTextX, int32_t aHitLeft)
    : textX_(aTextX), hitLeft_(aHitLeft) {
    SetBounds(aLeft, aTop, TicketPopWidth, TicketPopHeight);
    background_ = Painter().FindPic("Ctg002");
    visible = false;
}

int32_t TDask_CartFixedPop::RowAt(int32_t x, int32_t y) const {
    // Only rows that hold an entry are tested, so a click in the blank part below the last one
    // gives -1.
    for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r)
        if (CartRowHolds(*this, hitLeft_, r, x, y)) return r;
    return -1;
}

void TDask_CartFixedPop::Draw() {
    Painter().DrawPic(background_, left, top, true);
    const auto* m = find<Tzor_MenuHandler>();
    // Without a menu handler there is no pointer position, and -1 matches no row, so nothing is
    // highlighted.
    const int32_t hover = m ? RowAt(m->pointerX, m->pointerY) : -1;
    for (int32_t r = 0; r < static_cast<int32_t>(rows.size()); ++r)
        DrawCartRow(*this, textX_, r, rows[static_cast<size_t>(r)], r == hover);
}

void TDask_CartFixedPop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_PopForm::MouseDown(shift, x, y);
    const int32_t row = RowAt(x, y);
    if (row < 0) return;
    // The choice is stored before OnChoose runs, because the owner's callback reads selected to
    // learn what was picked.
    selected = row;
    if (OnChoose) OnChoose();
}

// Keeps a reference to the caller's list, not a copy: later changes show at once, and the list
// must outlive the pop-up. The bounds are set before the scroll controls are built because these
// are placed from width and height.
TDask_CartScrollPop::TDask_CartScrollPop(int32_t aLeft, int32_t aTop, int32_t aTextX, int32_t aHitLeft,
                                         const std::vector<std::string>& aEntries)
    : entries_(aEntries), textX_(aTextX), hitLeft_(aHitLeft) {
    SetBounds(aLeft, aTop, TicketPopWidth, TicketPopHeight);
    background_ = Painter().FindPic("Ctg002");
    BuildScrollControls();
    visible = false;
}

void TDask_CartScrollPop::BuildScrollControls() {
    // The base builds the buttons and thumb first; the lines below only move them and give them
    // pictures. At 129 x 151 the up button lands at (113, 2) and the down button at (113, 134).
    TDask_PopForm::BuildScrollControls();
    UiPainter& paint = Painter();
    trackPicture = paint.FindPic("cwugon21");
    upButton->SetBounds(width - 16, 2, 15, 15);
    upButton->picture = paint.FindPic("cwugon22");
    downButton->SetBounds(width - 16, height - 17, 15, 15);
    downButton->picture = paint.FindPic("cwugon23");
    thumb->SetBounds(width - 15, 20, 13, 13);
    thumb->picture = paint.FindPic("cwugon24");
    selected = -1;
}

int32_t TDask_CartScrollPop::IndexAt(int32_t x, int32_t y) const {
    for (int32_t r = 0; r < rowsShown; ++r) {
        if (!CartRowHolds(*this, hitLeft_, r, x, y)) continue;
        // Screen row plus scroll position gives the list index: with topIndex 3, row 2 is entry 5.
        // A shown row past the end of the list gives -1.
        const int32_t index = topIndex + r;
        return index >= 0 && index < static_cast<int32_t>(entries_.size()) ? index : -1;
    }
    return -1;
}

void TDask_CartScrollPop::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    // The track is drawn in two pieces that meet: at height 151 the first is 102 pixels high from
    // y 20 to 122, and the second puts picture rows 190 to 200 at y 122 to close it off.
    paint.DrawPicRect(trackPicture, left + width - 16, top + 20, UiRect{0, 0, 15, height - 49}, true);
    paint.DrawPicRect(trackPicture, left + width - 16, top + height - 29, UiRect{0, 190, 15, 200}, true);
    const auto* m = find<Tzor_MenuHandler>();
    const int32_t hover = m ? IndexAt(m->pointerX, m->pointerY) : -1;
    for (int32_t r = 0; r < rowsShown; ++r) {
        const int32_t index = topIndex + r;
        if (index < 0 || index >= static_cast<int32_t>(entries_.size())) break;
        DrawCartRow(*this, textX_, r, entries_[static_cast<size_t>(index)], index == hover);
    }
}

void TDask_CartScrollPop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    TDask_PopForm::MouseDown(shift, x, y);
    const int32_t index = IndexAt(x, y);
    if (index < 0) return;
    selected = index;
    if (OnChoose) OnChoose();
}

// ---- the ticket window ----

TDask_CartTicket::TDask_CartTicket() {
    SetBounds(35, 80, 738, 351);
    UiPainter& paint = Painter();
    background_ = paint.FindPic("ctg001");
    backgroundSimplified_ = paint.FindPic("ctg001s");
    buyButton = MakeCartButton(this, 211, 285, 97, 30, "Ctg004", [this] { BuyClick(); });
    cancelButton = MakeCartButton(this, 425, 285, 97, 30, "Ctg005", [this] { CancelClick(); });
    MakeCartButton(this, 203, 148, 25, 25, "Ctg003", [this] { linePop->Popup(0, 0); });
    MakeCartButton(this, 421, 148, 25, 25, "Ctg003", [this] { destinationPop->Popup(0, 0); });
    MakeCartButton(this, 634, 148, 25, 25, "Ctg003", [this] { kindPop->Popup(0, 0); });
    linePop = new TDask_CartTicketPop1();
    // The pop-up refers to this window's own destinations vector, so SelectRoute can refill it in
    // place. The destructor body frees the pop-up before that member is destroyed.
    destinationPop = new TDask_CartTicketPop2(destinations);
    kindPop = new TDask_CartTicketPop3();
    linePop->OnChoose = [this] { SelectRoute(station); };
    destinationPop->OnChoose = [this] { UpdatePrice(); };
    kindPop->OnChoose = [this] { UpdatePrice(); };
    if (auto* m = find<Tzor_MenuHandler>())
        for (Tzor_GrBasic* pop : std::initializer_list<Tzor_GrBasic*>{linePop, destinationPop, kindPop}) m->AddForm(pop);
    visible = true;
}

TDask_CartTicket::~TDask_CartTicket() {
    forget<TDask_CartTicket>(this);
    // These do nothing when CloseWindow has already freed the pop-ups, since FreeCartPop leaves
    // the pointers null.
    FreeCartPop(linePop);
    FreeCartPop(destinationPop);
    FreeCartPop(kindPop);
}

// Fills lineNumbers_ and the line rows in step, row i naming line lineNumbers_[i]. At most
// stations all four carriage lines are listed, and SelectRoute turns down one that does not stop
// there.
void TDask_CartTicket::OpenAtStation(uint8_t aStation) {
    lineNumbers_.clear();
    if (aStation == 2 || aStation == 5) lineNumbers_ = {1, 2};
    else if (aStation == 14) lineNumbers_ = {5, 6};
    else if (aStation == 15) lineNumbers_ = {6};
    else if (aStation == 16) lineNumbers_ = {5};
    else lineNumbers_ = {1, 2, 3, 4};
    linePop->rows.clear();
    for (int32_t line : lineNumbers_) linePop->rows.push_back(LineTable::Name(line));
    stationName = StationNameTable::Name(aStation);
    // Centres the name in 167 pixels at 8 pixels a byte: a four-byte name gives (167 - 32) / 2 =
    // 67.
    nameOffset = (167 - 8 * static_cast<int32_t>(stationName.size())) / 2;
    station = aStation;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

int32_t TDask_CartTicket::ChosenLineNumber() const {
    const int32_t i = linePop->selected;
    if (i < 0 || i >= static_cast<int32_t>(lineNumbers_.size())) return 0;
    return lineNumbers_[static_cast<size_t>(i)];
}

// Everything that depends on the line is rebuilt here, so the old destination and price are
// dropped first. The ticket kind survives if the new list still has it.
void TDask_CartTicket::SelectRoute(uint8_t aStation) {
    const int32_t i = linePop->selected;
    const int32_t line = ChosenLineNumber();
    if (line == 0) return;
    if (cartline::IsCarriageLine(line) && LineTable::Position(line, aStation) == 0) {
        notices::Notice("本站无售此路线的票"_gbk, 0);
        // The refused line would be shown as chosen and a purchase in that state names no boarding
        // place, so the choice goes back to none.
        linePop->selected = -1;
        return;
    }
    destinationPop->selected = -1;
    price = 0;
    const bool port = cartline::IsFerryPort(aStation);
    // Holds the station number at a port and the 0-based row elsewhere, not the line number.
    lineKey = static_cast<uint8_t>(port ? aStation : i);
    kindPop->rows = {TicketKindName(0)};
    if (!port) kindPop->rows.push_back(TicketKindName(1));
    // A port sells no group ticket, so a group choice kept from before would point past the single
    // row left.
    if (kindPop->selected >= static_cast<int32_t>(kindPop->rows.size())) kindPop->selected = -1;
    destinations.clear();
    if (port) {
        // The ferry runs out from Yangzhou and back: from the far port the only destination is home.
        if (aStation == 14) destinations = {LineTable::StopName(line, 2), LineTable::StopName(line, 3)};
        else destinations = {LineTable::StopName(line, 3)};
    } else {
        const int32_t p = LineTable::Position(line, aStation);
        // Only stops after this one are offered, so index 0 is the next stop. UpdatePrice and
        // BuildRequest both count on that.
        for (int32_t q = p + 1; q <= LineTable::StopCount(line); ++q) destinations.push_back(LineTable::StopName(line, q));
    }
    // The scroll list is told its new length once the vector is complete.
    destinationPop->SetItemCount(static_cast<int32_t>(destinations.size()));
}

void TDask_CartTicket::UpdatePrice() {
    const int32_t d = destinationPop->selected, kind = kindPop->selected;
    const int32_t line = ChosenLineNumber();
    if (d < 0 || kind < 0 || line == 0) return;
    const int64_t unit = CartTicketUnitPrice(LineTable::TicketItem(line));
    // Index d lies d + 1 stops away: unit price 30, the third destination and a group ticket give
    // 30 * 3 * 7 = 630. The product is worked out in 64 bits and clamped to the 32-bit range of
    // price.
    const int64_t total = unit * (d + 1) * (kind == 0 ? 1 : 7);
    price = static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

std::string TDask_CartTicket::BuildRequest() const {
    const int32_t line = ChosenLineNumber();
    const int32_t d = destinationPop->selected, kind = kindPop->selected;
    if (line == 0 || d < 0 || kind < 0) return {};
    int32_t from = 0, to = 0;
    if (station == 14) {
        from = 1;
        // These stop numbers mirror the destination lists of SelectRoute: from station 14 index 0
        // is stop 2, from the far ports it is stop 3. Change one and the other must follow.
        to = d + 2;
    } else if (station == 15 || station == 16) {
        from = 2;
        to = d + 3;
    } else {
        from = LineTable::Position(line, station);
        to = from + d + 1;
    }
    // A station that is not on the line has position 0, and no request is made for it.
    if (from == 0 || to > LineTable::StopCount(line)) return {};
    return {char(5), static_cast<char>(line), static_cast<char>(from), static_cast<char>(to), char(kind == 0 ? 1 : 7)};
}

// The checks run in the order the player fills the window, and the first that fails gives the one
// notice shown. With no role the purse counts as 0.
void TDask_CartTicket::BuyClick() {
    if (linePop->selected < 0) notices::Notice("请选择路线"_gbk, 0);
    else if (destinationPop->selected < 0) notices::Notice("请选择讫站"_gbk, 0);
    else if (kindPop->selected < 0) notices::Notice("请选择人数"_gbk, 0);
    else if (const auto* role = find<Tzor_Role>();
             price > 0 && static_cast<uint32_t>(price) > (role ? role->Money() : 0u))
        notices::Notice("钱不够"_gbk, 0);
    else if (const std::string request = BuildRequest(); !request.empty())
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendTransportCommand(request);
    CloseWindow();
}

// Runs its body once, guarded by closed_. The pop-ups go at once, but the window goes through
// CloseFormLater, since this can be called from a click handler that still uses the window.
void TDask_CartTicket::CloseWindow() {
    if (closed_) return;
    closed_ = true;
    FreeCartPop(linePop);
    FreeCartPop(destinationPop);
    FreeCartPop(kindPop);
    CloseFormLater(this);
}

void TDask_CartTicket::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(IsSimplifiedChinese(false) ? backgroundSimplified_ : background_, left, top, true);
    auto text = [&](int32_t x, int32_t y, int32_t wrap, uint16_t colour, const std::string& t) {
        paint.DrawText(0, left + x, top + y, 0, colour, 0, wrap, 20, t, true);
    };
    text(284 + nameOffset, 70, 144, 0xFFFF, stationName);
    // The pop-up pointers are null once CloseWindow has run, hence the tests before each use.
    if (linePop && linePop->selected >= 0 && linePop->selected < static_cast<int32_t>(linePop->rows.size()))
        text(76, 153, 128, 0x07FF, linePop->rows[static_cast<size_t>(linePop->selected)]);
    std::string destination;
    if (destinationPop && destinationPop->selected >= 0 &&
        destinationPop->selected < static_cast<int32_t>(destinations.size()))
        destination = destinations[static_cast<size_t>(destinationPop->selected)];
    text(300, 153, 128, 0xFFFF, destination);
    if (kindPop && kindPop->selected >= 0 && kindPop->selected < static_cast<int32_t>(kindPop->rows.size()))
        text(511, 153, 128, 0xFFE0, kindPop->rows[static_cast<size_t>(kindPop->selected)]);
    // Until a destination is chosen this shows the station and the arrow alone.
    text(294, 248, 300, 0xFFFF, stationName + " -> " + destination);
    if (price != 0) text(302, 216, 300, 0xFFFF, std::to_string(price));
}
