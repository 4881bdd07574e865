/*
 * Runs the bottom panel of the ship building scene: chat line, stock columns, two strips of ship
 * places, worker job bars and the tips at the pointer. Ship, stock and drag state live in
 * TDask_BuildShip, which is looked up anew through Model() on each use and may be absent; the
 * panel changes its scroll and selection fields and asks it to load the matching pictures. Chat
 * goes through the control form's editor, so sending and history stay in one place. Update draws
 * the panel first, then its children, then the tips, so the tips end up on top. Draw also advances
 * the job bars.
 */
#include "sea/windows/build_stock.h"

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/build_ship.h"
#include "sea/sea_effects.h"
#include "sea/shipyard_shared.h"
#include "sea/windows/ship_channel.h"
#include "hud/zor_controlform.h"
#include "hud/zor_selecttalkerform.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

// The four codes are consecutive, which lets the chat line test them as one range.
enum : uint16_t { StockKeyLeft = 37, StockKeyUp = 38, StockKeyRight = 39, StockKeyDown = 40 };
constexpr uint16_t StockWhite = 0xFFFF, StockYellow = 0xFFE0, StockGreen = 0x07E0;

// Job bar frames of worker places 1..4 on the screen.
constexpr std::array<TDask_TimeBar::Rect, 4> StockJobBarAreas{{{732, 136, 794, 148},
                                                               {732, 241, 794, 253},
                                                               {732, 346, 794, 358},
                                                               {732, 446, 794, 458}}};

// The chat line of the panel: in the building scene the arrow keys page the stock, not the caret.
class TDask_BuildStockLine : public Tzor_Editor {
public:
    TDask_BuildStockLine(TDask_BuildStock* panel) : Tzor_Editor(panel), panel_(panel) {}
    void KeyDown(uint16_t& key, uint8_t shift) override {
        // The editor is not given the arrow keys at all; up and down step through the parts and
        // left and right scroll the columns.
        if (key >= StockKeyLeft && key <= StockKeyDown) return panel_->KeyDown(key, shift);
        Tzor_Editor::KeyDown(key, shift);
    }

private:
    TDask_BuildStock* panel_;
};

Tzor_Button* StockButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(pic);
    b->visible = b->enabled = true;
    return b;
}

// Accepts null, so callers need not check that a control exists.
void StockShow(Tzor_GrBasic* control, bool shown) {
    if (control) control->SetVisible(shown);
}

// Takes screen coordinates; the panel's left and top are not added here, unlike in the picture
// calls that use left and top.
void StockText(int32_t x, int32_t y, uint16_t colour, const std::string& text) {
    Painter().DrawText(0, x, y, 0, colour, 0, 600, 20, text, true);
}

// Right and bottom edges are outside, so areas that share an edge cannot both hold the pointer.
bool StockHolds(const TDask_BuildShip::HitArea& a, int32_t x, int32_t y) {
    return x >= a.left && x < a.right && y >= a.top && y < a.bottom;
}

void StockFrame(int32_t pic, const TDask_BuildShip::HitArea& a) { Painter().DrawPic(pic, a.left, a.top, true); }

// to_string already writes the minus sign, so only positive values get a sign here: 5 gives "+5",
// 0 stays "0".
std::string StockSigned(int32_t v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

// The range or defence line of a part id; empty for a part that has neither.
std::string StockRangeLine(uint16_t id) {
    if (id == 20) return "射程：长程"_gbk;
    if (id == 21 || id == 22) return "射程：中程"_gbk;
    if (id == 23 || id == 24) return "射程：短程"_gbk;
    // Ids 40 to 44 pick supply names 2 to 6. Id 45 protects against two kinds and is spelled out
    // below.
    if (id >= 40 && id <= 44) return "防御："_gbk + SupplyNames()[static_cast<size_t>(id - 37 - 1)];
    if (id == 45) return "防御："_gbk + "雷火弹"_gbk + "," + "火炎弹"_gbk;
    return {};
}

}  // namespace

