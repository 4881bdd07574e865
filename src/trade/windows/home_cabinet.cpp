/*
 * Runs a visit to the cabinet or the bookcase: a visit object holds the shelf records and sends
 * the messages, while a window draws the records and passes presses on. Making a visit opens its
 * window and asks for the contents, which Fill later puts on the shelves. Visit and window look
 * each other up at each use and keep no pointers, so either may already be gone. A press changes
 * the records at once; the count follows at once for a store, but only with the answer for a
 * withdrawal. Destroying the visit closes the window, and Close sends the release after that.
 */
#include "trade/windows/home_cabinet.h"

#include <functional>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "media/zor_db_itempic.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "player/item_guards.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Cabinet and bookcase send the same four codes; the furniture number sent along names the piece.
constexpr uint8_t CabinetContents = 6, CabinetStore = 7, CabinetWithdraw = 8, CabinetRelease = 14;

// Calls `send` before returning, so the lambdas may capture locals by reference. With no sender
// registered nothing goes out.
void HcSend(const std::function<void(Tzor_MsgSender&)>& send) {
    if (auto* s = find<Tzor_MsgSender>()) send(*s);
}

// The cells keep this function instead of a pointer to the visit: once the visit is gone they get
// null here and show nothing.
const HomeShelves* HcBoxShelves() {
    const auto* box = find<RALD_PlayerBoxHandle>();
    return box ? &box->shelves : nullptr;
}

const HomeShelves* HcBookShelves() {
    const auto* book = find<RALD_PlayerBookHandle>();
    return book ? &book->shelves : nullptr;
}

// Does nothing when no such window is registered, so a visit can be destroyed after its window has
// gone.
template <class W> void HcCloseWindow() {
    if (W* w = find<W>()) CloseFormLater(w);
}

}  // namespace

// ---- the cabinet visit ---------------------------------------------------------------------------------

RALD_PlayerBoxHandle::RALD_PlayerBoxHandle(uint8_t aFurniture, int32_t aKind) : furniture(aFurniture), kind(aKind) {
    // A window left by an earlier visit is not reused: the new one starts on bag page 1 and the top shelf.
    HcCloseWindow<RALD_PlayerBoxItemForm>();
    RALD_PlayerBoxItemForm& w = FormInstance<RALD_PlayerBoxItemForm>();
    w.bag.RefreshRows();
    // Replaces the four-row setting that BuildShelves ends with: kind 3 has layout 2, so the bar
    // gets its range 0..4 before the contents arrive.
    w.SetShelfRows(ShelfLayoutOf(kind));
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(&w);
    HcSend([&](Tzor_MsgSender& s) { s.SendPlayerBoxRequest(CabinetContents, furniture); });
}

RALD_PlayerBoxHandle::~RALD_PlayerBoxHandle() {
    HcCloseWindow<RALD_PlayerBoxItemForm>();
    // From here on find gives null, and the cells and buttons take their path for a missing visit.
    forget<RALD_PlayerBoxHandle>(this);
}

void RALD_PlayerBoxHandle::Fill(std::string_view entries) {
    // Setting the layout again also scrolls back to the top row, so new contents are shown from
    // their start.
    if (auto* w = find<RALD_PlayerBoxItemForm>()) w->SetShelfRows(ShelfLayoutOf(kind));
    shelves.Fill(entries);
}

void RALD_PlayerBoxHandle::StoreItem(uint16_t item, uint16_t value, uint8_t uses) {
    // The record is taken before anything is sent, so full shelves send no message. Store raises
    // the count as well; no answer is awaited for that.
    if (!shelves.Store(item, value, uses)) return;
    HcSend([&](Tzor_MsgSender& s) { s.SendPlayerBoxItem(CabinetStore, furniture, uses, item, value); });
}

void RALD_PlayerBoxHandle::WithdrawItem(int32_t shelf, int32_t row) {
    // `row` is the record's row, with the scroll position already added by the cell.
    FurnitureSlot* s = shelves.At(shelf, row);
    if (!s || s->item == 0) return;
    const FurnitureSlot taken = *s;
    HcSend([&](Tzor_MsgSender& m) { m.SendPlayerBoxItem(CabinetWithdraw, furniture, taken.uses, taken.item, taken.value); });
    // Item 0 alone marks the record as empty; value and uses stay until Store overwrites them. The
    // count waits for Withdrawn: with forty stored and one taken it reads 40 until the answer
    // makes it 39.
    s->item = 0;
}

