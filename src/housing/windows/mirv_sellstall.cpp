/*
 * Shows a house's sale stall in two windows, one for the owner and one for a buyer, both built on
 * the same scrolling list and the same row drawing and hit testing. The owner picks a bag item to
 * offer or a listed row to take back; the choice is left in the housing controller and a dialog
 * carries on from there. The buyer's presses mark entries in the controller's buyerStall, and the
 * cart is rebuilt from those marks on each update until Buy sends it. Leaving either window sends
 * the same request.
 */
#include "housing/windows/mirv_sellstall.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_buystall.h"
#include "housing/windows/mirv_dialogs.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_manmanager.h"

namespace {

// Drawing and hit testing both use this pitch; with different values the lit row would drift from
// the pressed one.
constexpr int32_t SaleRowPitch = 27;

void SellStallSay(const std::string& text) { notices::Notice(text, 0); }

Tmirv_homeHandle* SellStallHome() { return find<Tmirv_homeHandle>(); }

// The filled entries of the owner's list and of the list a buyer sees: each window counts its own.
int32_t SellStallCount() {
    // Capped at the size of the entry list, so a larger count cannot lead the scrolling or a press
    // past its end. Without a controller the count is 0.
    const auto* home = SellStallHome();
    return home ? std::min<int32_t>(home->salesStallCount, housestall::SaleLimit) : 0;
}
int32_t BuyerStallCount() {
    const auto* home = SellStallHome();
    return home ? std::min<int32_t>(home->buyerStallCount, housestall::SaleLimit) : 0;
}

// Touches nothing of a window, so both windows can call it after asking to be closed.
void SellStallLeft() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest28();
}

// The rows of a sale list: number, name and asking price, the row under the pointer lit.
void DrawSaleRows(const HouseSalesStall& stall, const SaleListScroll& list, int32_t left, int32_t top, int32_t numberX,
                  int32_t nameX, int32_t priceX, int32_t firstY, int32_t lit, bool markPicked) {
    UiPainter& paint = Painter();
    // Relies on firstRow and shownRows as Refresh left them, so Refresh must run before drawing.
    // The limit test guards the entry array, not the number of filled entries.
    for (int32_t i = 0; i < list.shownRows; ++i) {
        const int32_t e = list.firstRow + i;
        if (e < 0 || e >= housestall::SaleLimit) break;
        const SalesEntry& entry = stall.entries[static_cast<size_t>(e)];
        const int32_t y = top + firstY + SaleRowPitch * i;
        const bool under = i == lit;
        const uint16_t fg = under ? 0xFFE0 : 0xFFFF, bg = under ? 0xF800 : 0;
        // Numbers count from 1 over the whole list, not the visible part: with firstRow 4 the top
        // row reads 5.
        paint.DrawText(0, left + numberX, y, 0, 0xFFFF, 0, 40, 16, std::to_string(e + 1), true);
        paint.DrawText(0, left + nameX, y, 0, fg, bg, 96, 16, entry.name, !under);
        paint.DrawText(0, left + priceX, y, 0, fg, bg, 72, 16, std::to_string(entry.price), !under);
        // Drawn after the normal name so that the mark also stays visible on the row under the
        // pointer. A row counts as marked when it is in the cart or was merely the last one
        // pressed.
        if (markPicked && (entry.selected || e == list.chosenRow))
            paint.DrawText(0, left + nameX, y, 0, 0xFFE0, 0, 96, 16, entry.name, true);
    }
}

int32_t SaleRowAt(const SaleListScroll& list, int32_t x, int32_t y, int32_t left, int32_t top, int32_t x0, int32_t x1,
                  int32_t firstY) {
    // Gives the visible row, to which callers add firstRow, or -1. Rectangles cover 17 of the 27
    // pixels of pitch, so a press between rows hits nothing. In the owner window at top 30 with
    // firstY 87, row 2 runs from 30 + 87 + 54 = 171 to 188.
    for (int32_t i = 0; i < list.shownRows; ++i) {
        const int32_t rowTop = top + firstY + SaleRowPitch * i;
        if (UiRect{left + x0, rowTop, left + x1 + 1, rowTop + 17}.Holds(x, y)) return i;
    }
    return -1;
}

}  // namespace

// ---- the sale list's scrolling -----------------------------------------------------------------------------

void SaleListScroll::Make(Tzor_GrBasic* window, int32_t x, int32_t minPos, int32_t maxPos) {
    // Must run before the window sets the thumb's OnMove, since the thumb is created here. The
    // limits are kept because Refresh needs the lower end again.
    thumbMin = minPos;
    thumbMax = maxPos;
    thumb = new Tzor_ScrollButton(window);
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->SetBounds(x, minPos, 10, 10);
    thumb->picture = orgwin::Pic("scr003");
    thumb->SetMinPos(minPos);
    thumb->SetMaxPos(maxPos);
    thumb->visible = thumb->enabled = true;
}