// The strip is checked on each opening, because the buttons depend on the type of the ship in the
// model.
TDask_BuildStock& TDask_BuildStock::OpenPanel() {
    TDask_BuildStock& panel = FormInstance<TDask_BuildStock>();
    panel.FocusChat();
    panel.HideStrip2ForSmallShip();
    return panel;
}

TDask_BuildStock::TDask_BuildStock() {
    TheChannelStandIn() = this;
    SetBounds(Left, Top, Width, Height);
    UiPainter& paint = Painter();
    typeNamePlate = paint.FindPic("seaf33");
    discardMark = paint.FindPic("seaf31");
    hoverFrame = paint.FindPic("seaf22");
    selectFrame = paint.FindPic("seaf23");
    finishButton = StockButton(this, 3, 8, 55, 26, "seaf21");
    finishButton->OnClick = [this] { FinishClick(); };
    chatLine = new TDask_BuildStockLine(this);
    chatLine->SetBounds(246, 12, 336, 20);
    chatLine->SetMaxLength(ChatMaxLength);
    chatLine->SetFontColor(StockYellow);
    chatLine->visible = chatLine->enabled = true;
    chatLine->OnEnterKey = [this] { SendChat(); };
    chatLine->OnPageUp = [this] { HistoryPrevious(); };
    chatLine->OnPageDown = [this] { HistoryNext(); };
    chatLine->Layout();
    channelListButton = StockButton(this, 153, 12, 20, 20, "btn001");
    channelListButton->OnClick = [this] { OpenChannelPop(); };
    channelButton = new TDask_DlgButton(this, ShipPanelKind::Building);
    channelButton->SetBounds(173, 13, 76, 20);
    channelButton->visible = channelButton->enabled = true;
    channelButton->CopyFromPanel();
    columnsLeft = StockButton(this, 23, 74, 28, 28, "seaf29");
    columnsLeft->OnClick = [this] { ScrollColumnsLeft(); };
    columnsRight = StockButton(this, 658, 74, 28, 28, "seaf30");
    columnsRight->OnClick = [this] { ScrollColumnsRight(); };
    // Positions are relative to the panel, so the negative y values put the strip buttons above
    // its top edge.
    strip1Left = StockButton(this, 136, -88, 16, 16, "seaf27");
    strip1Left->OnClick = [this] { ScrollStrip1Left(); };
    strip1Right = StockButton(this, 552, -88, 16, 16, "seaf28");
    strip1Right->OnClick = [this] { ScrollStrip1Right(); };
    strip2Left = StockButton(this, 166, -32, 16, 16, "seaf27");
    strip2Left->OnClick = [this] { ScrollStrip2Left(); };
    strip2Right = StockButton(this, 509, -32, 16, 16, "seaf28");
    strip2Right->OnClick = [this] { ScrollStrip2Right(); };
    previousPart = StockButton(this, 62, 72, 10, 11, "seaf25");
    previousPart->OnClick = [this] { SelectPreviousPart(); };
    nextPart = StockButton(this, 62, 89, 10, 11, "seaf26");
    nextPart->OnClick = [this] { SelectNextPart(); };
    // The channel list is a form of its own, registered with the menu handler and not made a child
    // here, so the destructor has to unregister and delete it.
    channelPop = new TDask_ChannelPop(ShipPanelKind::Building);
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(channelPop);
    visible = enabled = true;
}

TDask_BuildStock::~TDask_BuildStock() {
    // Cleared only if it still points here, so that a panel registered since then keeps its place.
    if (TheChannelStandIn() == this) TheChannelStandIn() = nullptr;
    for (auto& bar : jobBars) bar.reset();
    if (auto* m = find<Tzor_MenuHandler>()) {
        // The handler must let go of the pop-up before it is deleted below.
        if (m->activePopup == channelPop) m->OpenPopup(nullptr);
        m->RemoveForm(channelPop);
    }
    delete channelPop;
    forget<TDask_BuildStock>(this);
}

