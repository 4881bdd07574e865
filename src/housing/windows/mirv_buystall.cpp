/*
 * Runs the purchase stall window and the small dialog that takes a quantity and a sum of money.
 * Open builds the catalogue; a resident's press on a row stores selectedRow and opens the dialog,
 * whose Confirm checks the amounts, takes a slot id and sends the request. A press on a
 * wanted-item cell instead copies that entry into the controller and opens the confirmation
 * dialog, which acts on confirmMode. The lists and the selection live in the controller's
 * purchaseStall, looked up afresh at each use, so the forms themselves hold only scrolling and
 * display state.
 */
#include "housing/windows/mirv_buystall.h"

#include <algorithm>
#include <array>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "housing/house_stall.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_dialogs.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_manmanager.h"

namespace {

// The thumb's highest and lowest top inside the window. They serve both as the drag limits and,
// for the maximum, as the cap in PlaceThumb, so the two uses stay in step.
constexpr int32_t BuyThumbMin = 107, BuyThumbMax = 306;

void BuyStallSay(const std::string& text) { notices::Notice(text, 0); }

// Answers 0 while there is no man manager, and the resident check then runs with that id.
int32_t BuyStallOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

bool BuyStallResident() {
    const auto* home = find<Tmirv_homeHandle>();
    return home && housestall::IsResident(*home, BuyStallOwnId());
}

// Null when the controller doesn't exist; callers test for it before touching the lists.
HousePurchaseStall* BuyStall() {
    auto* home = find<Tmirv_homeHandle>();
    return home ? &home->purchaseStall : nullptr;
}

}  // namespace

// ---- the house item cell --------------------------------------------------------------------------------

void Tmirv_FurnitureItemImage::Draw() {
    // The cell's own picture on its way to a drop is drawn by the pointer, not here.
    if (dragging) return;
    // The entry is read again at each draw, so the cell follows the controller without being told
    // of changes. drawnItem and picture are set before the empty check, so a cell whose entry has
    // gone doesn't keep its old item.
    const StorageCellItem shown = Shown();
    drawnItem = shown.item;
    picture = shown.item;
    if (shown.item == 0) return;
    const UiPoint origin = Origin();
    Painter().DrawItemIcon(origin.x + left, origin.y + top, shown.item, true);
    if (hovering && FrameTick - hoverStart > TooltipDelayMs) {
        // Clearing the flag makes the tooltip open once per hover instead of on each later frame.
        // A cell with no priceOf passes -1.
        hovering = false;
        if (auto* info = find<Tzor_ItemInfoForm>())
            info->ShowItem(shown.item, shown.value, shown.uses, left, top, priceOf ? priceOf(*this) : -1);
    }
}

// The pointer is recorded whatever Draw did, including its early return for an empty entry; that
// is how an empty cell still receives presses.
void Tmirv_FurnitureItemImage::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
}

int32_t Tmirv_FurnitureItemImage::FurnitureKindOf(uint16_t item) {
    static constexpr std::array<uint8_t, 22> Kinds{1,  2,  8,  7,  22, 3,  4,  6, 5,  19, 18,
                                                   12, 11, 20, 21, 14, 13, 16, 15, 10, 9, 17};
    // The subtraction turns the item number into a table index: 49501 gives 0 and 49522 gives 21,
    // the last of the 22 entries. The subscript itself isn't checked, so the range test and the
    // table length must change together.
    return item >= 49501 && item <= 49522 ? Kinds[static_cast<size_t>(item - 49501)] : 0;
}

// A press ends the hover, so a tooltip still waiting for its delay doesn't open over whatever the
// press brings up.
void Tmirv_FurnitureItemImage::MouseDown(uint8_t, int32_t, int32_t) {
    hovering = false;
    if (onPress) onPress(*this, false);
}

void Tmirv_FurnitureItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
    hovering = false;
    if (onPress) onPress(*this, true);
}

// ---- the purchase stall window ---------------------------------------------------------------------------