void RALD_PlayerBoxHandle::Withdrawn() {
    // An answer that comes when nothing is counted must not take the count below zero.
    if (shelves.count > 0) --shelves.count;
}

void RALD_PlayerBoxHandle::Close() {
    auto* box = find<RALD_PlayerBoxHandle>();
    // Without a visit there is no furniture number to release, so just the window is closed.
    if (!box) return HcCloseWindow<RALD_PlayerBoxItemForm>();
    // Copied first, because destroy frees the object that holds the number and the release is sent
    // after it.
    const uint8_t furniture = box->furniture;
    destroy<RALD_PlayerBoxHandle>();
    HcSend([&](Tzor_MsgSender& s) { s.SendPlayerBoxClose(CabinetRelease, furniture); });
}

// ---- the bookcase visit --------------------------------------------------------------------------------

RALD_PlayerBookHandle::RALD_PlayerBookHandle(uint8_t aFurniture, int32_t aKind) : furniture(aFurniture), kind(aKind) {
    // Reads the role's manuals before the window is made, so its carried cells have records to
    // show from the start.
    Clear();
    HcCloseWindow<RALD_PlayerBookItemForm>();
    RALD_PlayerBookItemForm& w = FormInstance<RALD_PlayerBookItemForm>();
    w.SetShelfRows(ShelfLayoutOf(kind));
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(&w);
    HcSend([&](Tzor_MsgSender& s) { s.SendPlayerBoxRequest(CabinetContents, furniture); });
}

RALD_PlayerBookHandle::~RALD_PlayerBookHandle() {
    HcCloseWindow<RALD_PlayerBookItemForm>();
    forget<RALD_PlayerBookHandle>(this);
}

void RALD_PlayerBookHandle::Clear() {
    shelves.Clear();
    carried.Clear();
    if (const auto* role = find<Tzor_Role>()) carried.Load(*role);
}

void RALD_PlayerBookHandle::Fill(std::string_view entries) {
    if (auto* w = find<RALD_PlayerBookItemForm>()) w->SetShelfRows(ShelfLayoutOf(kind));
    shelves.Fill(entries);
}

void RALD_PlayerBookHandle::StoreBook(int32_t column, int32_t row) {
    FurnitureSlot* c = carried.At(column, row);
    // The count is tested besides looking for a free record: after a withdrawal from a full
    // bookcase one record is empty while the count is still 40, and the next store has to wait for
    // the answer.
    if (!c || c->item == 0 || shelves.count >= HomeShelves::Capacity) return;
    const FurnitureSlot book = *c;
    if (!shelves.Store(book.item, book.value, book.uses)) return;
    HcSend([&](Tzor_MsgSender& s) { s.SendPlayerBoxItem(CabinetStore, furniture, book.uses, book.item, book.value); });
    // Emptied only after a shelf has taken the book; when Store fails the manual stays on the
    // carried side.
    c->item = 0;
}

void RALD_PlayerBookHandle::WithdrawBook(int32_t shelf, int32_t row) {
    FurnitureSlot* s = shelves.At(shelf, row);
    if (!s || s->item == 0) return;
    const FurnitureSlot taken = *s;
    HcSend([&](Tzor_MsgSender& m) { m.SendPlayerBoxItem(CabinetWithdraw, furniture, taken.uses, taken.item, taken.value); });
    // Until the answer reaches Withdrawn the book shows on neither side.
    s->item = 0;
}

void RALD_PlayerBookHandle::Withdrawn(uint16_t item, uint16_t value, uint8_t uses) {
    // With nothing counted the whole answer is dropped, so it adds no carried manual either.
    if (shelves.count <= 0) return;
    --shelves.count;
    // Put takes the state before the uses, the reverse of the order in FurnitureSlot. When six
    // manuals are already carried it returns false and the book is not shown, though the count has
    // dropped.
    carried.Put(item, value, 0, uses);
}

void RALD_PlayerBookHandle::Close() {
    auto* book = find<RALD_PlayerBookHandle>();
    if (!book) return HcCloseWindow<RALD_PlayerBookItemForm>();
    const uint8_t furniture = book->furniture;
    destroy<RALD_PlayerBookHandle>();
    HcSend([&](Tzor_MsgSender& s) { s.SendPlayerBoxClose(CabinetRelease, furniture); });
}

// ---- the shared shelf side -----------------------------------------------------------------------------