// Takes effect once. The job bars are freed right away, while the form itself is handed to
// CloseFormLater.
void TDask_BuildStock::Close() {
    if (closed_) return;
    closed_ = true;
    for (auto& bar : jobBars) bar.reset();
    CloseFormLater(this);
}

TDask_BuildShip* TDask_BuildStock::Model() const { return find<TDask_BuildShip>(); }

// A missing model counts as dragging. The scroll and step methods return on true, and that is why
// they can dereference Model() afterwards without a test.
bool TDask_BuildStock::Dragging() const {
    const TDask_BuildShip* m = Model();
    return !m || m->dragState != 0;
}

// ---- chat ----

void TDask_BuildStock::FocusChat() {
    // The chat line is hidden while the item window is open, and a hidden line must not take the
    // focus.
    if (auto* m = find<Tzor_MenuHandler>(); m && chatLine->visible) m->SetFocus(chatLine);
}

// Lends the line to the control form's editor and sends it from there. Whether it was taken is
// read from that editor: if it still holds the same text, the line was kept.
void TDask_BuildStock::SendChat() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor) return;
    const std::string line = chatLine->Text();
    panel->editor->SetText(line);
    panel->SendChat();
    // A line the control panel kept (refused, too soon after the last) stays here to be sent again.
    if (panel->editor->Text() != line) chatLine->Clear();
}

// The history belongs to the control form; this steps it back there and copies the result into the
// chat line.
void TDask_BuildStock::HistoryPrevious() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor) return;
    panel->HistoryBack();
    chatLine->SetText(panel->editor->Text());
}

void TDask_BuildStock::HistoryNext() {
    auto* panel = find<Tzor_ControlForm>();
    if (!panel || !panel->editor) return;
    panel->HistoryForward();
    chatLine->SetText(panel->editor->Text());
}

void TDask_BuildStock::SetChannel(int32_t index) {
    channelButton->SetChannel(index);
    FocusChat();
}

void TDask_BuildStock::SelectChannel(int32_t index) {
    // Must come first: SetChannel puts the focus on the chat line, and for channel 1 the partner
    // input then takes it over.
    SetChannel(index);
    if (index == 1)
        if (auto* partner = find<Tzor_SelectTalkerForm>()) partner->FocusInput();
}

// Looks the player up by name among the known players. If none is found, only a notice appears and
// the talk target and channel stay as they are.
void TDask_BuildStock::SetTalkTargetByName(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!p) return notices::Notice(name + " 不在游戏中"_gbk);
    if (auto* panel = find<Tzor_ControlForm>()) panel->talkTarget = p->id;
    notices::ChatLine("交谈对象设为 "_gbk + p->name, 3, -1, 1);
    // SetChannel and not SelectChannel, since the partner is already known and the focus should
    // stay on the chat line.
    SetChannel(1);
}

void TDask_BuildStock::OpenChannelPop() {
    if (channelPop) channelPop->Popup(0, 0);
}

// ---- scrolling and stepping ----

void TDask_BuildStock::ScrollColumnsLeft() {
    if (Dragging()) return;
    TDask_BuildShip& m = *Model();
    // At page 1 the press moves nothing and only hides the button. Reaching page 1 does not hide
    // it; the next press does.
    if (m.firstVisiblePage < 2) {
        StockShow(columnsLeft, false);
    } else {
        StockShow(columnsRight, true);
        --m.firstVisiblePage;
        m.LoadColumnPictures(m.firstVisiblePage);
    }
    if (m.selectedColumn > 0) {
        // The selected column stays put while the pages move under it, so shownPlace has to follow
        // the page now there. With first page 3 and column 2 selected, a step left makes the first
        // page 2 and the column shows page 3.
        const int32_t page = m.firstVisiblePage + m.selectedColumn - 1;
        if (page >= 1 && page <= TDask_BuildShip::Pages) m.shownPlace = m.selectedPlace[static_cast<size_t>(page - 1)];
    }
}

