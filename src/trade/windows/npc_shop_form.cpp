/*
 * Shows the shop: the bag and the stock as two scrolling grids, and a basket that belongs to
 * either buying or selling. The form holds only scroll and display state; goods, baskets, totals
 * and mode sit in the store object, which is looked up again at each use because it can vanish
 * while a dialog is open. Cells hold no item: they ask the form what lies at their place and hand
 * clicks back to it. The store should be registered before the form is made, since the constructor
 * counts the rows from it.
 */
#include "trade/windows/npc_shop_form.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/vosk_store.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "itemwin/zor_iteminfoform.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t GridTop = 128, BagLeft = 72, StockLeft = 320, BasketLeft = 572, BasketTop = 71;
// The thumb's top edge travels between these two, 116 pixels in all.
constexpr int32_t ThumbMin = 146, ThumbMax = 262;

const char* Pic(const char* plain, const char* simplified) { return IsSimplifiedChinese(false) ? simplified : plain; }

TVosk_Store* Store() { return find<TVosk_Store>(); }

std::string ItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

// Full rows of five, rounded up, plus three spare ones: 12 items give 3 + 3 = 6 rows, and none
// still give 3.
int32_t RowsFor(int32_t n) { return (n + 4) / 5 + 3; }

}  // namespace

// ---- cells ----

TVosk_ItemImage::TVosk_ItemImage(TVosk_Store_Form* owner, Kind aKind, int32_t aColumn, int32_t aRow)
    : Tzor_Image(owner), kind(aKind), column(aColumn), row(aRow), owner_(owner) {
    visible = enabled = true;
}

void TVosk_ItemImage::Draw() {
    // Fetched anew each frame, so scrolling, a mode change or a sale shows without telling the
    // cells.
    const TVosk_Store_Form::Shown s = owner_->CellContent(*this);
    picture = s.item;
    if (s.item == 0) return;
    const UiPoint o = Origin();
    Painter().DrawItemIcon(o.x + left, o.y + top, s.item, true);
}

void TVosk_ItemImage::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    if (!hovering || FrameTick - hoverStart <= TooltipDelayMs) return;
    // Cleared before the content check, so an empty cell isn't asked again either until the
    // pointer enters anew.
    hovering = false;  // once per hover
    const TVosk_Store_Form::Shown s = owner_->CellContent(*this);
    if (s.item == 0) return;
    const UiRect r = ScreenRect();
    if (auto* info = find<Tzor_ItemInfoForm>()) info->ShowItem(s.item, s.value, s.uses, r.left, r.top, s.price);
}

void TVosk_ItemImage::FireEnter() {
    // A repeated enter must not restart the delay, or the item window might never open.
    if (hovering) return;
    hoverStart = FrameTick;
    hovering = true;
}

void TVosk_ItemImage::FireLeave() {
    hovering = false;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->OpenPopup(nullptr);
}

void TVosk_ItemImage::MouseDown(uint8_t, int32_t, int32_t) { owner_->CellClicked(*this); }
void TVosk_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) { owner_->CellRightClicked(*this); }

// ---- the window ----

