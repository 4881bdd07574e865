#pragma once
// The bag as every storage and trade window shows it: four page tabs, five cells to a row, four rows
// visible, scrolled by rows. A press on a cell does not drag anything; it hands the window the slot it
// shows, and the window starts its own request at once. The rows arithmetic, the cells and the slot
// choices live here once; a window places the grid and says what a press does.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class Tzor_Role;
class Tzor_ScrollBar;
class Tzor_TabButton;
struct InventorySlot;

// Which page is shown and how far each page is scrolled; each page keeps its own top row.
struct StorageGridRows {
    static constexpr int32_t Pages = 4, Columns = 5, VisibleRows = 4;
    // The last row a page can scroll to: the row of its last counted slot, 0 for an empty page.
    static int32_t LastRowOf(int32_t pageLength);
    // Last rows from the bag's page lengths (all 0 without a bag); top rows beyond them come down.
    void RefreshRows(const Tzor_Role* role);
    // 1..4; other pages are ignored.
    void SelectPage(int32_t page);
    void ScrollTo(int32_t topRow);
    int32_t TopRow() const { return topRow[static_cast<size_t>(page - 1)]; }
    int32_t LastRow() const { return lastRow[static_cast<size_t>(page - 1)]; }
    // The slot of the current page a cell shows.
    int32_t SlotOf(int32_t column, int32_t row) const { return (TopRow() + row) * Columns + column; }

    int32_t page = 1;
    std::array<int32_t, Pages> topRow{}, lastRow{};
};

// What a cell shows: an item (0 for nothing) with its value and uses.
struct StorageCellItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

// One 36 x 36 cell. It asks its source what to show each frame; a hidden cell (nothing to show) is
// neither drawn nor pressed. Hovering more than 400 ms shows the item's tooltip.
class StorageGridCell : public Tzor_Image {
public:
    static constexpr int32_t Size = 36;
    static constexpr uint32_t TooltipDelayMs = 400;
    StorageGridCell(Tzor_GrBasic* owner, uint8_t kind, int32_t column, int32_t row);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void FireEnter() override;
    void FireLeave() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    StorageCellItem Shown() const { return source ? source(*this) : StorageCellItem{}; }

    uint8_t kind = 0;
    int32_t column = 0, row = 0;
    bool hovering = false;
    uint32_t hoverStart = 0;
    uint16_t drawnItem = 0;
    std::function<StorageCellItem(const StorageGridCell&)> source;
    // right = false for the left button.
    std::function<void(StorageGridCell&, bool right)> onPress;
};

// The bag side of a storage or trade window: the tabs, the twenty cells and the bar, made on the window.
class StorageGrid {
public:
    struct Layout {
        int32_t tabX = 76, tabY = 139;    // tab 1; the others 50 pixels apart
        int32_t cellX = 79, cellY = 162;  // cell (0, 0); a 40-pixel pitch
        int32_t barX = 280, barY = 159;
        bool simplifiedTabs = false;      // "tab001s".. on the simplified display
    };
    // The layout of the bank and strong-box windows.
    static Layout Common() { return {}; }

    // Makes the controls on the window; `press` gets the page and slot of a pressed bag cell.
    void Build(Tzor_GrBasic& window, const Layout& layout,
               std::function<void(int32_t page, int32_t slot, bool right)> press);
    // Last rows again from the bag, the bar set to the current page.
    void RefreshRows();
    // A tab press: only that tab selected, its own top row kept; the rows are counted again unless the
    // window keeps those of its making.
    void SelectPage(int32_t page);
    // The bar moved: its position is the current page's top row.
    void ScrollChanged();
    // The bag slot a cell shows now (item 0 when the slot is empty, busy or out of the page).
    StorageCellItem BagItemAt(int32_t column, int32_t row) const;

    StorageGridRows rows;
    std::array<Tzor_TabButton*, StorageGridRows::Pages> tabs{};
    std::vector<StorageGridCell*> cells;
    Tzor_ScrollBar* bar = nullptr;
    // The bank counts the rows only when its window is made; the other windows on every tab press.
    bool refreshRowsOnTab = true;

private:
    void SetBar();
};

// The bank's refusals before any request, in their order: the belt bag on page 3 while it carries
// something, a listed special item (`restricted`, the options' test), class 10 and 11, then the
// storage mode of the movement guard. Empty when the item may be stored, else the notice to show.
std::string BankStoreRefusal(const Tzor_Role& role, int32_t page, const InventorySlot& slot, bool restricted);
