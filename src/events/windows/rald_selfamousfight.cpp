/*
 * Shows a two-line menu for numbered battle slots, one line to open a battle and one to join the
 * chosen slot, with a drop-down list for choosing it. OpenFamousSlotWindow creates the menu window
 * and fills its slot records from the server's byte list. The drop-down holds no data of its own:
 * it looks the menu window up, reads the records there and writes the chosen number back. Both
 * windows mark themselves as closed before they are released later, and their handlers test that
 * mark. Closing the menu also discards the list.
 */
#include "events/windows/rald_selfamousfight.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "hud/hud_button.h"
#include "net/zor_comm.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

// The known character's name, cut to whole characters; empty for an id that is not in the directory.
std::string OpenerName(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    return man ? CutGbkWhole(man->GetName(), FamousSlotRecord::NameBytes) : std::string();
}

// With no network object the message is dropped without notice; the window closes all the same.
void Queue(std::string message) {
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(std::move(message));
}

int32_t Len(const std::string& s) { return static_cast<int32_t>(s.size()); }

}  // namespace

Trald_SelFamousFight_Num::Trald_SelFamousFight_Num() {
    SetBounds(300, 160, 254, 240);
    SetBorderWidth(8);
    picture_ = Painter().FindPic("ash002");
    dropDownButton = MakeHudButton(this, 210, 65, 18, 20, "new010", [] {
        // The handler looks the window up at the click instead of holding a pointer to it, so it
        // does nothing once the window is no longer registered.
        if (auto* w = find<Trald_SelFamousFight_Num>()) w->DropDownClick();
    });
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 223, 5, 16, 16, "cls002");
    closeButton->OnClick = [] {
        if (auto* w = find<Trald_SelFamousFight_Num>()) w->Close();
    };
}

Trald_SelFamousFight_Num::~Trald_SelFamousFight_Num() { forget<Trald_SelFamousFight_Num>(this); }

const FamousSlotRecord& Trald_SelFamousFight_Num::Slot(int32_t n) const {
    // Slots count from 1 for callers and from 0 in the array. A number outside the range throws,
    // so chosenSlot must stay within 1..SlotCount.
    if (n < 1 || n > SlotCount) throw RangeError();
    return slots[static_cast<size_t>(n - 1)];
}