TVosk_Store_Form::TVosk_Store_Form() {
    SetBounds(50, 60, 737, 408);
    background_ = Painter().FindPic(Pic("buy001", "buy001s"));
    // Grid 0 is the bag and grid 1 the stock; rowCount, topRow and the thumbs share this index.
    for (int32_t grid = 0; grid < 2; ++grid) {
        const int32_t x = grid == 0 ? 277 : 525;
        MakeHudButton(this, x, 112, 16, 16, "Scr001", [this, grid] { ScrollRows(grid == 1, -1); });
        MakeHudButton(this, x, 272, 16, 16, "Scr002", [this, grid] { ScrollRows(grid == 1, 1); });
        thumbs_[static_cast<size_t>(grid)] =
            MakeShownThumb(this, Tzor_ScrollButton::Vertical, x, ThumbMin, 16, 16, ThumbMin, ThumbMax, "Scr003");
        thumbs_[static_cast<size_t>(grid)]->OnMove = [this, grid] {
            const int32_t range = rowCount[static_cast<size_t>(grid)] - VisibleRows;
            if (range <= 0) return;
            const int32_t pos = thumbs_[static_cast<size_t>(grid)]->top - ThumbMin;
            // Turns pixels into rows, rounding down: with a range of 5 and the thumb 58 pixels
            // down, 58 * 5 / 116 gives row 2. The range check above also covers a list that fits
            // without scrolling.
            topRow[static_cast<size_t>(grid)] = std::clamp(pos * range / (ThumbMax - ThumbMin), 0, range);
        };
    }
    buyTab_ = MakeHudButton(this, 77, 67, 70, 24, Pic("Buy004", "Buy004s"), [this] { SetMode(0); });
    sellTab_ = MakeHudButton(this, 150, 67, 70, 24, Pic("Buy005", "Buy005s"), [this] { SetMode(1); });
    MakeHudButton(this, 546, 327, 70, 30, "Buy002", [this] { Confirm(); });
    MakeHudButton(this, 619, 327, 70, 30, "Buy003", [this] { ClearBasket(); });
    auto* close = MakeHudButton(this, 666, 46, 16, 16, "cls002", [this] { Close(); });
    close->cursorId = 9;
    // The cells stay where they are; scrolling changes only which index each one stands for.
    for (int32_t r = 0; r < VisibleRows; ++r)
        for (int32_t c = 0; c < Columns; ++c)
            for (auto [kind, x] : {std::pair{TVosk_ItemImage::Bag, BagLeft}, std::pair{TVosk_ItemImage::Stock, StockLeft}}) {
                auto* cell = new TVosk_ItemImage(this, kind, c, r);
                cell->SetBounds(x + c * Pitch, GridTop + r * Pitch, TVosk_ItemImage::Size, TVosk_ItemImage::Size);
                cells.push_back(cell);
            }
    // Both baskets get cells on the same twelve places, and the mode decides which of the two has
    // content.
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t c = 0; c < 2; ++c)
            for (auto kind : {TVosk_ItemImage::BuyBasket, TVosk_ItemImage::SellBasket}) {
                auto* cell = new TVosk_ItemImage(this, kind, c, r);
                cell->SetBounds(BasketLeft + c * Pitch, BasketTop + r * Pitch, TVosk_ItemImage::Size, TVosk_ItemImage::Size);
                cells.push_back(cell);
            }
    // What the window shows follows the bag as the shop sees it: packed, on the shop's page.
    if (auto* role = find<Tzor_Role>()) role->PackBagPages();
    if (TVosk_Store* store = Store()) {
        // The shop page must be worked out before its length is used for the rows.
        store->RecomputeShopPage();
        rowCount = {RowsFor(store->PageLength()), RowsFor(store->stockCount)};
    }
    // Comes after the tabs are made, so that their pressed state can be set.
    SetMode(0);
    visible = true;
}

TVosk_Store_Form::~TVosk_Store_Form() {
    // Only the registered window takes itself off the register; another instance leaves the entry
    // alone.
    if (find<TVosk_Store_Form>() == this) forget<TVosk_Store_Form>(this);
}

// Counts from 0, while stock positions and bag slots count from 1, so callers add 1 for those.
// Example with five columns: the bag scrolled by 2, row 1, column 3 gives (2 + 1) * 5 + 3 = 18,
// which is slot 19. The basket is two wide and doesn't scroll, so its last cell is 5 * 2 + 1 = 11.
int32_t TVosk_Store_Form::CellIndex(const TVosk_ItemImage& cell) const {
    switch (cell.kind) {
        case TVosk_ItemImage::Bag: return (topRow[0] + cell.row) * Columns + cell.column;
        case TVosk_ItemImage::Stock: return (topRow[1] + cell.row) * Columns + cell.column;
        default: return cell.row * 2 + cell.column;
    }
}