Tmirv_RegraterForm::Tmirv_RegraterForm() {
    SetBounds(135, 58, Width, Height);
    background_ = orgwin::Pic("home10");
    inset_ = orgwin::Pic("home20");
    MakeHudButton<Tzor_CloseButton>(this, 463, 36, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton(this, 356, 83, 16, 20, "pad002", [this] { PageUp(); });
    MakeHudButton(this, 356, 329, 16, 20, "pad003", [this] { PageDown(); });
    thumb = new Tzor_ScrollButton(this);
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->SetBounds(351, BuyThumbMin, 10, 10);
    thumb->picture = orgwin::Pic("scr003");
    thumb->SetMinPos(BuyThumbMin);
    thumb->SetMaxPos(BuyThumbMax);
    // Dragging changes firstRow only; the release then puts the thumb at the place calculated for
    // that row.
    thumb->OnMove = [this] { ThumbDragged(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    thumb->visible = thumb->enabled = true;
    // Rows are the outer loop, so cells are added in the order of Entry(): slots[e] is the cell of
    // entry e. Column 1 of row 5 is entry 11, placed at 443, 288.
    for (int32_t r = 0; r < Tmirv_FurnitureItemImage::Rows; ++r)
        for (int32_t c = 0; c < Tmirv_FurnitureItemImage::Columns; ++c) {
            auto* cell = new Tmirv_FurnitureItemImage(this, c, r);
            cell->SetBounds(403 + 40 * c, 88 + 40 * r, StorageGridCell::Size, StorageGridCell::Size);
            // The cell gets its content through this callback and stores no copy. A missing stall
            // or an entry outside the wanted list yields an empty item, which Draw leaves blank.
            cell->source = [](const StorageGridCell& self) -> StorageCellItem {
                const HousePurchaseStall* stall = BuyStall();
                const int32_t e = static_cast<const Tmirv_FurnitureItemImage&>(self).Entry();
                if (!stall || e < 0 || e >= housestall::WantedLimit) return {};
                const WantedEntry& w = stall->wanted[static_cast<size_t>(e)];
                return {w.item, w.valueA, w.valueB};
            };
            cell->priceOf = [](const Tmirv_FurnitureItemImage& self) -> int32_t {
                const HousePurchaseStall* stall = BuyStall();
                const int32_t e = self.Entry();
                if (!stall || e < 0 || e >= housestall::WantedLimit) return -1;
                return stall->wanted[static_cast<size_t>(e)].valueC;
            };
            cell->onPress = [this](StorageGridCell& self, bool right) {
                SlotPressed(static_cast<Tmirv_FurnitureItemImage&>(self), right);
            };
            slots.push_back(cell);
        }
    if (auto* home = find<Tmirv_homeHandle>()) {
        // The cells now belong to the purchase stall; Close hands them back by setting 1.
        home->itemSlotOwner = 2;
        home->itemSlotsReady = 1;
    }
    visible = true;
}

Tmirv_RegraterForm::~Tmirv_RegraterForm() { forget<Tmirv_RegraterForm>(this); }

int32_t Tmirv_RegraterForm::EntryCount() const {
    const HousePurchaseStall* stall = BuyStall();
    return stall ? static_cast<int32_t>(stall->catalogue.size()) : 0;
}

void Tmirv_RegraterForm::Open() {
    if (HousePurchaseStall* stall = BuyStall()) {
        // The catalogue has to be built before EntryCount is read below, since that is its size.
        // The selection is an index into the old list, so it is reset along with it.
        housestall::BuildCatalogue(*stall, find<Tzor_ItemTable>());
        stall->selectedRow = -1;
    }
    firstRow = 0;
    // The row count is settled here for the first page and isn't recalculated while paging.
    shownRows = housestall::ShownRowsFor(EntryCount(), firstRow);
    PlaceThumb();
    orgwin::ShowModal(this);
}

void Tmirv_RegraterForm::Close() {
    if (auto* home = find<Tmirv_homeHandle>()) {
        home->itemSlotOwner = 1;
        housestall::ClearPurchaseStall(home->purchaseStall);
    }
    // The quantity dialog works on a row of the list just cleared, so it goes together with the
    // window.
    if (auto* q = find<Tmirv_InPutQForm>()) q->Close();
    CloseFormLater(this);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest29();
}

void Tmirv_RegraterForm::PageUp() {
    // Clamped at the top: after a drag to row 4, one page up gives 0 and not -6.
    if (firstRow >= 1) firstRow = std::max(0, firstRow - housestall::ShownRows);
    PlaceThumb();
}

void Tmirv_RegraterForm::PageDown() {
    // With 25 entries and ten rows a page, firstRow goes 0, 10, 20: 10 is below 15 and still
    // moves, 20 isn't and stays. The last page then holds entries 20 to 24 and five empty rows.
    if (firstRow < EntryCount() - housestall::ShownRows) firstRow += housestall::ShownRows;
    PlaceThumb();
}

void Tmirv_RegraterForm::PlaceThumb() {
    const int32_t count = EntryCount();
    // A page past the last full page (25 entries, first row 20) keeps the thumb at the end of its track.
    thumb->top = std::min(BuyThumbMax, thumb->TopForRow(firstRow, count, housestall::ShownRows));
}

void Tmirv_RegraterForm::ThumbDragged() {
    const int32_t count = EntryCount();
    // A list that fits on one page has nothing to scroll, so the drag leaves firstRow alone.
    if (count > housestall::ShownRows) firstRow = thumb->RowAtTop(count, housestall::ShownRows);
}

// Only the name column counts, and each row's hit area is 17 high in a pitch of 27, so the gaps
// between rows belong to none. A point at left + 150, top + 120 lies in row 1, which starts at top
// + 114. The answer is a row on screen and may lie past the end of the list: callers add firstRow
// and check the result against EntryCount.
int32_t Tmirv_RegraterForm::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < shownRows; ++i) {
        const int32_t rowTop = top + FirstRowY + RowPitch * i;
        if (UiRect{left + 134, rowTop, left + 225, rowTop + 17}.Holds(x, y)) return i;
    }
    return -1;
}

void Tmirv_RegraterForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    paint.DrawPic(inset_, left + 288, top + 79, true);
    paint.DrawText(2, left + 226, top + 20, 0, 31, 0, 120, 24, "收购摊"_gbk, true);
    paint.DrawText(0, left + 90, top + 62, 0, 0xFFE0, 0, 64, 16, "项目"_gbk, true);
    paint.DrawText(0, left + 150, top + 62, 0, 0xFFE0, 0, 96, 16, "品    名"_gbk, true);
    paint.DrawText(0, left + 235, top + 62, 0, 0xFFE0, 0, 64, 16, "数量"_gbk, true);
    paint.DrawText(0, left + 276, top + 62, 0, 0xFFE0, 0, 64, 16, "金额"_gbk, true);
}