void SaleListScroll::Refresh(int32_t count) {
    // Pulls the list back when entries vanish while it is scrolled down. The inner max keeps the
    // upper bound at 0 for short lists; std::clamp needs a bound that is not below the lower one.
    firstRow = std::clamp(firstRow, 0, std::max(0, count - housestall::ShownRows));
    shownRows = housestall::ShownRowsFor(count, firstRow);
    // While the thumb is dragged it leads and the row follows through Dragged; placing it here as
    // well would pull it away from the pointer.
    if (thumb && !thumb->dragging)
        thumb->top = std::min(thumbMax, thumb->TopForRow(firstRow, count, housestall::ShownRows));
}

void SaleListScroll::StepUp(int32_t count) {
    // Refresh follows even when the row cannot move, so shownRows and the thumb still match the
    // current count.
    if (firstRow >= 1) --firstRow;
    Refresh(count);
}

void SaleListScroll::StepDown(int32_t count) {
    if (firstRow < count - housestall::ShownRows) ++firstRow;
    Refresh(count);
}

void SaleListScroll::Dragged(int32_t count) {
    // A list that fits on one page ignores the drag. Only firstRow changes here; shownRows follows
    // with the Refresh in the window's next Update.
    if (count > housestall::ShownRows) firstRow = thumb->RowAtTop(count, housestall::ShownRows);
}

// ---- the owner window ---------------------------------------------------------------------------------------

Tmirv_ChandleryForm::Tmirv_ChandleryForm() {
    SetBounds(150, 30, Width, Height);
    background_ = orgwin::Pic("home11");
    inset_ = orgwin::Pic("home20");
    StorageGrid::Layout layout;
    layout.tabX = 81;
    layout.tabY = 85;
    layout.cellX = 84;
    layout.cellY = 111;
    layout.barX = 285;
    layout.barY = 101;
    layout.simplifiedTabs = IsSimplifiedChinese(false);
    // Right presses on bag cells are ignored; only the other button offers an item for sale.
    bag.Build(*this, layout, [this](int32_t page, int32_t slot, bool right) {
        if (!right) BagCellClicked(page, slot);
    });
    MakeHudButton<Tzor_CloseButton>(this, 573, 43, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton(this, 569, 85, 16, 20, "pad002", [this] { list.StepUp(SellStallCount()); });
    MakeHudButton(this, 569, 333, 16, 20, "pad003", [this] { list.StepDown(SellStallCount()); });
    list.Make(this, 564, 109, 310);
    // The count is fetched on each move rather than captured, because the list can change while
    // the window is open.
    list.thumb->OnMove = [this] { list.Dragged(SellStallCount()); };
    visible = true;
}

Tmirv_ChandleryForm::~Tmirv_ChandleryForm() { forget<Tmirv_ChandleryForm>(this); }

void Tmirv_ChandleryForm::Open() {
    // A row chosen in an earlier visit must not carry over to a list that may have changed since.
    list.chosenRow = -1;
    list.Refresh(SellStallCount());
    orgwin::ShowModal(this);
}

void Tmirv_ChandleryForm::Close() {
    CloseFormLater(this);
    SellStallLeft();
}

void Tmirv_ChandleryForm::BagCellClicked(int32_t page, int32_t slot) {
    auto* home = SellStallHome();
    const auto* role = find<Tzor_Role>();
    if (!home || !role) return;
    // Only the window registered as the current instance may offer items; any other gets the
    // notice.
    if (find<Tmirv_ChandleryForm>() != this) return SellStallSay("你不是贩卖摊主人 无法点选此栏位"_gbk);
    // The slot range is tested first, since the slot indexes the page's array below. Items that
    // cannot be traded are passed over without a notice.
    if (slot < 0 || slot >= BagPage::Slots || !role->IsSlotTradable(page, slot)) return;
    const InventorySlot& s = role->Page(page).slots[static_cast<size_t>(slot)];
    // The item's number, value and uses are copied to the controller for the input dialog, so they
    // must be stored, along with mode 5, before it opens.
    home->saleItemNumber = s.item;
    home->saleItemValue = s.value;
    home->saleItemUses = s.uses;
    home->inputMode = 5;
    Tmirv_InPutForm::Open();
}

// The 87 must equal the firstY given to DrawSaleRows in Update. The span starts at the name
// column, so the row number at 350 does not react.
int32_t Tmirv_ChandleryForm::RowAt(int32_t x, int32_t y) const { return SaleRowAt(list, x, y, left, top, 395, 500, 87); }

void Tmirv_ChandleryForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPic(inset_, left + 500, top + 82, true);
    paint.DrawText(2, left + 256, top + 20, 0, 31, 0, 120, 24, "贩卖摊"_gbk, true);
    paint.DrawText(0, left + 350, top + 62, 0, 0xFFE0, 0, 64, 16, "项目"_gbk, true);
    paint.DrawText(0, left + 410, top + 62, 0, 0xFFE0, 0, 96, 16, "品    名"_gbk, true);
    paint.DrawText(0, left + 498, top + 62, 0, 0xFFE0, 0, 64, 16, "金额"_gbk, true);
}

