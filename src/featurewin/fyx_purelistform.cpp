/*
 * Shows the prisoners' names and release times in a scrolling modal list and, in mode 0, lets a
 * click start a paid rescue. The entries have to be in place before ShowList, which builds the two
 * text columns from them and corrects offset and selection. Scroll buttons and thumb both work on
 * scrollOffset, which maps a screen row to an entry for drawing and clicking alike. A rescue runs
 * from MouseDown through the confirmation question to RescueAnswer, which sends the choice.
 */
#include "featurewin/fyx_purelistform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "features/world/prison_list.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_manmanager.h"

namespace {
constexpr int32_t PlRowTop = 80, PlRowPitch = 21;
}

Tfyx_PureListForm::Tfyx_PureListForm() : title("狱中玩家名单"_gbk) {
    SetBounds(290, 85, Width, Height);
    SetBorderWidth(8);
    UiPainter& paint = Painter();
    background = paint.FindPic("add011");
    track = paint.FindPic("scr004");
    MakeHudButton(this, 253, 5, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton(this, 260, 60, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton(this, 260, Height - 32, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 261, prisonlist::ThumbTop, 10, 10, prisonlist::ThumbTop,
                           Height - 50, "scr005");
    thumb->OnMove = [this] { ThumbMoved(); };
    // Dragging changes only the offset; on release the thumb settles at the exact position
    // belonging to that offset.
    thumb->OnRelease = [this] { PlaceThumb(); };
}

Tfyx_PureListForm::~Tfyx_PureListForm() { forget<Tfyx_PureListForm>(this); }

// The columns are a snapshot, so a change to entries shows its new texts only after another call.
void Tfyx_PureListForm::ShowList(uint8_t aMode) {
    mode = aMode;
    nameColumn.clear();
    timeColumn.clear();
    for (const PrisonEntry& e : entries) {
        nameColumn.push_back(e.name);
        timeColumn.push_back(prisonlist::FormatReleaseTime(e.timeValue));
    }
    const auto count = static_cast<int32_t>(entries.size());
    visibleRows = std::min(count, prisonlist::ShownRows);
    // Offset and selection survive from the previous list, so they are fitted to the new count
    // before the thumb is placed from the offset.
    prisonlist::KeepInside(count, scrollOffset, selected);
    PlaceThumb();
    const auto* men = find<Tzor_ManManager>();
    ownId = men ? men->ownId : 0;
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void Tfyx_PureListForm::Close() {
    auto* m = find<Tzor_MenuHandler>();
    // Without a menu handler there is no modal state to release and no queue, so the window is
    // hidden directly.
    if (!m) return void(visible = false);
    m->SetModal(false, this);
    m->QueueHide(this);
}

void Tfyx_PureListForm::ScrollUp() {
    scrollOffset = prisonlist::ScrolledUp(scrollOffset);
    PlaceThumb();
}

void Tfyx_PureListForm::ScrollDown() {
    scrollOffset = prisonlist::ScrolledDown(static_cast<int32_t>(entries.size()), scrollOffset);
    PlaceThumb();
}

void Tfyx_PureListForm::PlaceThumb() {
    if (thumb) thumb->top = prisonlist::ThumbPosition(static_cast<int32_t>(entries.size()), scrollOffset);
}

void Tfyx_PureListForm::ThumbMoved() {
    const auto count = static_cast<int32_t>(entries.size());
    // A list that fits on one page has nothing to scroll, so the drag leaves the offset alone.
    if (thumb && count > prisonlist::ShownRows) scrollOffset = prisonlist::OffsetForThumb(count, thumb->top);
}

// Gives the screen row, not the entry: callers add scrollOffset. Rows are 21 pixels apart with
// boxes 16 high, so with top 85 a y of 210 lies in row 2, whose box starts at 207. The gaps and
// the space below the last filled row give -1.
int32_t Tfyx_PureListForm::RowAt(int32_t x, int32_t y) const {
    for (int32_t r = 0; r < visibleRows; ++r)
        if (UiRect{left + 10, top + PlRowTop + PlRowPitch * r, left + 224, top + PlRowTop + 16 + PlRowPitch * r}.Holds(x, y))
            return r;
    return -1;
}

void Tfyx_PureListForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    const int32_t r = RowAt(x, y);
    if (r < 0) return;
    const int32_t e = scrollOffset + r;
    // visibleRows dates from the last ShowList, so the index is checked against the entries as
    // they are now.
    if (e < 0 || e >= static_cast<int32_t>(entries.size())) return;
    selected = e;
    // In the other modes a click only selects.
    if (mode != 0) return;
    // The question keeps the prisoner it names: a list that arrives while it is open changes nothing.
    const PrisonEntry& prisoner = entries[static_cast<size_t>(e)];
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(prisoner.id, "是否花费十万银两救出"_gbk + prisoner.name, [name = prisoner.name](bool ok, int32_t id) {
            // The list is looked up again when the answer comes, as it may be gone by then; the
            // name travels as a copy for the same reason.
            if (auto* list = find<Tfyx_PureListForm>()) list->RescueAnswer(ok, id, name);
        });
}

void Tfyx_PureListForm::RescueAnswer(bool ok, int32_t prisonerId, const std::string& name) {
    if (!ok) return;
    chosenName = name;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRescueListChoice(prisonNumber, prisonerId);
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(true, this);
}

void Tfyx_PureListForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, false);
    paint.DrawPicRect(track, left + 270, top + 85, {0, 0, 10, 100}, false);
    // This piece covers the first from top + 125 down, and together they fill 85 to 275.
    paint.DrawPicRect(track, left + 270, top + 125, {0, 150, 10, 300}, false);
    // Centres by counting 10 pixels for each byte: the six GBK characters set in the constructor
    // are 12 bytes, taken as 120 pixels.
    const auto titleX = (Width - 10 * static_cast<int32_t>(title.size())) / 2;
    paint.DrawText(0, left + titleX, top + 15, 0, 0x07FF, 0, 224, 15, title, true);
    if (mode == 0) paint.DrawText(0, left + 38, top + 43, 0, 0x07E0, 0, 250, 15, "救人请点选下列狱中玩家姓名"_gbk, true);
    paint.DrawText(0, left + 42, top + 63, 0, 0xFFE0, 0, 80, 15, "玩家姓名"_gbk, true);
    paint.DrawText(0, left + 177, top + 63, 0, 0xFFE0, 0, 80, 15, "出狱时间"_gbk, true);
}