void TDask_BuildStock::ScrollColumnsRight() {
    if (Dragging()) return;
    TDask_BuildShip& m = *Model();
    // The first visible page stops at 6, as a start of 5 may still move on by one.
    if (m.firstVisiblePage > 5) {
        StockShow(columnsRight, false);
    } else {
        StockShow(columnsLeft, true);
        ++m.firstVisiblePage;
        m.LoadColumnPictures(m.firstVisiblePage);
    }
    if (m.selectedColumn > 0) {
        const int32_t page = m.firstVisiblePage + m.selectedColumn - 1;
        if (page >= 1 && page <= TDask_BuildShip::Pages) m.shownPlace = m.selectedPlace[static_cast<size_t>(page - 1)];
    }
}

void TDask_BuildStock::SelectPreviousPart() {
    if (Dragging()) return;
    TDask_BuildShip& m = *Model();
    const int32_t page = m.firstVisiblePage + m.selectedColumn - 1;
    // selectedColumn is 0 while no column is chosen; the page computed above is not used as an
    // index until this has passed.
    if (m.selectedColumn < 1 || page < 1 || page > TDask_BuildShip::Pages) return;
    // A reference into the model: stepping it changes the page's remembered place, which the
    // picture load and the column tips then read.
    uint8_t& place = m.selectedPlace[static_cast<size_t>(page - 1)];
    if (place < 2) {
        StockShow(previousPart, false);
    } else {
        StockShow(nextPart, true);
        --place;
        m.LoadColumnPicture(m.selectedColumn);
    }
    m.shownPlace = place;
}

void TDask_BuildStock::SelectNextPart() {
    if (Dragging()) return;
    TDask_BuildShip& m = *Model();
    const int32_t page = m.firstVisiblePage + m.selectedColumn - 1;
    if (m.selectedColumn < 1 || page < 1 || page > TDask_BuildShip::Pages) return;
    uint8_t& place = m.selectedPlace[static_cast<size_t>(page - 1)];
    // The limit is tested first, so that Stock is not asked for a place beyond the page. An
    // unfilled next place ends the page early.
    if (place < TDask_BuildShip::PagePlaces && m.Stock(page, place + 1).filled) {
        StockShow(previousPart, true);
        ++place;
        m.LoadColumnPicture(m.selectedColumn);
    } else if (nextPart->visible) {
        StockShow(nextPart, false);
    }
    m.shownPlace = place;
}

// One step of a strip of ship places: back down to `first`, on while the place after the visible cells is
// present and the start stays below `last`. The button at the end hides itself instead of moving.
void TDask_BuildStock::StepStrip(int32_t strip, int32_t by) {
    if (Dragging()) return;
    TDask_BuildShip& m = *Model();
    const bool one = strip == 1;
    // A reference to the model's own start, so the step at the end is stored there directly.
    int32_t& start = one ? m.strip1Start : m.strip2Start;
    Tzor_Button* back = one ? strip1Left : strip2Left;
    Tzor_Button* on = one ? strip1Right : strip2Right;
    if (by < 0) {
        // Strip 1 can go back to start 13 and strip 2 to 28: from 14 a step gives 13, and the next
        // press hides the button.
        if (start < (one ? 14 : 29)) return StockShow(back, false);
        StockShow(on, true);
    } else {
        // The first place beyond the visible cells. It is checked against the number of ship
        // places before the model is asked for it.
        const int32_t after = start + (one ? TDask_BuildShip::Strip1Cells : TDask_BuildShip::Strip2Cells);
        if (start >= (one ? 23 : 39) || after > TDask_BuildShip::ShipPlaces || !m.Ship(after).present) return StockShow(on, false);
        StockShow(back, true);
    }
    start += by;
    if (one) m.LoadStrip1Pictures(start);
    else m.LoadStrip2Pictures(start);
}