void HomeShelfForm::SetShelfRows(int32_t layout) {
    // A top row of 3 kept from an eight-row layout would show rows 3 to 6 of a four-row piece,
    // with a bar that cannot move back.
    shelfTop = 0;
    // Layout 2 gives 8 - 4 = 4 as the last top row; layouts 1 and 0 give 0.
    shelfMax = layout == 2 ? HomeShelves::Rows - StorageGridRows::VisibleRows : 0;
    if (shelfBar) shelfBar->SetRange(0, shelfMax, 0);
}

// Both windows pass plain functions, which each cell copies, so the cells do not depend on a
// particular visit object. Rows form the outer loop, which gives shelfCells its order.
void HomeShelfForm::BuildShelves(int32_t x0, int32_t pitch, int32_t y0, int32_t barX, int32_t barY,
                                 const HomeShelves* (*shelves)(), void (*press)(int32_t shelf, int32_t row)) {
    for (int32_t r = 0; r < StorageGridRows::VisibleRows; ++r)
        for (int32_t c = 0; c < HomeShelves::Shelves; ++c) {
            auto* cell = new StorageGridCell(this, 1, c, r);
            cell->SetBounds(x0 + pitch * c, y0 + 40 * r, StorageGridCell::Size, StorageGridCell::Size);
            shelfCells.push_back(cell);
            // shelfTop is read at each call, so scrolling needs no change to the cells: cell row 2
            // under top row 4 shows record row 6.
            cell->source = [this, shelves](const StorageGridCell& self) -> StorageCellItem {
                const HomeShelves* h = shelves();
                const FurnitureSlot* s = h ? h->At(self.column, shelfTop + self.row) : nullptr;
                if (!s) return {};
                return {s->item, s->value, s->uses};
            };
            // Only the left button acts; a press reaches the visit only while something is stored.
            cell->onPress = [this, shelves, press](StorageGridCell& self, bool right) {
                const HomeShelves* h = shelves();
                if (right || !h || h->count <= 0) return;
                press(self.column, shelfTop + self.row);
            };
        }
    shelfBar = new Tzor_ScrollBar(this);
    shelfBar->SetBounds(barX, barY, 26, 166);
    UseItemListScrollLook(*shelfBar, 110);
    shelfBar->OnChange = [this] {
        // The clamp keeps the lowest visible cell on a real record: top row 4 plus cell row 3 is
        // row 7, the last one.
        shelfTop = shelfBar->position < 0 ? 0 : shelfBar->position > shelfMax ? shelfMax : shelfBar->position;
    };
    SetShelfRows(1);
}

void HomeShelfForm::DrawCommon(const char* title, int32_t titleX, int32_t hintY) {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    // The title comes in as UTF-8 and is converted, so that it reaches the painter in GBK like the
    // hint below.
    paint.DrawText(0, left + titleX, top + 50, 0, 31, 0, 200, 15, platform::Utf8ToGbk(title), true);
    paint.DrawText(0, left + 58, top + hintY, 0, 0xFFE0, 0, 400, 15, "请点选欲存放或提领的物品"_gbk, true);
}

void HomeShelfForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The background and texts come first, so the cells and buttons updated below end up above
    // them.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // The window manager draws the carried icon after every window, while one of these cells holds the drag.
    carriedIcon.Show(manager, *this);
}

// ---- the cabinet window --------------------------------------------------------------------------------

RALD_PlayerBoxItemForm::RALD_PlayerBoxItemForm() {
    SetBounds(100, 30, Width, Height);
    background_ = Painter().FindPic("home15");
    StorageGrid::Layout layout;
    layout.tabX = 23;
    layout.tabY = 100;
    layout.cellX = 79;
    layout.cellY = 126;
    layout.barX = 284;
    layout.barY = 120;
    layout.simplifiedTabs = IsSimplifiedChinese(false);
    bag.Build(*this, layout, [this](int32_t page, int32_t slot, bool right) {
        if (!right) BagCellClicked(page, slot);
    });
    BuildShelves(335, 40, 124, 540, 120, HcBoxShelves, [](int32_t shelf, int32_t row) {
        if (auto* box = find<RALD_PlayerBoxHandle>()) box->WithdrawItem(shelf, row);
    });
    // shelfCells is empty until BuildShelves has run, so carrying is set up after it.
    carriedIcon.CarryOnPress(bag.cells, false);
    carriedIcon.CarryOnPress(shelfCells, false);
    // All three buttons end the visit alike. Each press on a cell has already sent its move, so
    // none of them confirms or undoes anything.
    MakeHudButton(this, 169, 332, 74, 32, "pad020", [] { RALD_PlayerBoxHandle::Close(); });
    MakeHudButton(this, 377, 332, 74, 32, "pad021", [] { RALD_PlayerBoxHandle::Close(); });
    MakeHudButton(this, 570, 30, 16, 16, "cls002", [] { RALD_PlayerBoxHandle::Close(); });
    visible = true;
}