void Tmirv_ChandleryForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const auto* home = SellStallHome();
    // Repeated on each update because the count may have changed, and done before the rows are
    // drawn from its result.
    list.Refresh(SellStallCount());
    // The rows appear only while the controller's inputMode is 5, the value BagCellClicked sets; a
    // dialog that changes the mode also changes what is shown here.
    if (home && home->inputMode == 5)
        DrawSaleRows(home->salesStall, list, left, top, 350, 395, 498, 87, RowAt(manager.pointerX, manager.pointerY), false);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_ChandleryForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    auto* home = SellStallHome();
    if (!home) return;
    // Set on each press, even one that hits no row, and so already in place when the confirmation
    // opens.
    home->confirmMode = 5;
    const int32_t i = RowAt(x, y);
    if (i < 0) return;
    const int32_t e = list.firstRow + i;
    // Only a row that holds an entry can be taken back.
    if (e >= SellStallCount() || !home->salesStall.entries[static_cast<size_t>(e)].occupied) return;
    list.chosenRow = e;
    const SalesEntry& entry = home->salesStall.entries[static_cast<size_t>(e)];
    home->saleName = entry.name;
    home->saleItemNumber = entry.item;
    // Entries are named from 1 here: with firstRow 4, a press on visible row 3 gives entry 7 and
    // stores 8.
    home->selectedSalesItem = static_cast<uint8_t>(e + 1);
    Tmirv_OkCancelForm::Open();
}

// ---- the buyer window ---------------------------------------------------------------------------------------

Tmirv_Chandlery_BuyerForm::Tmirv_Chandlery_BuyerForm() {
    SetBounds(135, 58, Width, Height);
    background_ = orgwin::Pic("home12");
    moneyBox_ = orgwin::Pic("home19");
    inset_ = orgwin::Pic("home20");
    MakeHudButton<Tzor_CloseButton>(this, 515, 36, 16, 16, "cls002", [this] { Close(); });
    buyButton = MakeHudButton(this, 339, 359, 76, 30, "pad015", [this] { Buy(); });
    MakeHudButton(this, 451, 359, 76, 30, "pad016", [this] { Leave(); });
    MakeHudButton(this, 318, 71, 16, 20, "pad002", [this] { list.StepUp(BuyerStallCount()); });
    MakeHudButton(this, 318, 317, 16, 20, "pad003", [this] { list.StepDown(BuyerStallCount()); });
    list.Make(this, 312, 95, 295);
    list.thumb->OnMove = [this] { list.Dragged(BuyerStallCount()); };
    for (int32_t r = 0; r < Tmirv_FurnitureItemImage::Rows; ++r)
        for (int32_t c = 0; c < Tmirv_FurnitureItemImage::Columns; ++c) {
            auto* cell = new Tmirv_FurnitureItemImage(this, c, r);
            cell->SetBounds(448 + 40 * c, 108 + 40 * r, StorageGridCell::Size, StorageGridCell::Size);
            // The cells hold no items of their own but ask the cart whenever they need one, so a
            // changed cart needs no update here. The cast holds because this function is given
            // only to cells of that type. Cells beyond the cart's count come back empty.
            cell->source = [this](const StorageGridCell& self) -> StorageCellItem {
                const int32_t e = static_cast<const Tmirv_FurnitureItemImage&>(self).Entry();
                if (e < 0 || e >= cart.count) return {};
                const housestall::StallPick& p = cart.picks[static_cast<size_t>(e)];
                return {p.item, p.value, p.uses};
            };
            cell->priceOf = [this](const Tmirv_FurnitureItemImage& self) -> int32_t {
                const int32_t e = self.Entry();
                // -1 stands for a cell without a pick, which keeps it apart from a price of 0.
                return e < 0 || e >= cart.count ? -1 : cart.picks[static_cast<size_t>(e)].tablePrice;
            };
            // The picked cells only show what is picked.
            slots.push_back(cell);
        }
    if (auto* home = SellStallHome()) {
        // The item slots are claimed with owner 3 when the window is built; Leave sets the owner
        // back to 1.
        home->itemSlotOwner = 3;
        home->itemSlotsReady = 1;
    }
    visible = true;
}

Tmirv_Chandlery_BuyerForm::~Tmirv_Chandlery_BuyerForm() { forget<Tmirv_Chandlery_BuyerForm>(this); }

