/*
 * Shows the bag inside another window and reports which slot was pressed. StorageGridRows holds
 * the current page and each page's scroll position and turns a cell's column and row into a slot
 * number. The cells keep no item of their own: every frame, and again on each press, they ask
 * BagItemAt, which reads the role's bag. Tabs and scroll bar change only the rows state, so the
 * next drawn frame shows the new slots.
 */
#include "itemwin/storage_grid.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "itemwin/zor_iteminfoform.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {
constexpr uint16_t SgBeltBag = 40943;
}  // namespace

// ---- rows --------------------------------------------------------------------------------------------------

int32_t StorageGridRows::LastRowOf(int32_t pageLength) { return std::max((pageLength + 4) / 5 - 1, 0); }

// The last row comes from the page length rounded up to full rows of five: 12 slots give (12 + 4)
// / 5 - 1 = 2, and an empty page gives -1, which is raised to 0. A top row still in range is kept,
// so a refresh does not lose the scroll position.
void StorageGridRows::RefreshRows(const Tzor_Role* role) {
    for (int32_t p = 1; p <= Pages; ++p) {
        const auto i = static_cast<size_t>(p - 1);
        lastRow[i] = role ? LastRowOf(std::clamp(role->Page(p).length, 0, BagPage::Slots)) : 0;
        topRow[i] = std::clamp(topRow[i], 0, lastRow[i]);
    }
}

void StorageGridRows::SelectPage(int32_t p) {
    if (p >= 1 && p <= Pages) page = p;
}

void StorageGridRows::ScrollTo(int32_t top) { topRow[static_cast<size_t>(page - 1)] = std::clamp(top, 0, LastRow()); }

// ---- cells -------------------------------------------------------------------------------------------------

StorageGridCell::StorageGridCell(Tzor_GrBasic* owner, uint8_t aKind, int32_t aColumn, int32_t aRow)
    : Tzor_Image(owner), kind(aKind), column(aColumn), row(aRow) {
    visible = enabled = true;
}

// Reads the item afresh, so a slot that empties hides its cell in the same frame without any
// notice from the bag.
void StorageGridCell::Draw() {
    const StorageCellItem shown = Shown();
    drawnItem = shown.item;
    hidden = shown.item == 0;
    picture = shown.item;
    if (hidden) return;
    const UiPoint origin = Origin();
    Painter().DrawItemIcon(origin.x + left, origin.y + top, shown.item, true);
    if (hovering && FrameTick - hoverStart > TooltipDelayMs) {
        // Cleared so the tooltip is opened once per hover and not again each frame.
        hovering = false;
        if (auto* info = find<Tzor_ItemInfoForm>())
            info->ShowItem(shown.item, shown.value, shown.uses, origin.x + left, origin.y + top, -1);
    }
}

void StorageGridCell::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Runs after Draw, which has just settled the hidden flag; an empty cell is not recorded as
    // under the pointer.
    if (!hidden) RecordWhenUnderPointer(manager);
}

void StorageGridCell::FireEnter() {
    // Repeated enter calls during one hover must not restart the delay.
    if (hovering) return;
    hoverStart = FrameTick;
    hovering = true;
}

void StorageGridCell::FireLeave() {
    hovering = false;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->OpenPopup(nullptr);
}

void StorageGridCell::MouseDown(uint8_t, int32_t, int32_t) {
    // A press cancels a tooltip that is still waiting. The item is then asked for again, since the
    // slot may have emptied after the last frame.
    hovering = false;
    if (Shown().item == 0) return;
    if (onPress) onPress(*this, false);
}

void StorageGridCell::RightMouseDown(uint8_t, int32_t, int32_t) {
    hovering = false;
    if (Shown().item == 0) return;
    if (onPress) onPress(*this, true);
}

// ---- the grid on its window -----------------------------------------------------------------------------

