/*
 * Shows lists of items as a scrolling, tabbed grid of cell images and lets the user drag items
 * between two grids. The contents live in CellLists, one list per tab; the images hold no items
 * and work out on each Draw which cell they stand for, from the current tab, the tab's first
 * visible row and their own column and row. A Setup call must come first, since it creates the
 * images and sizes the lists. Drops run in the source grid, which asks the target's handlers
 * before either grid changes. Tab numbers count from 1 in the item-adding and removing calls, but
 * from 0 in CellAt, CountOf and FillFirstEmptyCell.
 */
#include "itemwin/dask_grid.h"

#include <algorithm>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_tpu_chin.h"
#include "itemwin/zor_iteminfoform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

Hook<std::vector<TDask_Grid::GridItemEntry>(int32_t group)> TDask_Grid::childItemsOf{"TDask_Grid.childItemsOf"};

namespace {
constexpr int32_t GridChildGroupEntries = 310;
// Draw paints only cells whose display value is 1, so an item in any state other than 0 or 0x80
// keeps its place in the list but looks empty.
uint8_t GridDisplayOf(uint8_t state) { return state == 0 || state == 0x80 ? 1 : 3; }
// The third tab never shows these items.
bool GridHiddenOnThirdTab(uint16_t item) { return item >= 47037 && item <= 47072; }
// An unset handler counts as consent, so a grid without handlers accepts everything. The index is
// narrowed to 16 bits here, which is why the lists stop growing at 0xFFFF cells.
bool GridAsk(const TDask_Grid::CellEvent& e, uint16_t item, uint16_t value, uint8_t uses, uint8_t flag,
             int32_t index, const std::string& name) {
    return !e || e(item, value, uses, flag, static_cast<uint16_t>(index), name);
}
}  // namespace

// ---- cell images -----------------------------------------------------------------------------------------

TDask_Grid* TDask_GridImage::Grid() const { return dynamic_cast<TDask_Grid*>(Parent()); }

UiRect TDask_GridImage::ScreenRect() const {
    const TDask_Grid* grid = Grid();
    const UiPoint o = grid ? grid->Origin() : UiPoint{};
    // The cell's left and top already include the grid's own position, added in MakeCells, so only
    // the origin is added here; adding the grid's left and top again would shift the cells twice.
    return {o.x + left, o.y + top, o.x + left + width, o.y + top + height};
}

void TDask_GridImage::Draw() {
    TDask_Grid* grid = Grid();
    // Set first and cleared only once an icon has been painted, so every early return leaves the
    // cell marked empty. The mouse handlers and HandleDrop rely on this flag, which therefore
    // reflects the last Draw.
    hidden = true;
    if (!grid) return;
    const UiRect r = ScreenRect();
    const int32_t tab = grid->CurrentTab();
    const int32_t index = grid->IndexOfImage(*this);
    const int32_t count = grid->CountOf(tab);
    if (count == 0 || index < 0 || index > count - 1) return;
    picture = 0;
    if (tab < 0 || tab > 3) return;
    const TDask_Grid::GridCell* cell = grid->CellAt(tab, index);
    if (!cell || cell->Item == 0 || cell->Display != 1 || (cell->SlotState & 0x7F) >= 16) return;
    if (tab == 2 && GridHiddenOnThirdTab(cell->Item)) return;
    int32_t x = r.left;
    int32_t y = r.top;
    if (dragging) {
        if (auto* manager = find<Tzor_MenuHandler>()) {
            // While dragged, the icon follows the pointer, but r stays at the cell's place, and
            // that is where the item information opens.
            x = manager->pointerX - 18;
            y = manager->pointerY - 18;
        }
    }
    Painter().DrawItemIcon(x, y, cell->Item, true);
    hidden = false;
    picture = cell->Item;
    if (HoverPending && FrameTick - HoverStart > TooltipDelayMs) {
        // Clearing the flag before the call makes the information open once per hover rather than
        // on each later frame.
        HoverPending = false;
        if (auto* info = find<Tzor_ItemInfoForm>()) info->ShowItem(cell->Item, cell->Value, cell->Uses, r.left, r.top, -1);
    }
}

