/*
 * Runs the jewel box window: the bag's jewels stand in a grid above, the box's entries in a
 * six-line list below. A press on either side selects a table entry and asks for a number; the
 * answer is checked by the verdict functions and, if accepted, sent as a request. Counts in the
 * table do not change with a request, only when Open parses new contents. The table's `top` is the
 * one scroll position, and the buttons, the thumb and the list all work through it.
 */
#include "trade/windows/jewel_box.h"

#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// The table's thumb arithmetic has the same two numbers written out, so both places must change
// together.
constexpr int32_t JbThumbTop = 280, JbThumbBottom = 412;
// Line i is drawn at y 292 + 21 * i, and LineAt tests the same positions.
constexpr int32_t JbLineX = 110, JbLineY = 292, JbLinePitch = 21;

std::string JbPrompt(const std::string& name, int32_t bound) {
    // The same wording asks for both directions.
    return "您将存入"_gbk + name + "  请输入数量 1.."_gbk + std::to_string(bound);
}

// 158/65 deposits, 158/66 takes: item u16, count u8.
void JbSend(bool deposit, uint16_t item, uint8_t count) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    std::string payload;
    // Low byte first: item 59201 is 0xE741 and goes out as 41 E7, followed by the count.
    payload += static_cast<char>(item & 0xFF);
    payload += static_cast<char>(item >> 8);
    payload += static_cast<char>(count);
    if (deposit) sender->SendJewelBoxRequest65(payload);
    else sender->SendJewelBoxRequest66(payload);
}

}  // namespace