void TDask_BuildStock::ScrollStrip1Left() { StepStrip(1, -1); }
void TDask_BuildStock::ScrollStrip1Right() { StepStrip(1, 1); }
void TDask_BuildStock::ScrollStrip2Left() { StepStrip(2, -1); }
void TDask_BuildStock::ScrollStrip2Right() { StepStrip(2, 1); }

void TDask_BuildStock::FinishClick() {
    if (auto* m = Model()) m->RequestFinish();
}

void TDask_BuildStock::HideStrip2ForSmallShip() {
    const TDask_BuildShip* m = Model();
    // Type 1 has no use of the second strip's buttons here; with no model nothing is changed.
    if (!m || m->shipType != 1) return;
    StockShow(strip2Left, false);
    StockShow(strip2Right, false);
}

void TDask_BuildStock::ShowPartButtons() {
    StockShow(previousPart, true);
    StockShow(nextPart, true);
}

void TDask_BuildStock::ShowControlsUnderItemWindow(bool shown) {
    StockShow(chatLine, shown);
    StockShow(channelButton, shown);
    StockShow(strip1Right, shown);
    StockShow(strip2Right, shown);
    // Has to follow the calls above, which would otherwise bring back the second strip's right
    // button on a type 1 ship.
    if (shown) HideStrip2ForSmallShip();
}

void TDask_BuildStock::KeyDown(uint16_t& key, uint8_t) {
    switch (key) {
    case StockKeyUp: return SelectPreviousPart();
    case StockKeyDown: return SelectNextPart();
    case StockKeyLeft: return ScrollColumnsLeft();
    case StockKeyRight: return ScrollColumnsRight();
    default: return;
    }
}

void TDask_BuildStock::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (auto* m = Model()) m->StartDrag(x, y);
}

// ---- job bars ----

void TDask_BuildStock::StartJobBar(int32_t place) {
    if (place < 1 || place > 4) return;
    const TDask_TimeBar::Rect& frame = StockJobBarAreas[static_cast<size_t>(place - 1)];
    auto bar = std::make_unique<TDask_TimeBar>();
    // The bar lies inside its frame, 6 pixels in and 3 down: for place 1 it runs from 738 to 786
    // and 139 to 145, 48 wide and 6 high. UpdateJobBars uses the same offsets and must change with
    // it.
    bar->Start(3, {frame.left + 6, frame.top + 3, frame.left + 54, frame.top + 9}, JobSeconds, 0, 0, frame);
    // Replaces a bar already running for this place.
    jobBars[static_cast<size_t>(place - 1)] = std::move(bar);
}

void TDask_BuildStock::FreeJobBar(int32_t place) {
    if (place >= 1 && place <= 4) jobBars[static_cast<size_t>(place - 1)].reset();
}

bool TDask_BuildStock::HasJobBar(int32_t place) const {
    return place >= 1 && place <= 4 && jobBars[static_cast<size_t>(place - 1)] != nullptr;
}

void TDask_BuildStock::UpdateJobBars() {
    UiPainter& paint = Painter();
    const int32_t back = paint.FindPic("tbr002"), fill = paint.FindPic("tbr001");
    for (int32_t place = 1; place <= 4; ++place) {
        auto& bar = jobBars[static_cast<size_t>(place - 1)];
        if (!bar) continue;
        // Advanced before drawing, so the fill shows the new state. Each call of Draw moves the
        // bars on through here.
        bar->Advance();
        paint.DrawPic(back, bar->FrameRect.left, bar->FrameRect.top, true);
        if (const int32_t w = bar->FillWidth(); w > 0)
            paint.DrawPicRect(fill, bar->FrameRect.left + 6, bar->FrameRect.top + 3, {0, 0, w, 6}, true);
        if (!bar->Done) continue;
        TDask_BuildShip* m = Model();
        // The model reports the finished job (the captain at once, the worker until the server answers).
        if (!m || m->JobTimeUp(place, FrameTick)) bar.reset();
    }
}