// The one place that decides what a cell shows, for drawing and for the item window alike. An item
// of 0 means empty, which is also the answer without a store.
TVosk_Store_Form::Shown TVosk_Store_Form::CellContent(const TVosk_ItemImage& cell) const {
    const TVosk_Store* store = Store();
    if (!store) return {};
    const int32_t i = CellIndex(cell);
    const auto fromStock = [&](int32_t position) -> Shown {
        const ShopStockEntry* e = store->StockAt(position);
        return e ? Shown{e->item, e->value, e->uses, e->price} : Shown{};
    };
    const auto fromSlot = [&](int32_t slot) -> Shown {
        const InventorySlot* s = store->ReadSlot(slot);
        return s && s->item != 0 ? Shown{s->item, s->value, s->uses, static_cast<int32_t>(s->price)} : Shown{};
    };
    switch (cell.kind) {
        case TVosk_ItemImage::Bag: {
            // The sellable test takes the index from 0, the slot read below takes it from 1.
            const auto* role = find<Tzor_Role>();
            // Slots the shop does not buy keep their place but look empty.
            if (!role || !role->IsSlotSellable(store->RolePage(), i)) return {};
            return fromSlot(i + 1);
        }
        case TVosk_ItemImage::Stock: return fromStock(i + 1);
        case TVosk_ItemImage::BuyBasket:
            if (store->mode != 0 || i >= TVosk_Store::BasketSize) return {};
            // The buy basket holds stock positions, not goods, so item and price come from the
            // stock as it is now.
            return fromStock(store->buyBasket[static_cast<size_t>(i)]);
        case TVosk_ItemImage::SellBasket:
            // The sell basket holds slot numbers, with 0 for a free place.
            if (store->mode != 1 || i >= TVosk_Store::BasketSize || store->sellBasket[static_cast<size_t>(i)] == 0) return {};
            return fromSlot(store->sellBasket[static_cast<size_t>(i)]);
    }
    return {};
}

void TVosk_Store_Form::CellClicked(const TVosk_ItemImage& cell) {
    TVosk_Store* store = Store();
    // A store that isn't idle takes no clicks, so the baskets hold still meanwhile.
    if (!store || store->idle == 0) return;
    const int32_t i = CellIndex(cell);
    switch (cell.kind) {
        case TVosk_ItemImage::Bag:
            if (store->mode == 1) store->AddToSellBasket(i + 1);
            break;
        case TVosk_ItemImage::Stock:
            if (store->mode == 0) store->AddToBuyBasket(i + 1);
            break;
        case TVosk_ItemImage::BuyBasket:
            if (store->mode == 0) store->RemoveFromBuyBasket(i);
            break;
        case TVosk_ItemImage::SellBasket:
            if (store->mode == 1) store->RemoveFromSellBasket(i);
            break;
    }
    // Called to work the total out again; the label itself is refreshed from the store in Draw.
    if (store->mode == 1) store->SellTotal();
    else store->BuyTotal();
}

void TVosk_Store_Form::CellRightClicked(const TVosk_ItemImage& cell) {
    TVosk_Store* store = Store();
    if (!store || store->idle == 0) return;
    const int32_t i = CellIndex(cell);
    // The stock check is needed: AskBuyQuantity reads the entry at this position without a test of
    // its own.
    if (cell.kind == TVosk_ItemImage::Stock && store->mode == 0 && store->StockAt(i + 1)) AskBuyQuantity(i + 1);
    if (cell.kind == TVosk_ItemImage::Bag && store->mode == 1) AskSellQuantity(i + 1);
}