void TDask_GridImage::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // A dragged image must not claim the pointer, or it would hide the cell beneath it that should
    // receive the drop. Empty cells do claim it, which is what makes them possible targets.
    if (dragging) return;
    if (ScreenRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
}

void TDask_GridImage::FireEnter() {
    Tzor_Image::FireEnter();
    // A wait already running is not restarted, so a repeated enter event cannot put off the item
    // information.
    if (HoverPending) return;
    HoverStart = FrameTick;
    HoverPending = true;
}

void TDask_GridImage::FireLeave() {
    Tzor_Image::FireLeave();
    HoverPending = false;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->OpenPopup(nullptr);
}

void TDask_GridImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseDown(shift, x, y);
    HoverPending = false;
}

void TDask_GridImage::MouseUp(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseUp(shift, x, y);
    TDask_Grid* grid = Grid();
    // A cell that painted no icon reports no click. The lookup comes after the base class has
    // handled the release, so the handler gets what the cell holds by then; its answer is ignored.
    if (hidden || !grid) return;
    const int32_t index = grid->IndexOfImage(*this);
    const TDask_Grid::GridCell* cell = grid->CellAt(grid->CurrentTab(), index);
    if (!cell) return;
    GridAsk(grid->OnCellClick, cell->Item, cell->Value, cell->Uses, cell->Movable, index, std::string());
}

void TDask_GridImage::RightMouseDown(uint8_t, int32_t, int32_t) {
    HoverPending = false;
    TDask_Grid* grid = Grid();
    if (hidden || !grid) return;
    const int32_t index = grid->IndexOfImage(*this);
    const TDask_Grid::GridCell* cell = grid->CellAt(grid->CurrentTab(), index);
    if (!cell) return;
    GridAsk(grid->OnCellRightClick, cell->Item, cell->Value, cell->Uses, cell->Movable, index, std::string());
}

// ---- the grid: set-up ----------------------------------------------------------------------------------

TDask_Grid::TDask_Grid(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) { picture = -1; }

// Tabs and scroll bar are created on this object, so they are siblings of the grid when it has a
// parent, while the cell images are children of the grid itself. Without a parent the grid serves
// as its own window.
Tzor_GrBasic* TDask_Grid::Window() { return Parent() ? Parent() : this; }

void TDask_Grid::SetPicture(std::string_view name) { picture = Painter().FindPic(name); }

void TDask_Grid::MakeTabs(int32_t count, bool withPictures) {
    static const char* const names[BagTabs] = {"tab001", "tab002", "tab003", "tab004"};
    const bool simplified = IsSimplifiedChinese(false);
    for (int32_t i = 0; i < count; ++i) {
        auto* tab = new Tzor_TabButton(Window());
        // Tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels; Update takes care
        // of which lies on top.
        tab->SetBounds(left + 50 * i, top - 20, 56, 20);
        tab->OnClick = [this] { TabClick(); };
        tab->id = i;
        tab->enabled = true;
        // The second test keeps the index inside the name table when more than four tabs are asked
        // for; the extra ones get no picture here.
        if (withPictures && i < BagTabs)
            tab->picture = Painter().FindPic(std::string(names[i]) + (simplified ? "s" : ""));
        TabButtons.push_back(tab);
    }
    id = 0;
    if (!TabButtons.empty()) TabButtons[0]->SetSelected(true);
}

// Images are stored by column first, CellImages[column][row], whereas the item lists run row by
// row; IndexOfImage converts between the two.
void TDask_Grid::MakeCells(int32_t columns, int32_t rows) {
    CellImages.assign(static_cast<size_t>(columns), {});
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            auto* cell = new TDask_GridImage(this);
            cell->SetBounds(left + 4 + Pitch * i, top + 4 + Pitch * j, CellSize, CellSize);
            cell->Column = i;
            cell->Row = j;
            cell->enabled = true;
            cell->SetVisible(true);
            // The handler is bound to the grid that owns the dragged image, so inside HandleDrop
            // this is the source and the target has to be found from the other image.
            cell->OnDrop = [this](Tzor_Image* dragged, Tzor_Object* target) { HandleDrop(dragged, target); };
            CellImages[static_cast<size_t>(i)].push_back(cell);
        }
    }
}