void Trald_SelFamousFight_Num::ShowModal() {
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void Trald_SelFamousFight_Num::LoadSlots(std::string_view body) {
    // Slots that the list does not mention end up with default records, with nothing left over
    // from an earlier load.
    slots.fill(FamousSlotRecord{});
    ShowModal();
    // An entry is read as nine bytes: number, four-byte id, three partial counts and state.
    // EntryBytes has to agree with these reads. If a slot number occurs twice, the later entry
    // wins.
    for (size_t at = 0; at < body.size(); at += EntryBytes) {
        bytes::Cursor in(body, at);
        const uint8_t number = in.U8();
        const int32_t id = in.I32();
        // The three reads may run in any order, which does no harm because the bytes are just
        // added up.
        const int32_t count = in.U8() + in.U8() + in.U8();
        const uint8_t state = in.U8();
        // A cut-off last entry is rejected here, before anything is stored from it. The sum must
        // fit one byte: 100 + 100 + 56 = 256 throws.
        if (in.Overrun() || number < 1 || number > SlotCount || id < 0 || count > 255) throw RangeError();
        FamousSlotRecord& slot = slots[number - 1u];
        slot.openerId = static_cast<uint32_t>(id);
        slot.openerName = OpenerName(id);
        slot.playerCount = static_cast<uint8_t>(count);
        slot.state = state;
    }
}

void Trald_SelFamousFight_Num::Close() {
    // A second call, for example from the close button after a line was chosen, must not release
    // the window twice.
    if (closed_) return;
    closed_ = true;
    if (auto* list = find<Trald_RankPop>()) list->Discard();
    CloseFormLater(this);
}

void Trald_SelFamousFight_Num::DropDownClick() {
    if (closed_) return;
    FormInstance<Trald_RankPop>().Popup(0, 0);
}

std::string Trald_SelFamousFight_Num::LineText(int32_t line) {
    return line == 1 ? "1.『 开启』名门之战"_gbk : "2.『 加入』已开启战役"_gbk;
}

// The bands keep the width rule as it stands: from left + 18 to left + 10 x the byte length.
int32_t Trald_SelFamousFight_Num::LineAt(int32_t x, int32_t y) const {
    int32_t hit = 0;
    for (int32_t i = 0; i < 2; ++i) {
        const UiRect band{left + 18, top + 40 + 18 * i, left + 10 * Len(LineText(i + 1)), top + 56 + 18 * i};
        if (band.Holds(x, y)) hit = i + 1;
    }
    return hit;
}

void Trald_SelFamousFight_Num::Draw() {
    UiPainter& paint = Painter();
    // A 110-pixel panel from the top of the tall one and its last ten rows.
    paint.DrawPicRect(picture_, left, top, {0, 0, width, height - 140}, true);
    paint.DrawPicRect(picture_, left, top + 100, {0, height - 10, width, height}, true);
}

void Trald_SelFamousFight_Num::Update(Tzor_MenuHandler& manager) {
    if (!visible || closed_) return;
    Draw();
    // Taken again at each frame, so focus and modal state return to this window while it is open.
    ShowModal();
    UiPainter& paint = Painter();
    paint.DrawText(2, left + 60, top + 10, 1, 0xFC00, 0, 220, 24, "名 门 之 战"_gbk, true);
    const FamousSlotRecord& chosen = Slot(chosenSlot);
    for (int32_t i = 0; i < 2; ++i) {
        const std::string text = LineText(i + 1);
        const UiRect band{left + 18, top + 40 + 18 * i, left + 10 * Len(text), top + 56 + 18 * i};
        const bool hot = band.Holds(manager.pointerX, manager.pointerY);
        paint.DrawText(0, left + 18, top + 40 + 18 * i, 0, hot ? 0x001F : 0x0841, hot ? 0x07E0 : 0, 12 * Len(text),
                       16, text, !hot);
        if (hot && i == 1 && chosen.Opened())
            paint.DrawText(0, left + 30, top + 80, 0, 0xF800, 0, 250, 16, "开启人:"_gbk + chosen.openerName, true);
        // The bands do not overlap, so at least one line is not lit in any frame and the slot
        // number is drawn whichever line the pointer is on.
        if (!hot)
            paint.DrawText(0, left + 195, top + 60, 0, 0x001F, 0, 80, 15, "场次:"_gbk + std::to_string(chosenSlot),
                           true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Trald_SelFamousFight_Num::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (closed_) return;
    const int32_t line = LineAt(x, y);
    if (line == 1) {
        // Opening names no slot; the message is the two codes alone.
        Queue({'\x31', '\x16'});
        Close();
    } else if (line == 2) {
        // The list lets the player choose a slot nobody has opened, so joining is checked here.
        // The window stays open after the notice.
        if (!Slot(chosenSlot).Opened()) return notices::Notice("尚未有人开启名门之战！"_gbk, 0);
        // Carries the slot number as shown, counted from 1: joining slot 3 sends 0x31, 0x17, 0x03.
        Queue({'\x31', '\x17', static_cast<char>(chosenSlot)});
        Close();
    }
}

// ---- the drop-down list ---------------------------------------------------------------------------------

Trald_RankPop::Trald_RankPop() {
    SetBounds(310, 266, 40, 220);
    picture_ = Painter().FindPic("new011");
}

Trald_RankPop::~Trald_RankPop() { forget<Trald_RankPop>(this); }

void Trald_RankPop::Discard() {
    if (discarded_) return;
    discarded_ = true;
    // The manager must not keep a pointer to a list that is about to be freed. Another popup that
    // has taken its place is left alone.
    if (auto* m = find<Tzor_MenuHandler>(); m && m->activePopup == this) m->activePopup = nullptr;
    CloseFormLater(this);
}

// Pads to two characters so that the numbers line up: 7 becomes a space and 7.
std::string Trald_RankPop::Label(int32_t n) { return n <= 9 ? " " + std::to_string(n) : std::to_string(n); }

std::string Trald_RankPop::StateText(const FamousSlotRecord& slot) {
    // State 1 means the battle has begun; the player count and the opener's name are then left
    // out.
    if (slot.state == 1) return "《"_gbk + "该场次已开战"_gbk + "》"_gbk;
    return "《"_gbk + "人数"_gbk + "："_gbk + std::to_string(slot.playerCount) + "》"_gbk + slot.openerName;
}

int32_t Trald_RankPop::RowAt(int32_t x, int32_t y) const {
    for (int32_t n = 1; n <= Trald_SelFamousFight_Num::SlotCount; ++n) {
        // Rows are 20 pixels apart but 15 high: row 3 covers top + 44 to top + 59, and the gap
        // below it belongs to no row.
        const int32_t rowTop = top + 4 + 20 * (n - 1);
        if (UiRect{left + 12, rowTop, left + 28, rowTop + 15}.Holds(x, y)) return n;
    }
    return 0;
}

void Trald_RankPop::Update(Tzor_MenuHandler& manager) {
    if (!visible || discarded_) return;
    const auto* owner = find<Trald_SelFamousFight_Num>();
    // The records live in the menu window, so without it there is nothing to draw.
    if (!owner) return;
    UiPainter& paint = Painter();
    paint.DrawPic(picture_, left, top, false);
    const int32_t hovered = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t n = 1; n <= Trald_SelFamousFight_Num::SlotCount; ++n) {
        const int32_t y = top + 4 + 20 * (n - 1);
        // With no row under the pointer the current choice keeps the lit colours.
        const bool lit = hovered != 0 ? n == hovered : n == owner->chosenSlot;
        paint.DrawText(0, left + 12, y, 0, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0, 20, 15, Label(n), !lit);
        const FamousSlotRecord& slot = owner->Slot(n);
        if (slot.Opened()) paint.DrawText(0, left + 43, y, 0, 0xFFE0, 0xF800, 300, 20, StateText(slot), false);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Trald_RankPop::MouseDown(uint8_t, int32_t, int32_t) {
    auto* owner = find<Trald_SelFamousFight_Num>();
    auto* m = find<Tzor_MenuHandler>();
    if (!owner || !m || discarded_) return;
    // Uses the manager's pointer position, as the highlight in Update does, instead of the click's
    // own coordinates.
    const int32_t n = RowAt(m->pointerX, m->pointerY);
    if (n == 0) return;
    // A slot whose battle has begun cannot be chosen; the list stays open for another try.
    if (owner->Slot(n).state == 1) return notices::Notice("该场次已开战"_gbk, 0);
    owner->chosenSlot = n;
    Discard();
}

bool FamousSlotWindowOpen() { return find<Trald_SelFamousFight_Num>() != nullptr; }

void OpenFamousSlotWindow(std::string_view slotList) {
    // While the window is open a further list is ignored, and its slots and the player's choice
    // stay as they are.
    if (FamousSlotWindowOpen()) return;
    FormInstance<Trald_SelFamousFight_Num>().LoadSlots(slotList);
}