void Tfyx_PureListForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const int32_t hot = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t r = 0; r < visibleRows; ++r) {
        const auto e = static_cast<size_t>(scrollOffset + r);
        // Entries and columns can differ in length between two ShowList calls, so all three are
        // checked before the row is read.
        if (e >= entries.size() || e >= nameColumn.size() || e >= timeColumn.size()) break;
        const int32_t y = top + PlRowTop + PlRowPitch * r;
        // An ownId of 0 means the own character was unknown at ShowList, so it must not match an
        // entry.
        const bool own = mode == 2 && ownId != 0 && entries[e].id == ownId;
        const auto line = [&](uint16_t ink, uint16_t back, int32_t width, bool keyed) {
            paint.DrawText(0, left + 10, y, 0, ink, back, width, 15, nameColumn[e], keyed);
            paint.DrawText(0, left + 146, y, 0, ink, back, width, 15, timeColumn[e], keyed);
        };
        // The pointer's colours win over the own row's.
        if (r == hot) line(0xFFE0, 0xF800, 144, false);
        else if (own) line(0xFFFF, 0xF800, 128, false);
        else line(0xFFFF, 0, 128, true);
        // Drawn over the row's first pass, so a selected row keeps the red ground it has when
        // pointed at or own.
        if (static_cast<int32_t>(e) == selected) line(0xFFE0, 0, 128, true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