void TDask_Grid::MakeStandardBar() {
    auto* bar = new TDask_ScrollBar(Window());
    bar->SetBounds(left + 205, top, 27, 168);
    bar->SetUpButtonPicture("scr001");
    bar->SetUpButtonBounds(left + 209, top + 5, 18, 20);
    bar->SetDownButtonPicture("scr002");
    bar->SetDownButtonBounds(left + 209, top + 144, 18, 20);
    bar->SetThumbPicture("scr003");
    bar->SetThumbBounds(left + 206, top + 28, 24, 20);
    bar->trackPicture = -1;
    // The limit is a position in the window, not a distance, hence the added top. The thumb starts
    // at top + 28, which leaves it 92 pixels of travel.
    bar->thumb->maxPos = top + 120;
    bar->heldPicture = Painter().FindPic("vscrBG1");
    bar->trackWidth = 26;
    bar->heldPictureHeight = 112;
    bar->rowsShown = 4;
    ScrollBar = bar;
}

// Creates the 5 by 4 layout with its tabs and bar but leaves CellLists alone, so each caller has
// to fill or size the lists itself afterwards.
void TDask_Grid::StandardLayout(bool withPictures) {
    MakeTabs(BagTabs, withPictures);
    MakeCells(5, 4);
    MakeStandardBar();
    FirstRows.assign(BagTabs, 0);
    RowCount = 4;
    ColumnCount = 5;
    TabCount = BagTabs;
}

void TDask_Grid::Setup(uint8_t rows, uint8_t columns, uint8_t tabs, uint8_t gridId) {
    GridId = gridId;
    // Three zeros ask for the standard bag grid, which needs a nonzero GridId and gets 1 if none
    // was given. If only rows or columns is zero, nothing is built and just GridId has been
    // stored.
    if (rows == 0 && columns == 0 && tabs == 0) {
        if (GridId == 0) GridId = 1;
        StandardLayout(true);
        FillFromBag();
        ByKind = true;
        return;
    }
    if (rows == 0 || columns == 0) return;
    FirstRows.assign(std::max<size_t>(tabs, 1), 0);
    if (tabs > 0) MakeTabs(tabs, false);
    id = 0;
    MakeCells(columns, rows);
    // A grid without tabs still needs one list and one first row, hence the minimum of 1 although
    // TabCount stays 0.
    CellLists.assign(std::max<size_t>(tabs, 1), {});
    RowCount = rows;
    ColumnCount = columns;
    TabCount = tabs;
    // The single list starts with one row of blank cells, so 5 columns give 5 cells that
    // FillFirstEmptyCell can use before anything has to be appended.
    if (tabs == 0) CellLists[0].assign(columns, TDask_Grid::GridCell{});
}

void TDask_Grid::SetupForChild() {
    ByKind = true;
    GridId = 1;
    StandardLayout(true);
    FillFromChildItems();
}

void TDask_Grid::SetupFilteredBag(int32_t mode) {
    GridId = 1;
    StandardLayout(true);
    CellLists.assign(BagTabs, {});
    // Pages count from 1 here. Mode 2, for example, takes class 2 items from pages 1 and 2 and
    // three fixed item numbers from page 3; page 4 gives it nothing. An unknown mode passes no
    // item and leaves the grid empty.
    auto passes = [mode](int32_t page, uint16_t item) {
        int32_t socket = 0;
        const int32_t cls = GetSpecialItemClass(item);
        switch (mode) {
            case 1: return page <= 2 ? cls == 1 : page == 4 && item >= 61901 && item <= 61921;
            case 2: return page <= 2 ? cls == 2 : page == 3 && (item == 37297 || item == 37298 || item == 37305);
            case 3: return page <= 2 ? IsSocketedItem(item, socket) : page == 4 && cls == 4;
            case 4: return page == 4 && (cls == 4 || cls == 5);
            default: return false;
        }
    };
    if (const Tzor_Role* role = find<Tzor_Role>()) {
        for (int32_t p = 1; p <= BagTabs; ++p) {
            const BagPage& page = role->Page(p);
            for (const InventorySlot& slot : page.slots) {
                if (slot.item == 0 || !passes(p, slot.item)) continue;
                // Only passing items are appended, without blanks for the others, so an index in
                // this grid is not a slot number in the bag.
                CellLists[static_cast<size_t>(p - 1)].push_back(MadeCell(slot.item, slot.value, slot.uses, slot.state, 1));
            }
        }
    }
    ByKind = true;
}