void StorageGrid::Build(Tzor_GrBasic& window, const Layout& layout,
                        std::function<void(int32_t page, int32_t slot, bool right)> press) {
    UiPainter& paint = Painter();
    static const char* const Names[StorageGridRows::Pages] = {"tab001", "tab002", "tab003", "tab004"};
    for (int32_t p = 1; p <= StorageGridRows::Pages; ++p) {
        auto* tab = new Tzor_TabButton(&window);
        tab->SetBounds(layout.tabX + 50 * (p - 1), layout.tabY, 56, 20);
        tab->picture = paint.FindPic(std::string(Names[p - 1]) + (layout.simplifiedTabs ? "s" : ""));
        tab->visible = tab->enabled = true;
        tab->id = p;
        // The controls capture this grid's address, so it must stay in place for as long as they
        // can call back.
        tab->OnClick = [this, p] { SelectPage(p); };
        tabs[static_cast<size_t>(p - 1)] = tab;
    }
    tabs[0]->SetSelected(true);
    // One shared handler serves all twenty cells instead of a copy in each; an empty one makes
    // presses do nothing.
    auto shared = std::make_shared<std::function<void(int32_t, int32_t, bool)>>(std::move(press));
    for (int32_t r = 0; r < StorageGridRows::VisibleRows; ++r)
        for (int32_t c = 0; c < StorageGridRows::Columns; ++c) {
            auto* cell = new StorageGridCell(&window, 0, c, r);
            cell->SetBounds(layout.cellX + 40 * c, layout.cellY + 40 * r, StorageGridCell::Size, StorageGridCell::Size);
            cell->source = [this](const StorageGridCell& self) { return BagItemAt(self.column, self.row); };
            cell->onPress = [this, shared](StorageGridCell& self, bool right) {
                // The slot is worked out at press time: with top row 2, the cell in row 1, column
                // 3 gives (2 + 1) * 5 + 3 = 18.
                if (*shared) (*shared)(rows.page, rows.SlotOf(self.column, self.row), right);
            };
            cells.push_back(cell);
        }
    bar = new Tzor_ScrollBar(&window);
    bar->SetBounds(layout.barX, layout.barY, 26, 166);
    UseItemListScrollLook(*bar, 110);
    bar->OnChange = [this] { ScrollChanged(); };
    RefreshRows();
}

void StorageGrid::SetBar() {
    if (bar) bar->SetRange(0, rows.LastRow(), rows.TopRow());
}

void StorageGrid::RefreshRows() {
    rows.RefreshRows(find<Tzor_Role>());
    SetBar();
}

void StorageGrid::SelectPage(int32_t page) {
    // A page outside 1..4 leaves rows.page as it was, and the loop below then marks that page's
    // tab again.
    rows.SelectPage(page);
    for (int32_t p = 1; p <= StorageGridRows::Pages; ++p)
        if (auto* tab = tabs[static_cast<size_t>(p - 1)]) tab->SetSelected(p == rows.page);
    if (refreshRowsOnTab) RefreshRows();
    else SetBar();
}

void StorageGrid::ScrollChanged() {
    if (bar) rows.ScrollTo(bar->position);
}

StorageCellItem StorageGrid::BagItemAt(int32_t column, int32_t row) const {
    const auto* role = find<Tzor_Role>();
    const int32_t slot = rows.SlotOf(column, row);
    // On a full page scrolled to its last row, the lower visible rows point past the page's slots;
    // those cells get an empty item instead of a read beyond the array.
    if (!role || slot < 0 || slot >= BagPage::Slots || !role->IsSlotTradable(rows.page, slot)) return {};
    const InventorySlot& s = role->Page(rows.page).slots[static_cast<size_t>(slot)];
    return {s.item, s.value, s.uses};
}

// The first matching reason wins. Without an item table the class counts as 0, so only the other
// tests can refuse.
std::string BankStoreRefusal(const Tzor_Role& role, int32_t page, const InventorySlot& slot, bool restricted) {
    if (page == 3 && slot.item == SgBeltBag && role.HasBeltItems()) return "请先卸下霹雳腰包上的东西"_gbk;
    if (restricted) return "此物品不可储存"_gbk;
    const auto* table = find<Tzor_ItemTable>();
    const uint8_t itemClass = table ? table->ClassAt(table->GetItemRecordIndex(slot.item)) : 0;
    if (itemClass == 10 || itemClass == 11 || !IsItemMovable(slot.item, itemguard::Storage)) return "此物品不可储存"_gbk;
    return {};
}