void Tmirv_RegraterForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    const HousePurchaseStall* stall = BuyStall();
    const int32_t count = EntryCount();
    // The number of rows is fixed when the list opens: a page past the last full one draws its ten rows
    // with empty ones at the end, never more rows than the window holds.
    const int32_t lit = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t i = 0; i < shownRows; ++i) {
        const int32_t e = firstRow + i;
        // Rows past the list (a last page that is not full) show an empty name and zero amounts.
        const Rmirv_BeRegraterType none{};
        const Rmirv_BeRegraterType& row = stall && e >= 0 && e < count ? stall->catalogue[static_cast<size_t>(e)] : none;
        const int32_t y = top + FirstRowY + RowPitch * i;
        const bool under = i == lit;
        const uint16_t fg = under ? 0xFFE0 : 0xFFFF, bg = under ? 0xF800 : 0;
        paint.DrawText(0, left + 88, y, 0, 0xFFFF, 0, 48, 16, std::to_string(e + 1), true);
        paint.DrawText(0, left + 134, y, 0, fg, bg, 96, 16, row.name, !under);
        paint.DrawText(0, left + 235, y, 0, fg, bg, 48, 16, std::to_string(row.wantedCount), !under);
        paint.DrawText(0, left + 276, y, 0, fg, bg, 72, 16, std::to_string(row.setAside), !under);
        // Drawn last, so an item that is already wanted keeps this colour for its name even while
        // the pointer is on the row.
        if (row.set) paint.DrawText(0, left + 134, y, 0, 0xFFE0, 0, 96, 16, row.name, true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_RegraterForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    HousePurchaseStall* stall = BuyStall();
    if (!stall) return;
    // This check and the limit check come before the row lookup, so their refusals answer a press
    // wherever on the form it lands.
    if (!BuyStallResident()) return BuyStallSay("你不是收购摊主人 无法点选此栏位"_gbk);
    // Twelve wanted items fill every slot id: a thirteenth is refused before anything is marked.
    if (housestall::CountWanted(*stall) >= housestall::WantedLimit) return BuyStallSay("你已经超过收购数量"_gbk);
    const int32_t i = RowAt(x, y);
    if (i < 0) return;
    const int32_t e = firstRow + i;
    // A row past the list has no item to want.
    if (e >= EntryCount()) return;
    // The index in the catalogue, not on the screen: row 3 with firstRow 10 stores 13, displayed
    // as number 14. The dialog's Confirm reads it from the stall.
    stall->selectedRow = e;
    if (stall->catalogue[static_cast<size_t>(e)].set)
        return BuyStallSay("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选"_gbk);
    FormInstance<Tmirv_InPutQForm>().Open();
}

void Tmirv_RegraterForm::SlotPressed(Tmirv_FurnitureItemImage& cell, bool right) {
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    const int32_t e = cell.Entry();
    if (e < 0 || e >= housestall::WantedLimit) return;
    const bool resident = housestall::IsResident(*home, BuyStallOwnId());
    if (!right && resident) return BuyStallSay("你是收购摊主人 无法点选此栏位左键"_gbk);
    if (right && !resident) return BuyStallSay("你不是收购摊主人 无法点选此栏位右键"_gbk);
    const WantedEntry& w = home->purchaseStall.wanted[static_cast<size_t>(e)];
    // The confirmation dialog takes its mode, texts and slot from these controller fields, and its
    // constructor already reads confirmMode, so they must be filled before it opens.
    home->confirmMode = right ? 4 : 3;
    home->purchaseSlot = w.marker;
    home->selectedWantedItem = w.item;
    home->purchaseName = w.name;
    home->purchaseCount = w.count;
    home->purchaseTotal = w.price;
    // An empty entry overwrites the fields too, so nothing of an earlier press remains in them,
    // but no dialog opens.
    if (w.item == 0) return;
    Tmirv_OkCancelForm::Open();
}

// ---- the quantity and money dialog -----------------------------------------------------------------------

Tmirv_InPutQForm::Tmirv_InPutQForm() {
    SetBounds(300, 200, 192, 192);
    SetBorderWidth(8);
    background_ = orgwin::Pic("home13", "home13s");
    auto makeEditor = [this](int32_t y) {
        auto* e = new Tzor_Editor(this);
        e->SetBounds(15, y, 132, 18);
        e->SetMaxLength(16);
        e->fontColor = 0xFFE0;
        e->backColor = 0;
        e->visible = e->enabled = true;
        return e;
    };
    quantity = makeEditor(48);
    money = makeEditor(118);
    quantity->OnEnterKey = [this] { if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(money); };
    // Copies the handler as it is now, so it must follow the assignment of OnEnterKey.
    quantity->OnTab = quantity->OnEnterKey;
    money->OnEnterKey = [this] { Confirm(); };
    money->OnTab = [this] { if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(quantity); };
    MakeHudButton(this, 25, 150, 48, 20, orgwin::PicName("flw002", "flw002s"), [this] { Confirm(); });
    MakeHudButton(this, 107, 150, 48, 20, orgwin::PicName("flw003", "flw003s"), [this] { Close(); });
    visible = true;
}

Tmirv_InPutQForm::~Tmirv_InPutQForm() { forget<Tmirv_InPutQForm>(this); }

void Tmirv_InPutQForm::Open() {
    orgwin::ShowModal(this);
    // Set after ShowModal so that typing starts in the quantity field.
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(quantity);
}

void Tmirv_InPutQForm::Close() { CloseFormLater(this); }

void Tmirv_InPutQForm::Confirm() {
    const auto* role = find<Tzor_Role>();
    // Both refusals leave the dialog open. Text that isn't a number clears both fields, while
    // amounts over a limit stay there to be corrected. Without a role the money counts as 0.
    const housestall::WantedInput check = housestall::CheckWantedAmounts(
        housedlg::ParseAmount(quantity->Text()), housedlg::ParseAmount(money->Text()), role ? role->Money() : 0);
    if (check == housestall::WantedInput::NotANumber) {
        quantity->Clear();
        money->Clear();
        return BuyStallSay("请输入正确数字"_gbk);
    }
    if (check == housestall::WantedInput::OverLimits)
        return BuyStallSay("你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"_gbk);
    // The dereferences here and below rely on the check above having turned away text that
    // ParseAmount can't read.
    const int32_t q = *housedlg::ParseAmount(quantity->Text());
    const int32_t m = *housedlg::ParseAmount(money->Text());
    HousePurchaseStall* stall = BuyStall();
    // Both amounts have been read from the editors by now; after Close only local values and the
    // stall are used. A selection that no longer fits the catalogue ends quietly on the next line.
    Close();
    if (!stall || stall->selectedRow < 0 || static_cast<size_t>(stall->selectedRow) >= stall->catalogue.size()) return;
    const uint16_t item = stall->catalogue[static_cast<size_t>(stall->selectedRow)].item;
    // The slot id is taken before the answer; a refusal (188/18) frees it again.
    const uint8_t slot = housestall::TakeSlotId(*stall);
    // Slot id 0 stands for no id, and then nothing is sent.
    if (slot == 0) return;
    std::string body;
    bytes::PutU8(body, slot);
    bytes::PutU16(body, item);
    // The quantity is narrowed to 16 bits, which relies on the quantity limit in the check above.
    bytes::PutU16(body, static_cast<uint16_t>(q));
    bytes::PutI32(body, m);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendHouseRequest17(body);
}

void Tmirv_InPutQForm::Draw() { Painter().DrawPic(background_, left, top, true); }