void TDask_Grid::SetUpScrollBar(const UiRect& barRect, std::string_view upPicture, const UiRect& upRect,
                                std::string_view downPicture, const UiRect& downRect, std::string_view thumbPicture,
                                const UiRect& thumbRect, uint8_t thumbTravel, uint8_t rowsPerPage) {
    // The rectangles carry (x, y, width, height) in left, top, right, bottom.
    auto* bar = new TDask_ScrollBar(Window());
    bar->SetBounds(left + barRect.left, top + barRect.top, barRect.right, barRect.bottom);
    bar->SetUpButtonPicture(upPicture);
    bar->SetUpButtonBounds(left + upRect.left, top + upRect.top, upRect.right, upRect.bottom);
    bar->SetDownButtonPicture(downPicture);
    bar->SetDownButtonBounds(left + downRect.left, top + downRect.top, downRect.right, downRect.bottom);
    bar->SetThumbPicture(thumbPicture);
    bar->SetThumbBounds(left + thumbRect.left, top + thumbRect.top, thumbRect.right, thumbRect.bottom);
    // The travel is the thumb's lowest position measured from the top of the grid, not from where
    // the thumb starts.
    bar->thumb->maxPos = top + thumbTravel;
    bar->rowsShown = rowsPerPage;
    ScrollBar = bar;
}

// Stamps the cell with this grid's id as its origin; the drop code later refuses to move it into a
// grid with the same id.
TDask_Grid::GridCell TDask_Grid::MadeCell(uint16_t item, uint16_t value, uint8_t uses, uint8_t state, uint8_t movable) const {
    return {item, value, uses, state, GridDisplayOf(state), movable, GridId};
}

void TDask_Grid::FillFromBag() {
    CellLists.assign(BagTabs, {});
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role) return;
    for (int32_t p = 1; p <= BagTabs; ++p) {
        const BagPage& page = role->Page(p);
        // The page's length is clamped to the slot array, so a negative or oversized value cannot
        // lead the loop outside it.
        const int32_t n = std::clamp(page.length, 0, BagPage::Slots);
        auto& list = CellLists[static_cast<size_t>(p - 1)];
        for (int32_t i = 0; i < n; ++i) {
            const InventorySlot& s = page.slots[static_cast<size_t>(i)];
            // Empty slots become blank cells instead of being skipped, so that cell i still stands
            // for slot i of the page.
            list.push_back(s.item == 0 ? TDask_Grid::GridCell{} : MadeCell(s.item, s.value, s.uses, s.state, 1));
        }
    }
}

void TDask_Grid::FillFromChildItems() {
    CellLists.assign(BagTabs, {});
    if (!childItemsOf) return;
    for (int32_t g = 0; g < BagTabs; ++g) {
        std::vector<TDask_Grid::GridItemEntry> entries = childItemsOf(g);
        if (entries.size() > GridChildGroupEntries) entries.resize(GridChildGroupEntries);
        const auto n = std::count_if(entries.begin(), entries.end(), [](const TDask_Grid::GridItemEntry& e) { return e.item != 0; });
        auto& list = CellLists[static_cast<size_t>(g)];
        list.assign(static_cast<size_t>(n), TDask_Grid::GridCell{});
        size_t to = 0;
        for (ptrdiff_t i = 0; i < n; ++i) {
            const TDask_Grid::GridItemEntry& e = entries[static_cast<size_t>(i)];
            if (e.state != 0 && e.state != 0x80) continue;
            // Only kept entries advance the write position, so they end up packed at the front.
            // Five items of which two are in another state give three filled cells followed by two
            // blank ones.
            list[to++] = {e.item, e.value, e.uses, e.state, 1, 1, GridId};
        }
    }
}

// ---- content ---------------------------------------------------------------------------------------------