void Tmirv_Chandlery_BuyerForm::Open() {
    list.chosenRow = -1;
    // The marks in buyerStall are the lasting state and the cart is worked out from them, so it is
    // brought into line before the first drawing.
    if (auto* home = SellStallHome()) cart.Rebuild(home->buyerStall);
    list.Refresh(BuyerStallCount());
    orgwin::ShowModal(this);
}

void Tmirv_Chandlery_BuyerForm::Leave() {
    if (auto* home = SellStallHome()) {
        home->itemSlotOwner = 1;
        // Reset gets the stall while its entries still exist; only then are the list and its count
        // emptied, so that no old goods remain for the next visit.
        cart.Reset(home->buyerStall);
        home->buyerStall = HouseSalesStall{};
        home->buyerStallCount = 0;
    }
    CloseFormLater(this);
    SellStallLeft();
}

void Tmirv_Chandlery_BuyerForm::Close() { Leave(); }

void Tmirv_Chandlery_BuyerForm::Buy() {
    auto* home = SellStallHome();
    if (!home || cart.count == 0) return;
    // The body is built before Reset, which would otherwise take away the picks it lists. The cart
    // is reset right after sending, without waiting for the answer; an empty cart sends nothing.
    const std::string body = cart.BuyBody();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest23(body);
    cart.Reset(home->buyerStall);
}

// Both 135 and 79 repeat the name column and first row used for drawing in Update. With the window
// at top 58, row 1 starts at 58 + 79 + 27 = 164.
int32_t Tmirv_Chandlery_BuyerForm::RowAt(int32_t x, int32_t y) const { return SaleRowAt(list, x, y, left, top, 135, 224, 79); }

void Tmirv_Chandlery_BuyerForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPic(moneyBox_, left + 330, top + 59, true);
    paint.DrawPic(inset_, left + 248, top + 66, true);
    paint.DrawText(2, left + 256, top + 20, 0, 31, 0, 120, 24, "贩卖摊"_gbk, true);
    paint.DrawText(0, left + 90, top + 50, 0, 0xFFE0, 0, 64, 16, "项目"_gbk, true);
    paint.DrawText(0, left + 158, top + 50, 0, 0xFFE0, 0, 96, 16, "品    名"_gbk, true);
    paint.DrawText(0, left + 248, top + 50, 0, 0xFFE0, 0, 64, 16, "金额"_gbk, true);
    const auto* role = find<Tzor_Role>();
    paint.DrawText(0, left + 98, top + 362, 0, 21, 0, 80, 16, "身上金额"_gbk, true);
    paint.DrawText(0, left + 178, top + 362, 0, 21, 0, 96, 16, std::to_string(role ? role->Money() : 0), true);
    paint.DrawText(0, left + 354, top + 79, 0, 21, 0, 80, 16, "购买金额"_gbk, true);
    paint.DrawText(0, left + 434, top + 79, 0, 21, 0, 96, 16, std::to_string(cart.total), true);
}

void Tmirv_Chandlery_BuyerForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The rebuild has to come before Draw, which prints the cart's total; the other way round the
    // sum would lag one update behind the marks.
    const auto* home = SellStallHome();
    // The server's refusal clears picked marks: the cart follows the marks.
    if (home) cart.Rebuild(home->buyerStall);
    Draw();
    list.Refresh(BuyerStallCount());
    if (home) DrawSaleRows(home->buyerStall, list, left, top, 92, 135, 243, 79, RowAt(manager.pointerX, manager.pointerY), true);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_Chandlery_BuyerForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    auto* home = SellStallHome();
    const auto* men = find<Tzor_ManManager>();
    if (!home) return;
    // The house owner never buys from the house's stall, even where the house is let to another.
    if (men && men->ownId == home->ownerId) return SellStallSay("你是贩卖摊主人 无法点选此栏位"_gbk);
    const int32_t i = RowAt(x, y);
    if (i < 0) return;
    const int32_t e = list.firstRow + i;
    if (e >= BuyerStallCount()) return;
    // Set before the pick is tried, so the pressed row is highlighted even when the cart refuses
    // it.
    list.chosenRow = e;
    const auto* role = find<Tzor_Role>();
    // Without a role the money counts as 0. The two refusals tell the player why; other results
    // pass silently and show through the marks and the total.
    switch (cart.PickRow(home->buyerStall, e, role ? role->Money() : 0)) {
        case housestall::StallCart::Pick::TooDear:
            SellStallSay("你的金钱不足或购买金额超过6百万  此物品将不被列入"_gbk);
            break;
        case housestall::StallCart::Pick::TooMany: SellStallSay("你已经超过收购数量"_gbk); break;
        default: break;
    }
}