// Asks for a number, then for consent to the total, then sends. Both answers arrive later, so the
// handlers capture values and look the store up again instead of keeping its pointer. The caller
// must make sure that the store exists and the position holds a good.
void TVosk_Store_Form::AskBuyQuantity(int32_t position) {
    TVosk_Store* store = Store();
    store->selected = position - 1;
    const auto max = store->QuantityBuyMax(position);
    if (!max) return;  // a good that weighs nothing asks nothing
    // Kept in the store so the first answer can be checked against the limit that was shown.
    store->quantityMax = *max;
    if (*max <= 0) return notices::Notice("空间或负重不足"_gbk, 0);
    // A copy, because the answers are compared with the good as it was when the question was put.
    const ShopStockEntry entry = *store->StockAt(position);
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskNumber("请输入要购买〈"_gbk + ItemName(entry.item) + "〉的数量(1~"_gbk + std::to_string(*max) + ")", 0,
                     [position, entry](bool ok, int32_t a) {
                         TVosk_Store* s = Store();
                         if (!ok || !s) return;
                         if (a <= 0) return notices::Notice("请输入大于1的正整数"_gbk, 0);
                         if (a > s->quantityMax) return notices::Notice("空间或负重不足"_gbk, 0);
                         auto* ask = find<Tzor_OKCancelForm>();
                         if (!ask) return;
                         // Widened before multiplying: 50000 pieces at 50000 each make 2500000000,
                         // more than 32 signed bits hold.
                         const int64_t total = int64_t{a} * entry.price;
                         // The quantity travels as the question's id and comes back as n.
                         ask->AskWithId(a, "本次交易金额共"_gbk + std::to_string(total) + "两，确定吗？"_gbk,
                                        [position, entry](bool yes, int32_t n) {
                                            TVosk_Store* st = Store();
                                            // The stock may have been refilled while the question stood.
                                            const ShopStockEntry* e = st ? st->StockAt(position) : nullptr;
                                            // Sends only if the same good at the same price still
                                            // stands there, so the total agreed to is the one that
                                            // applies.
                                            if (yes && e && e->item == entry.item && e->price == entry.price)
                                                st->SendQuantityBuy(position, n);
                                        });
                     });
}

// The same two questions as for buying, but about a bag slot, counted from 1. A slot with nothing
// to sell ends it without a notice.
void TVosk_Store_Form::AskSellQuantity(int32_t slot) {
    TVosk_Store* store = Store();
    store->selected = slot - 1;
    const auto max = store->QuantitySellMax(slot);
    if (!max || *max <= 0) return;
    store->quantityMax = *max;
    // A copy of the slot, since its contents may change before the answers arrive.
    const InventorySlot chosen = *store->ReadSlot(slot);
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskNumber("请输入要卖掉〈"_gbk + ItemName(chosen.item) + "〉的数量(1~"_gbk + std::to_string(*max) + ")", 0,
                     [slot, chosen](bool ok, int32_t a) {
                         TVosk_Store* s = Store();
                         if (!ok || !s) return;
                         if (a <= 0) return notices::Notice("请输入大于1的正整数"_gbk, 0);
                         if (a > s->quantityMax) return notices::Notice("数字已超过上限"_gbk, 0);
                         auto* ask = find<Tzor_OKCancelForm>();
                         if (!ask) return;
                         const int64_t total = int64_t{a} * chosen.price;
                         ask->AskWithId(a, "本次交易金额共"_gbk + std::to_string(total) + "两，确定吗？"_gbk,
                                        [slot, chosen](bool yes, int32_t n) {
                                            TVosk_Store* st = Store();
                                            const InventorySlot* now = st ? st->ReadSlot(slot) : nullptr;
                                            // The slot must still hold the item that was asked
                                            // about; one emptied or filled with something else
                                            // sends nothing.
                                            if (yes && now && now->item == chosen.item) st->SendQuantitySell(slot, n);
                                        });
                     });
}

// Mode 0 buys and mode 1 sells. Switching leaves the other mode's basket filled, which is why
// Close clears the sell basket whatever the mode.
void TVosk_Store_Form::SetMode(uint8_t mode) {
    if (TVosk_Store* store = Store()) {
        store->mode = mode;
        totalLabel = std::to_string(mode == 1 ? store->SellTotal() : store->BuyTotal());
    }
    if (buyTab_) buyTab_->pressed = mode == 0;
    if (sellTab_) sellTab_->pressed = mode == 1;
}

void TVosk_Store_Form::Confirm() {
    if (TVosk_Store* store = Store()) store->Confirm();
}

void TVosk_Store_Form::ClearBasket() {
    TVosk_Store* store = Store();
    // Does nothing unless the store is idle, and clears only the basket of the current mode.
    if (!store || store->idle != 1) return;
    if (store->mode == 1) {
        store->ClearSellBasket();
        store->sellTotal = 0;
    } else {
        store->ClearBuyBasket();
    }
}