TDask_Grid::GridCell* TDask_Grid::CellAt(int32_t tabIndex, int32_t index) {
    if (tabIndex < 0 || tabIndex >= static_cast<int32_t>(CellLists.size())) return nullptr;
    auto& list = CellLists[static_cast<size_t>(tabIndex)];
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// Blank cells count too: this is the length of the list, not the number of items.
int32_t TDask_Grid::CountOf(int32_t tabIndex) const {
    if (tabIndex < 0 || tabIndex >= static_cast<int32_t>(CellLists.size())) return 0;
    return static_cast<int32_t>(CellLists[static_cast<size_t>(tabIndex)].size());
}

int32_t TDask_Grid::IndexOfImage(const TDask_GridImage& image) const {
    const int32_t tab = CurrentTab();
    const int32_t first = tab >= 0 && tab < static_cast<int32_t>(FirstRows.size()) ? FirstRows[static_cast<size_t>(tab)] : 0;
    // With 5 columns and first visible row 2, the image in row 1, column 3 stands for cell (2 + 1)
    // * 5 + 3 = 18. The result may lie past the end of the list, so it needs a check before use.
    return (first + image.Row) * ColumnCount + image.Column;
}

// Returns a tab counted from 1, or 0 for an item that belongs on none. A record index of 0 is
// treated like an unknown item.
int32_t TDask_Grid::TabOfItem(uint16_t item) {
    int32_t kind = -1;
    if (const Tzor_ItemTable* table = find<Tzor_ItemTable>(); table && table->GetItemRecordIndex(item) > 0)
        kind = table->KindOf(item);
    // An item the table does not know goes to no page rather than to the weapons.
    if (kind < 0) return 0;
    if (kind < 10) return 1;
    if (kind <= 17) return 2;
    // Kinds 18 to 33 arrive here, since lower ones have returned already. Kinds 40 to 43 and those
    // above 47 match no test and end at 0.
    if (kind <= 33 || (kind >= 35 && kind <= 39) || kind == 44 || kind == 46 || kind == 47) return 3;
    if (kind == 34 || kind == 45) return 4;
    return 0;
}

void TDask_Grid::RefreshBar(int32_t tabIndex) {
    // The division drops a partly filled last row: 20 and 23 cells in 5 columns both give 4 + 4 =
    // 8. The test on ColumnCount also prevents a division by zero before set-up.
    if (ScrollBar && ColumnCount > 0) ScrollBar->SetItemCount(CountOf(tabIndex) / ColumnCount + 4);
}

void TDask_Grid::AddItem(int32_t tab, uint16_t item, uint16_t value, uint8_t uses, uint8_t slotState) {
    if (tab < 1 || tab > static_cast<int32_t>(CellLists.size())) return;
    auto& list = CellLists[static_cast<size_t>(tab - 1)];
    const TDask_Grid::GridCell made = MadeCell(item, value, uses, slotState, 1);
    auto empty = std::find_if(list.begin(), list.end(), [](const TDask_Grid::GridCell& c) { return c.Item == 0; });
    // Holes left by removed items are filled before the list grows. Unlike FillFirstEmptyCell,
    // this replaces the whole cell, so its origin becomes this grid and its display value follows
    // the state.
    if (empty != list.end())
        *empty = made;
    else if (list.size() < 0xFFFF)
        list.push_back(made);
    RefreshBar(tab - 1);
}

bool TDask_Grid::FillFirstEmptyCell(uint16_t item, uint16_t value, uint8_t uses, uint8_t slotState, uint8_t movable,
                                    int32_t tabIndex) {
    if (tabIndex < 0 || tabIndex >= static_cast<int32_t>(CellLists.size())) return false;
    auto& list = CellLists[static_cast<size_t>(tabIndex)];
    auto empty = std::find_if(list.begin(), list.end(), [](const TDask_Grid::GridCell& c) { return c.Item == 0; });
    if (empty == list.end()) return false;
    *empty = {item, value, uses, slotState, 1, movable, empty->OriginId};
    if (tabIndex == CurrentTab()) RefreshBar(tabIndex);
    return true;
}

void TDask_Grid::PutItem(int32_t tab, uint16_t item, uint16_t value, uint8_t uses, uint8_t movable) {
    // The minimum of 1 lets tab 1 work in a grid without tabs, whose TabCount is 0.
    if (tab < 1 || tab > std::max<int32_t>(TabCount, 1) || tab > static_cast<int32_t>(CellLists.size())) return;
    if (FillFirstEmptyCell(item, value, uses, 0, movable, tab - 1)) return;
    auto& list = CellLists[static_cast<size_t>(tab - 1)];
    // An appended cell gets origin 0 rather than this grid's id.
    if (list.size() < 0xFFFF) list.push_back({item, value, uses, 0, 1, movable, 0});
    if (tab - 1 == CurrentTab()) RefreshBar(tab - 1);
}

// The state parameter has no name because it is not used: PutItem stores state 0. An item without
// a tab is not added.
void TDask_Grid::AddItemByKind(uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint8_t movable) {
    if (const int32_t tab = TabOfItem(item); tab > 0) PutItem(tab, item, value, uses, movable);
}

void TDask_Grid::PutItemAt(uint16_t item, uint16_t value, uint8_t uses, uint8_t slotState, uint8_t movable,
                           int32_t index, bool atIndex) {
    const int32_t tab = CurrentTab();
    // Unless atIndex is set, the index is only a fallback: with blank cells 0 to 4, a drop at
    // index 3 lands in cell 0. With atIndex set, the cell at that index is overwritten, or the
    // item appended if the index lies outside the list.
    if (!atIndex && FillFirstEmptyCell(item, value, uses, slotState, movable, tab)) return;
    if (tab < 0 || tab >= static_cast<int32_t>(CellLists.size())) return;
    auto& list = CellLists[static_cast<size_t>(tab)];
    if (index < 0 || index >= static_cast<int32_t>(list.size())) {
        if (list.size() >= 0xFFFF) return;
        list.push_back({item, value, uses, slotState, 1, movable, 0});
        RefreshBar(tab);
        return;
    }
    TDask_Grid::GridCell& cell = list[static_cast<size_t>(index)];
    cell = {item, value, uses, slotState, 1, movable, cell.OriginId};
}

void TDask_Grid::RemoveItem(uint16_t item, uint16_t value, uint8_t uses, int32_t tab, int32_t index) {
    if (tab < 1 || tab > static_cast<int32_t>(CellLists.size())) return;
    auto& list = CellLists[static_cast<size_t>(tab - 1)];
    for (size_t i = 0; i < list.size(); ++i) {
        TDask_Grid::GridCell& c = list[i];
        // All three values must match. An index of -1 takes the first match; any other value
        // accepts only that cell, which tells identical items apart.
        if (c.Item != item || c.Value != value || c.Uses != uses) continue;
        if (index != -1 && static_cast<int32_t>(i) != index) continue;
        // The cell is blanked, not erased, so the indices of the cells after it do not move.
        c.Item = c.Value = 0;
        c.Uses = c.Movable = c.Display = 0;
        return;
    }
}

void TDask_Grid::RemoveItemsByKind(uint16_t item, uint16_t value, uint8_t uses, int32_t count) {
    const int32_t tab = TabOfItem(item);
    if (tab == 0 || tab > static_cast<int32_t>(CellLists.size())) return;
    int32_t cleared = 0;
    for (TDask_Grid::GridCell& c : CellLists[static_cast<size_t>(tab - 1)]) {
        if (c.Item != item || c.Value != value || c.Uses != uses) continue;
        c.Item = c.Value = 0;
        c.Uses = c.Movable = c.Display = 0;
        // With count 2 and three matching cells, the first two are blanked and the third stays.
        if (++cleared >= count) return;
    }
}

void TDask_Grid::MoveAllItemsTo(int32_t tab, TDask_Grid& other) {
    if (tab < 1 || tab > static_cast<int32_t>(CellLists.size())) return;
    // The loop walks a copy because RemoveItem zeroes the live cell, and the values are still
    // needed for the other grid afterwards. Passing index i blanks exactly this cell even when the
    // tab holds duplicates.
    const std::vector<TDask_Grid::GridCell> cells = CellLists[static_cast<size_t>(tab - 1)];
    for (size_t i = 0; i < cells.size(); ++i) {
        const TDask_Grid::GridCell& c = cells[i];
        if (c.Item == 0) continue;
        RemoveItem(c.Item, c.Value, c.Uses, tab, static_cast<int32_t>(i));
        other.AddItemByKind(c.Item, c.Value, c.Uses, c.SlotState, 1);
    }
}

void TDask_Grid::ScrollDownRows(uint8_t n) {
    if (!ScrollBar) return;
    for (uint8_t i = 0; i < n; ++i) ScrollBar->LineDown();
}

void TDask_Grid::TabClick() {
    // The choice is read from the window's id, so that must hold the clicked tab's number before
    // this runs. The grid's own id follows only if the tab has a list.
    const int32_t chosen = Window()->id;
    for (size_t i = 0; i < TabButtons.size(); ++i) TabButtons[i]->SetSelected(static_cast<int32_t>(i) == chosen);
    if (chosen < 0 || chosen >= static_cast<int32_t>(CellLists.size())) return;
    id = chosen;
    if (!ScrollBar) return;
    // The one bar serves all tabs, so it goes back to the top, takes the new tab's size and is
    // then stepped down to the row saved for that tab. Draw is what saves the row, so the old
    // value is still there after the scroll to the top.
    ScrollBar->ScrollToTop();
    RefreshBar(id);
    const int32_t first = id < static_cast<int32_t>(FirstRows.size()) ? FirstRows[static_cast<size_t>(id)] : 0;
    ScrollDownRows(static_cast<uint8_t>(std::clamp(first, 0, 255)));
}

void TDask_Grid::SortCells() {
    for (auto& list : CellLists) {
        for (size_t j = 0; j < list.size(); ++j) {
            for (size_t k = j + 1; k < list.size(); ++k) {
                const TDask_Grid::GridCell& a = list[j];
                const TDask_Grid::GridCell& b = list[k];
                // Puts the smallest item number at j and lets a blank cell, or one in state 17,
                // give way to whatever stands at k. Items 5, 0, 3 become 3, 0, 5 and then 3, 5, 0,
                // so blanks gather at the end.
                if (a.Item == 0 || a.SlotState == 17 || (b.Item != 0 && b.Item < a.Item)) std::swap(list[j], list[k]);
            }
        }
    }
}

// ---- drag and drop ---------------------------------------------------------------------------------------

void TDask_Grid::HandleDrop(Tzor_Image* dragged, Tzor_Object* target) {
    auto* source = dynamic_cast<TDask_GridImage*>(dragged);
    auto* onto = dynamic_cast<TDask_GridImage*>(target);
    if (DragLocked || !source || !onto) return;
    TDask_Grid* other = onto->Grid();
    if (!other || other == this) return;
    // Two grids that both sort by kind must show the same tab, since the item will be filed on the
    // tab of its kind.
    if (ByKind && other->ByKind && other->CurrentTab() != CurrentTab()) return;
    const int32_t srcIndex = IndexOfImage(*source);
    const TDask_Grid::GridCell* src = CellAt(CurrentTab(), srcIndex);
    if (!src) return;
    const int32_t targetIndex = other->IndexOfImage(*onto);
    // A target is empty if its last Draw painted no icon, which covers blank cells as well as
    // places past the end of the list.
    if (onto->hidden)
        DropOnEmpty(*other, *src, srcIndex, targetIndex);
    else
        DropOnOccupied(*other, *src, srcIndex, targetIndex);
}

void TDask_Grid::DropOnEmpty(TDask_Grid& target, const TDask_Grid::GridCell& srcRef, int32_t srcIndex, int32_t targetIndex) {
    // Works on a copy, since the reference points into this grid's list and the handlers called
    // below may change that list.
    const TDask_Grid::GridCell src = srcRef;
    // A cell never goes into a grid whose id equals its origin, so two grids sharing a GridId
    // cannot exchange cells stamped by MadeCell.
    if (src.Movable == 0 || src.OriginId == target.GridId) return;
    if (target.OnCanDrop && !target.OnCanDrop(src.Item, target.CurrentTab())) return;
    // Both questions come before any change, so a refusal leaves both grids as they were. The
    // first carries the target index and this grid's caption, the second the source index and the
    // target's caption.
    if (!GridAsk(target.OnDropIn, src.Item, src.Value, src.Uses, 0, targetIndex, caption)) return;
    if (!GridAsk(target.OnDropInFromCell, src.Item, src.Value, src.Uses, 0, srcIndex, target.caption)) return;
    if (target.ByKind)
        target.AddItemByKind(src.Item, src.Value, src.Uses, src.SlotState, 1);
    else
        target.PutItemAt(src.Item, src.Value, src.Uses, src.SlotState, 1, targetIndex, false);
    // The source cell is looked up afresh after the handlers have run. It is blanked but keeps its
    // origin.
    if (TDask_Grid::GridCell* cell = CellAt(CurrentTab(), srcIndex)) *cell = {0, 0, 0, 0, 3, 0, cell->OriginId};
}

void TDask_Grid::DropOnOccupied(TDask_Grid& target, const TDask_Grid::GridCell& srcRef, int32_t srcIndex, int32_t targetIndex) {
    const TDask_Grid::GridCell src = srcRef;
    const TDask_Grid::GridCell* tp = target.CellAt(target.CurrentTab(), targetIndex);
    if (!tp || target.DragLocked || target.SwapLocked) return;
    // The displaced item is copied before PutItemAt overwrites its cell; the copy is what later
    // goes back to the source.
    const TDask_Grid::GridCell shown = *tp;
    if (src.Movable == 0 || src.OriginId == target.GridId || shown.Movable == 0) return;
    if (target.OnCanDrop && !target.OnCanDrop(src.Item, target.CurrentTab())) return;
    // The target is first asked to give up its item, then to take the new one. The flag passed is
    // 1 in these two calls, where DropOnEmpty passes 0, so a handler can tell a replacement from a
    // plain drop.
    if (!GridAsk(target.OnDropReplace, shown.Item, shown.Value, shown.Uses, 1, targetIndex, std::string())) return;
    if (!GridAsk(target.OnDropIn, src.Item, src.Value, src.Uses, 1, targetIndex, caption)) return;
    if (!GridAsk(target.OnDropInFromCell, src.Item, src.Value, src.Uses, 0, srcIndex, target.caption)) return;
    if (target.ByKind) {
        target.AddItemByKind(src.Item, src.Value, src.Uses, src.SlotState, 1);
        // The displaced item stays where it is; the dropped one has left the source as in any other drop,
        // so it never shows twice.
        if (TDask_Grid::GridCell* cell = CellAt(CurrentTab(), srcIndex)) *cell = {0, 0, 0, 0, 3, 0, cell->OriginId};
        return;
    }
    target.PutItemAt(src.Item, src.Value, src.Uses, src.SlotState, 1, targetIndex, true);
    if (ByKind) {
        // The displaced item is filed while the dropped one still fills its cell, so it cannot
        // land there. Filing may grow the list and move its cells, hence the new lookup on the
        // next line.
        AddItemByKind(shown.Item, shown.Value, shown.Uses, shown.SlotState, 1);
        if (TDask_Grid::GridCell* cell = CellAt(CurrentTab(), srcIndex)) *cell = TDask_Grid::GridCell{};
        return;
    }
    // With neither grid sorting by kind, the two items simply trade places, and the source cell
    // keeps its origin.
    if (TDask_Grid::GridCell* cell = CellAt(CurrentTab(), srcIndex))
        *cell = {shown.Item, shown.Value, shown.Uses, shown.SlotState, 1, 1, cell->OriginId};
}

// ---- per frame -------------------------------------------------------------------------------------------

void TDask_Grid::Draw() {
    if (!visible) return;
    const UiPoint o = Origin();
    if (picture >= 0) Painter().DrawPic(picture, o.x + left, o.y + top, true);
    if (!ScrollBar) return;
    // Remembers the bar's row for the current tab on every frame. IndexOfImage reads this value,
    // so the cells follow the bar through it, and TabClick uses it to restore the tab.
    if (id >= 0 && id < static_cast<int32_t>(FirstRows.size())) FirstRows[static_cast<size_t>(id)] = ScrollBar->firstRow;
    ScrollBar->Draw();
}

// Cells paint themselves from their own Update, while the background and scroll bar are painted by
// Draw, which is not called from here.
void TDask_Grid::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The selected tab runs once more so that it lies over its neighbours where they overlap.
    if (TabCount > 0 && id >= 0 && id < static_cast<int32_t>(TabButtons.size())) TabButtons[static_cast<size_t>(id)]->Update(manager);
    for (auto& column : CellImages)
        for (TDask_GridImage* cell : column) cell->Update(manager);
}
