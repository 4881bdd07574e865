/*
 * Shows a flat item list in cells the owner has placed, scrolled by whole rows. One walk,
 * ForEachShownCell, pairs item indexes with screen rectangles, and hit testing, tooltip placement
 * and icon drawing all go through it, so they agree on which item sits where. Update does the
 * frame's work: it finds the item under the pointer, moves the hover state on and paints. The
 * press handlers work out nothing themselves and report the HoverIndex that Update left. SetLayout
 * has to run first, because without cells and a first row the walk ends at once.
 */
#include "itemwin/kit_itemgrid.h"

#include "base/frametick.h"
#include "base/global.h"
#include "itemwin/zor_iteminfoform.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

TB_ItemGrid::TB_ItemGrid(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    visible = true;
    enabled = true;
}

void TB_ItemGrid::SetLayout(uint8_t columns, uint8_t rows) {
    ColumnCount = columns;
    RowCount = rows;
    CellRects.clear();
    if (columns > 0 && rows > 0) CellRects.assign(rows, std::vector<UiRect>(columns, UiRect{}));
    LaidOut = true;
    // Rows count from 1 here; 0 is the state before any layout and stops both the walk and Update.
    FirstRow = 1;
}

void TB_ItemGrid::Clear() {
    Items.clear();
    HoverStart = 0;
}

void TB_ItemGrid::RemoveAt(int32_t index) {
    if (index >= 0 && index < Count()) Items.erase(Items.begin() + index);
}

TB_ItemGrid::Item TB_ItemGrid::GetItem(int32_t index) const {
    return index >= 0 && index < Count() ? Items[static_cast<size_t>(index)] : Item{};
}

UiRect* TB_ItemGrid::Cell(int32_t row, int32_t column) {
    if (row < 0 || row >= static_cast<int32_t>(CellRects.size())) return nullptr;
    auto& cells = CellRects[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int32_t>(cells.size())) return nullptr;
    return &cells[static_cast<size_t>(column)];
}

// Visits (item index, screen rectangle of its cell) in row order until an index passes the last item.
template <class Visit> void TB_ItemGrid::ForEachShownCell(Visit visit) const {
    // With 5 columns and FirstRow 3 the walk starts at index (3 - 1) * 5 = 10, so the cell in row
    // 1, column 2 shows item 17.
    if (Items.empty() || FirstRow == 0 || CellRects.empty()) return;
    const UiPoint o = Origin();
    const int32_t start = (FirstRow - 1) * ColumnCount;
    for (size_t i = 0; i < CellRects.size(); ++i) {
        for (size_t j = 0; j < CellRects[i].size(); ++j) {
            const int32_t index = start + static_cast<int32_t>(i) * ColumnCount + static_cast<int32_t>(j);
            if (index >= Count()) return;
            const UiRect& c = CellRects[i][j];
            // Right and bottom hold width and height, so a cell {10, 20, 36, 36} at origin (100,
            // 50) becomes {110, 70, 146, 106}. A visitor that returns true ends the walk.
            if (visit(index, UiRect{o.x + c.left, o.y + c.top, o.x + c.left + c.right, o.y + c.top + c.bottom})) return;
        }
    }
}

int32_t TB_ItemGrid::ItemIndexAtPointer() const {
    const auto* manager = find<Tzor_MenuHandler>();
    if (!manager) return -1;
    int32_t found = -1;
    ForEachShownCell([&](int32_t index, const UiRect& r) {
        if (!r.Holds(manager->pointerX, manager->pointerY)) return false;
        found = index;
        return true;
    });
    return found;
}

void TB_ItemGrid::HideTooltip() {
    if (auto* info = find<Tzor_ItemInfoForm>()) info->SetVisible(false);
}

void TB_ItemGrid::Update(Tzor_MenuHandler& manager) {
    if (!visible || Items.empty() || CellRects.empty() || FirstRow == 0) return;
    const int32_t a = ItemIndexAtPointer();
    if (a >= 0) manager.SetUnderPointer(this);
    if (a == -1 && HoverIndex >= 0) {
        HoverIndex = -1;
        TooltipShown = false;
        HideTooltip();
    } else if (a >= 0 && a != HoverIndex) {
        // A new item restarts the rest time and takes down the tooltip of the previous one.
        HoverIndex = a;
        HoverStart = FrameTick;
        TooltipShown = false;
        HideTooltip();
    } else if (a >= 0 && !TooltipShown && FrameTick - HoverStart > TooltipDelayMs) {
        ForEachShownCell([&](int32_t index, const UiRect& r) {
            if (index != a) return false;
            const Item& item = Items[static_cast<size_t>(a)];
            if (auto* info = find<Tzor_ItemInfoForm>()) info->ShowItem(item.number, item.value, item.uses, r.left, r.top, -1);
            return true;
        });
        TooltipShown = true;
    }
    ForEachShownCell([&](int32_t index, const UiRect& r) {
        Painter().DrawItemIcon(r.left, r.top, Items[static_cast<size_t>(index)].number, true);
        return false;
    });
}

// Passes on the index found by the last Update, not one computed from the press position.
void TB_ItemGrid::Fire(const IndexEvent& e) const {
    if (enabled && !Items.empty() && HoverIndex >= 0 && e) e(HoverIndex);
}

void TB_ItemGrid::DoubleClick() { Fire(OnDoubleClick); }
void TB_ItemGrid::MouseDown(uint8_t, int32_t, int32_t) { Fire(OnMouseDown); }
void TB_ItemGrid::MouseUp(uint8_t, int32_t, int32_t) { Fire(OnMouseUp); }
void TB_ItemGrid::RightMouseDown(uint8_t, int32_t, int32_t) { Fire(OnRightMouseDown); }