// ---- information ----

std::vector<std::string> TDask_BuildStock::PartLines(const TDask_BuildShip& model, const ShipPartRecord& part,
                                                     bool stockPart, int32_t shownPlace) {
    std::vector<std::string> lines{part.partName, "耐久度："_gbk + std::to_string(part.value)};
    const ShipItemRecord* item = model.ShipItem(part.partId);
    // A part without an item record shows just its name and durability.
    if (!item) return lines;
    // A zero value leaves an empty line instead of none, so the power stays in the fourth row.
    // Load 0 and power -3 give name, durability, a blank and the power; blanks at the end are cut
    // off below.
    lines.push_back(item->load != 0 ? "置入量："_gbk + std::to_string(item->load) : std::string());
    lines.push_back(item->power != 0 ? "影响动力："_gbk + StockSigned(item->power) : std::string());
    const std::string range = StockRangeLine(part.partId);
    if (!range.empty()) lines.push_back(range);
    if (stockPart) lines.push_back(std::to_string(shownPlace));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<std::string> TDask_BuildStock::PlaceLines(const TDask_BuildShip& model, int32_t place) {
    // Tested before the range check because the cabin has a fixed text and no part record is read
    // for it.
    if (place == TDask_BuildShip::CabinPlace) return {"舰长室"_gbk};
    if (place < 1 || place > TDask_BuildShip::ShipPlaces) return {};
    const ShipPartRecord& r = model.ship[static_cast<size_t>(place - 1)];
    // An empty result tells Update to draw neither frame nor tip.
    if (!r.filled) return {};
    return PartLines(model, r, false, 0);
}

// ---- drawing ----

void TDask_BuildStock::Draw() {
    const TDask_BuildShip* m = Model();
    if (!m) return;
    UiPainter& paint = Painter();
    if (chatLine->visible) {
        paint.DrawPic(typeNamePlate, left + 152, top + 10, true);
        const std::string& type = ShipKindName(m->shipType);
        if (!type.empty())
            StockText(142 + (112 - 8 * static_cast<int32_t>(type.size())) / 2, 342, StockWhite, type);
    }
    // Centred in 138 pixels from x 75 at 8 pixels a byte: an eight-byte name starts at 75 + (138 -
    // 64) / 2 = 112.
    StockText(75 + (138 - 8 * static_cast<int32_t>(m->shipName.size())) / 2, 19, StockWhite, m->shipName);
    UpdateJobBars();
    for (int32_t w = 1; w <= TDask_BuildShip::WorkerPlaces; ++w) {
        const ShipPartRecord& r = m->workers[static_cast<size_t>(w - 1)];
        // The rows are 105 apart: place 1 is written at y 148, right at the bottom edge of its job
        // bar frame, and place 2 at 253.
        if (r.filled) StockText(730, 105 * w + 43, StockYellow, r.playerName);
    }
}

void TDask_BuildStock::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    TDask_BuildShip* m = Model();
    // With a model the base Update is not called; the two calls further down do the pointer and
    // child work, so that the selection frame comes before the children and the tips after them.
    if (!m) return Tzor_Form::Update(manager);
    UiPainter& paint = Painter();
    const int32_t px = manager.pointerX, py = manager.pointerY;
    // The discard corner in screen coordinates. The label appears whenever the pointer is there,
    // the mark only during a drag.
    if (px >= 716 && px < 748 && py >= 540 && py < 584) {
        if (m->dragState != 0) paint.DrawPic(discardMark, left + 716, top + 60, true);
        StockText(748, 564, StockWhite, "丢弃"_gbk);
    }
    if (m->selectedColumn >= 1 && m->selectedColumn <= TDask_BuildShip::Columns)
        StockFrame(selectFrame, m->columnAreas[static_cast<size_t>(m->selectedColumn - 1)]);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);

    auto info = [&](const std::vector<std::string>& lines) {
        // The first line is the green heading, 40 pixels above the pointer, with 20 pixels to each
        // further line. Blank lines are skipped but keep their row.
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty()) StockText(px + 15, py - 40 + 20 * static_cast<int32_t>(i), i == 0 ? StockGreen : StockWhite, lines[i]);
    };
    // No part tips while the item window is open or something is being dragged.
    if (!m->itemWindowOpen && m->dragState == 0) {
        for (int32_t w = 1; w <= TDask_BuildShip::WorkerPlaces; ++w) {
            const auto& area = m->workerAreas[static_cast<size_t>(w - 1)];
            if (!StockHolds(area, px, py)) continue;
            const ShipPartRecord& r = m->workers[static_cast<size_t>(w - 1)];
            // Shifted left by 8 pixels a byte, so the name ends at the pointer instead of starting
            // there.
            if (r.filled) StockText(px - 8 * static_cast<int32_t>(r.partName.size()), py - 20, StockWhite, r.partName);
            else StockFrame(hoverFrame, area);
        }
        for (int32_t c = 1; c <= TDask_BuildShip::Columns; ++c) {
            const auto& area = m->columnAreas[static_cast<size_t>(c - 1)];
            const int32_t page = m->firstVisiblePage + c - 1;
            if (!StockHolds(area, px, py) || page < 1 || page > TDask_BuildShip::Pages) continue;
            const int32_t place = m->selectedPlace[static_cast<size_t>(page - 1)];
            // The place is checked before Stock is called, as a page with nothing selected has no
            // valid place to look up.
            if (place < 1 || place > TDask_BuildShip::PagePlaces || !m->Stock(page, place).filled) continue;
            StockFrame(hoverFrame, area);
            // The place number is added only for the selected column, because shownPlace follows
            // that column alone.
            info(PartLines(*m, m->Stock(page, place), c == m->selectedColumn, m->shownPlace));
        }
        for (int32_t a = 1; a <= TDask_BuildShip::ShipAreas; ++a) {
            const auto& area = m->shipAreas[static_cast<size_t>(a - 1)];
            if (!StockHolds(area, px, py)) continue;
            // Areas are cells on the screen, and the model maps each to the ship place now shown
            // in it, which changes as the strips scroll.
            const int32_t place = m->PlaceOfArea(a);
            const std::vector<std::string> lines = PlaceLines(*m, place);
            if (lines.empty()) continue;
            StockFrame(hoverFrame, area);
            info(lines);
        }
    }
    struct Hint {
        int32_t l, t, r, b;
        // A reference is enough because the braces that fill the array extend the life of
        // temporary strings to that of the array. Giving this struct a constructor would end that.
        const std::string& text;
    };
    // Rectangles relative to the panel. The first two match the part buttons; the other two reach
    // 6 pixels below the column buttons.
    const Hint hints[] = {{62, 72, 72, 83, "快键 按「↑」"_gbk},
                          {62, 89, 72, 100, "快键 按「↓」"_gbk},
                          {23, 74, 51, 108, "快键 按「←」"_gbk},
                          {658, 74, 686, 108, "快键 按「→」"_gbk}};
    for (const Hint& h : hints)
        if (px >= left + h.l && px < left + h.r && py >= top + h.t && py < top + h.b) StockText(px + 10, py - 20, StockYellow, h.text);
    if (m->dragState != 0) {
        // Values above 100 mean the drag is over a ship area: 103 is area 3, stored at index 2.
        // The upper limit keeps the index inside the areas.
        if (m->dragState > 100 && m->dragState - 100 <= TDask_BuildShip::ShipAreas)
            StockFrame(selectFrame, m->shipAreas[static_cast<size_t>(m->dragState - 101)]);
        // Drawn last, offset by 30 both ways, so the frame moves with the pointer on top of
        // everything else.
        paint.DrawPic(hoverFrame, px - 30, py - 30, true);
    }
}