RALD_PlayerBoxItemForm::~RALD_PlayerBoxItemForm() {
    carriedIcon.Drop(*this);
    forget<RALD_PlayerBoxItemForm>(this);
}

void RALD_PlayerBoxItemForm::Draw() { DrawCommon("杂 物 柜", 270, 366); }

void RALD_PlayerBoxItemForm::BagCellClicked(int32_t page, int32_t slot) {
    const auto* role = find<Tzor_Role>();
    auto* box = find<RALD_PlayerBoxHandle>();
    // The slot is checked against the page size before it is used as an index, and the tradable
    // test is asked only for a slot in range.
    if (!role || !box || slot < 0 || slot >= BagPage::Slots || !role->IsSlotTradable(page, slot)) return;
    const InventorySlot& s = role->Page(page).slots[static_cast<size_t>(slot)];
    // The refusals come before the test for full shelves, which ends the press without a notice.
    if (const auto refusal = CabinetStoreRefusal(*role, page, s.item)) return notices::Notice(*refusal, 0);
    if (RefuseActivatedItem(s.item, s.value, s.uses)) return;
    if (box->shelves.count >= HomeShelves::Capacity) return;
    // The role's bag is not changed here; only the shelf record and the message come from this
    // press.
    box->StoreItem(s.item, s.value, s.uses);
}

// ---- the bookcase window -------------------------------------------------------------------------------

RALD_PlayerBookItemForm::RALD_PlayerBookItemForm() {
    SetBounds(150, 40, Width, Height);
    background_ = Painter().FindPic("home14");
    // Used only to hand these cells to CarryOnPress; the shelf cells have their own member list.
    std::vector<StorageGridCell*> carriedCells;
    for (int32_t r = 0; r < CarriedManuals::Rows; ++r)
        for (int32_t c = 0; c < CarriedManuals::Columns; ++c) {
            auto* cell = new RALD_PlayerBookItemImage(this, 0, c, r);
            cell->SetBounds(94 + 40 * c, 100 + 40 * r, StorageGridCell::Size, StorageGridCell::Size);
            // This side does not scroll, so column and row are the record's own: cell (1, 2) shows
            // record 2 * 2 + 1 = 5.
            cell->source = [](const StorageGridCell& self) -> StorageCellItem {
                const auto* book = find<RALD_PlayerBookHandle>();
                const FurnitureSlot* s = book ? book->carried.At(self.column, self.row) : nullptr;
                if (!s) return {};
                return {s->item, s->value, s->uses};
            };
            cell->onPress = [](StorageGridCell& self, bool right) {
                // StoreBook itself turns away an empty record, so an empty cell needs no test
                // here.
                if (auto* book = find<RALD_PlayerBookHandle>(); book && !right) book->StoreBook(self.column, self.row);
            };
            carriedCells.push_back(cell);
        }
    BuildShelves(202, 41, 100, 411, 98, HcBookShelves, [](int32_t shelf, int32_t row) {
        if (auto* book = find<RALD_PlayerBookHandle>()) book->WithdrawBook(shelf, row);
    });
    carriedIcon.CarryOnPress(carriedCells, false);
    carriedIcon.CarryOnPress(shelfCells, false);
    MakeHudButton(this, 227, 308, 74, 32, "pad020", [] { RALD_PlayerBookHandle::Close(); });
    MakeHudButton(this, 344, 308, 74, 32, "pad021", [] { RALD_PlayerBookHandle::Close(); });
    MakeHudButton(this, 476, 30, 16, 16, "cls002", [] { RALD_PlayerBookHandle::Close(); });
    visible = true;
}

RALD_PlayerBookItemForm::~RALD_PlayerBookItemForm() {
    carriedIcon.Drop(*this);
    forget<RALD_PlayerBookItemForm>(this);
}

void RALD_PlayerBookItemForm::Draw() { DrawCommon("书   柜", 240, 352); }