Tmirv_JewelBox::Tmirv_JewelBox() {
    SetBounds(277, 24, Width, Height);
    UseFrameStyle2();
    UiPainter& paint = Painter();
    background_ = paint.FindPic("psn001");
    frame_ = paint.FindPic("advskl04");
    grid = new TDask_Grid(this);
    grid->SetBounds(64, 88, 202, 160);
    grid->SetPicture("market03");
    grid->Setup(4, 5, 1, 1);
    grid->SetUpScrollBar(UiRect{204, 0, 27, 160}, "scr001", UiRect{209, 4, 18, 20}, "scr002", UiRect{209, 136, 18, 20},
                         "scr003", UiRect{205, 27, 24, 20}, 100, 4);
    // The grid is filled once, from the bag as it is when the window is made.
    if (const auto* role = find<Tzor_Role>())
        for (const InventorySlot& s : role->Page(4).slots)
            if (s.item != 0 && IsJewelItem(s.item)) grid->AddItem(1, s.item, s.value, s.uses, 0);
    grid->OnCellClick = [this](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
        if (item != 0) GridPressed(item);
        return false;
    };
    MakeHudButton(this, 256, 267, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton(this, 256, 425, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 257, 278, 10, 10, JbThumbTop, JbThumbBottom, "scr005");
    thumb->OnMove = [this] { ThumbMoved(); };
    // Dragging can leave the thumb between two lines' positions; on release it moves to the exact
    // place of the current top line.
    thumb->OnRelease = [this] { PlaceThumb(); };
    MakeHudButton(this, 320, 30, 16, 16, "cls002", [this] { Close(); });
    visible = true;
}

Tmirv_JewelBox::~Tmirv_JewelBox() { forget<Tmirv_JewelBox>(this); }

void Tmirv_JewelBox::Open(std::string_view contents) {
    table.Parse(contents, find<Tzor_ItemTable>());
    // After Parse, since the thumb's place depends on the number of entries and on the top line it
    // has just reset.
    PlaceThumb();
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void Tmirv_JewelBox::GridPressed(uint16_t item) {
    // Also selects the entry, which is how DepositCountEntered knows the item. A new kind keeps
    // its entry with count 0 even when the number is cancelled.
    const auto entry = table.DepositEntry(item, find<Tzor_ItemTable>());
    if (!entry) return notices::Notice("聚宝盒空间已满"_gbk, 0);
    const JewelEntry& e = table.entries[static_cast<size_t>(*entry)];
    if (e.count >= JewelBoxTable::PerKind) return notices::Notice("已超过存放上限"_gbk, 0);
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumber(JbPrompt(e.name, JewelBoxTable::PerKind - e.count), 0,
                         [](bool ok, int32_t n) {
                             // The box is looked up again when the number arrives, because the
                             // window may have closed while the question was open.
                             if (auto* box = find<Tmirv_JewelBox>()) box->DepositCountEntered(ok, n);
                         });
}

void Tmirv_JewelBox::DepositCountEntered(bool ok, int32_t n) {
    // New contents set the selection to -1, so a number that arrives after them is dropped.
    if (!ok || table.selected < 0 || table.selected >= JewelBoxTable::Capacity) return;
    const JewelEntry& e = table.entries[static_cast<size_t>(table.selected)];
    const auto* role = find<Tzor_Role>();
    // Without a role the bag counts as holding none, and a positive number gets the refusal
    // notice.
    const JewelVerdict v = JewelDepositVerdict(n, e.count, role ? role->CountItemSlots(e.item) : 0);
    if (!v.notice.empty()) return notices::Notice(v.notice, 0);
    // The cast loses nothing: an accepted number is at most five.
    if (v.send) JbSend(true, e.item, static_cast<uint8_t>(n));
}

void Tmirv_JewelBox::LinePressed(int32_t line) {
    const int32_t at = table.top + line;
    // A press outside the lines arrives as -1 and ends here, leaving the selection as it was.
    if (line < 0 || line >= table.ShownLines() || at >= table.used) return;
    table.selected = at;
    const JewelEntry& e = table.entries[static_cast<size_t>(at)];
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskNumber(JbPrompt(e.name, e.count), 0, [](bool ok, int32_t n) {
            if (auto* box = find<Tmirv_JewelBox>()) box->WithdrawCountEntered(ok, n);
        });
}

void Tmirv_JewelBox::WithdrawCountEntered(bool ok, int32_t n) {
    if (!ok || table.selected < 0 || table.selected >= JewelBoxTable::Capacity) return;
    const JewelEntry& e = table.entries[static_cast<size_t>(table.selected)];
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    // The role is required above because the weight test needs its load figures. An accepted
    // number is at most the entry's count, itself a byte, so the cast below fits.
    const JewelVerdict v = JewelWithdrawVerdict(n, e, role->GetMaxLoad(), role->GetCarriedWeight());
    if (!v.notice.empty()) return notices::Notice(v.notice, 0);
    if (v.send) JbSend(false, e.item, static_cast<uint8_t>(n));
}

void Tmirv_JewelBox::ScrollUp() {
    table.ScrollBy(-1);
    PlaceThumb();
}

void Tmirv_JewelBox::ScrollDown() {
    table.ScrollBy(1);
    PlaceThumb();
}

void Tmirv_JewelBox::ThumbMoved() {
    // The table follows the thumb only during a drag; at other times the thumb follows the table.
    if (thumb && thumb->dragging) table.ThumbMovedTo(thumb->Position());
}

void Tmirv_JewelBox::PlaceThumb() {
    if (thumb) thumb->top = table.ThumbPosition();
}

// Called from one of the window's own buttons, so the window is handed over for closing and not
// deleted here.
void Tmirv_JewelBox::Close() { CloseFormLater(this); }

int32_t Tmirv_JewelBox::LineAt(int32_t x, int32_t y) const {
    const int32_t lx = x - left, ly = y - top;
    for (int32_t i = 0; i < table.ShownLines(); ++i)
        if (lx >= JbLineX && lx <= 294 && ly >= JbLineY + JbLinePitch * i && ly <= 308 + JbLinePitch * i) return i;
    return -1;
}

void Tmirv_JewelBox::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPicRect(background_, left + 64, top + 250, UiRect{50, 72, 285, 130}, true);
    paint.DrawPic(frame_, left + 96, top + 267, true);
    paint.DrawText(2, left + 118, top + 58, 0, 0xFE04, 0, 250, 26, "使用聚宝盒"_gbk, true);
    const auto* m = find<Tzor_MenuHandler>();
    // The same hit test serves the highlight and the press, so the line in the other colour is the
    // one a press would pick.
    const int32_t under = m ? LineAt(m->pointerX, m->pointerY) : -1;
    for (int32_t i = 0; i < table.ShownLines() && table.top + i < table.used; ++i) {
        const JewelEntry& e = table.entries[static_cast<size_t>(table.top + i)];
        paint.DrawText(0, left + JbLineX, top + JbLineY + JbLinePitch * i, 0, i == under ? 0xF800 : 0xFFFF, 0, 128, 15,
                       e.name + " " + std::to_string(e.count), true);
    }
}

void Tmirv_JewelBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Drawn before the children, so the grid, the buttons and the thumb come out above the
    // background.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// The button is ignored, so a right press on a line asks for a number as well.
void Tmirv_JewelBox::MouseDown(uint8_t, int32_t x, int32_t y) { LinePressed(LineAt(x, y)); }