// Refused while the store is busy or marked as not closable; without a store the window can still
// be closed. The baskets and the bag's marks are cleared first, then the server is told, and the
// store goes last, as the steps before it use it.
void TVosk_Store_Form::Close() {
    TVosk_Store* store = Store();
    if (store && (store->idle != 1 || store->closable != 1)) return;
    ClearBasket();
    if (store) {
        // Units left marked for a sale that never went out become plain bag items again.
        store->ClearSellBasket();
        if (auto* role = find<Tzor_Role>()) role->ClearShopMarks();
    }
    auto* sender = find<Tzor_MsgSender>();
    if (sender) sender->SendOptionValue(5, 1);
    // Only a shop opened with this mark pending sends the extra command; the mark is then reset so
    // that a later close doesn't repeat it.
    if (auto* panel = find<Tzor_CommandForm>(); panel && panel->pendingItem == HeadquartersShopMark) {
        if (sender) sender->SendActionCommand(15, std::string(1, char(2)));
        panel->pendingItem = 0;
    }
    // The local pointer is dead from here on. The window may live a little longer, and its methods
    // cope with the missing store.
    if (store) destroy<TVosk_Store>();
    CloseFormLater(this);
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
}

void TVosk_Store_Form::Open() {
    // A shop already on screen is kept and brought up to date, with its mode and scroll position
    // as far as the rows allow.
    if (auto* open = find<TVosk_Store_Form>()) {
        if (auto* store = find<TVosk_Store>()) store->RecomputeShopPage();
        return open->RefreshRows();
    }
    auto& form = FormInstance<TVosk_Store_Form>();
    form.SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(&form);
        manager->SetModal(true, &form);
    }
}

void TVosk_Store_Form::RefreshRows() {
    if (TVosk_Store* store = Store()) {
        rowCount[0] = RowsFor(store->PageLength());
        // A shorter bag may leave the old position beyond the end. The inner max matters too:
        // std::clamp is undefined if its upper bound lies below the lower one.
        topRow[0] = std::clamp(topRow[0], 0, std::max(0, rowCount[0] - VisibleRows));
    }
    PlaceThumbs();
}

void TVosk_Store_Form::ScrollRows(bool stock, int32_t delta) {
    const size_t g = stock ? 1 : 0;
    topRow[g] = std::clamp(topRow[g] + delta, 0, std::max(0, rowCount[g] - VisibleRows));
    PlaceThumbs();
}

// The reverse of the thumb's move handler: with a range of 5 and top row 2, 116 * 2 / 5 = 46 puts
// the thumb at 192. Without a range it rests at the top, which also avoids a division by zero.
void TVosk_Store_Form::PlaceThumbs() {
    for (size_t g = 0; g < 2; ++g) {
        if (!thumbs_[g]) continue;
        const int32_t range = rowCount[g] - VisibleRows;
        thumbs_[g]->top = range > 0 ? ThumbMin + (ThumbMax - ThumbMin) * topRow[g] / range : ThumbMin;
    }
}

void TVosk_Store_Form::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    const TVosk_Store* store = Store();
    // Drawn only on even ticks, which makes the sold-out line flicker.
    if (store && store->stockCount == 0 && FrameTick % 2 == 0)
        paint.DrawText(0, left + 235, top + 45, 0, 0xFFE0, 0, 400, 15, " 目前东西都已卖光,明日请早 "_gbk, true);
    if (store) totalLabel = std::to_string(store->mode == 1 ? store->sellTotal : store->buyTotal);
    const auto* role = find<Tzor_Role>();
    moneyLabel = std::to_string(role ? role->Money() : 0);
    // Right-aligns in a field of 100 pixels: a text 24 wide at x 343 starts at 419 and ends at
    // 443.
    const auto right = [&](int32_t x, int32_t y, const std::string& s) {
        paint.DrawText(0, left + x + 100 - paint.TextWidth(0, s, 0), top + y, 0, 0xFFFF, 0, 100, 15, s, true);
    };
    right(343, 74, totalLabel);
    right(154, 324, moneyLabel);
}

void TVosk_Store_Form::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The background goes first, as the cells paint themselves during their own update and would
    // otherwise be covered.
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
