#pragma once
// The item grid that item windows embed: 36 x 36 cells on a 40-pixel pitch, up to four tabs above it and
// a scroll bar beside it. Each tab keeps its own list of cell records; the visible cells show a window of
// rows of the current tab's list. An item dragged from a cell of one grid and dropped on a cell of another
// grid of the same window runs the target's acceptance events, then moves (or swaps) the records. A grid
// in by-kind mode mirrors the own character's first four bag pages, and items dropped into it go to the
// tab their kind selects.
//
// The tab buttons and the scroll bar are children of the grid's window, placed from the grid's place at
// set-up, so a window positions the grid (SetBounds) before any set-up. The cell images are children of
// the grid but positioned in the window's client space.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class TDask_ScrollBar;
class Tzor_TabButton;
class TDask_Grid;
class TDask_GridImage;

class TDask_Grid : public Tzor_GrBasic {
public:
    // One record of a tab (packed to 9 bytes where the game keeps it).
    struct GridCell {
        uint16_t Item = 0;  // 0 = empty
        uint16_t Value = 0;
        uint8_t Uses = 0;
        uint8_t SlotState = 0;  // low 7 bits the slot state, bit 7 a flag
        uint8_t Display = 0;    // 1 shown, 3 present but not shown, 0 cleared
        uint8_t Movable = 0;
        uint8_t OriginId = 0;   // GridId of the grid whose fill or AddItem made it
        friend bool operator==(const GridCell&, const GridCell&) = default;
    };

    // An entry of the own child's item groups.
    struct GridItemEntry {
        uint16_t item = 0;
        uint16_t value = 0;
        uint8_t uses = 0;
        uint8_t state = 0;
    };

    // (item, value, uses, flag, cell index, name) -> false stops the operation that asked.
    using CellEvent = std::function<bool(uint16_t item, uint16_t value, uint8_t uses, uint8_t flag, uint16_t index,
                                         const std::string& name)>;
    static constexpr int32_t BagTabs = 4;
    static constexpr int32_t Pitch = 40;
    static constexpr int32_t CellSize = 36;

    // The own child's four item groups (310 entries each); unset or short answers mean no items.
    static Hook<std::vector<GridItemEntry>(int32_t group)> childItemsOf;

    explicit TDask_Grid(Tzor_GrBasic* parent = nullptr);

    void SetPicture(std::string_view name);
    // All three counts 0: the standard bag layout filled from the bag (by kind); otherwise a free layout.
    void Setup(uint8_t rows, uint8_t columns, uint8_t tabs, uint8_t gridId);
    void SetupForChild();
    void SetupFilteredBag(int32_t mode);
    // Rectangles are (x, y, width, height) relative to the grid's left and top.
    void SetUpScrollBar(const UiRect& barRect, std::string_view upPicture, const UiRect& upRect,
                        std::string_view downPicture, const UiRect& downRect, std::string_view thumbPicture,
                        const UiRect& thumbRect, uint8_t thumbTravel, uint8_t rowsPerPage);
    void FillFromBag();
    void FillFromChildItems();

    // Tabs are 1-based here.
    void AddItem(int32_t tab, uint16_t item, uint16_t value, uint8_t uses, uint8_t slotState);
    void PutItem(int32_t tab, uint16_t item, uint16_t value, uint8_t uses, uint8_t movable);
    void AddItemByKind(uint16_t item, uint16_t value, uint8_t uses, uint8_t slotState, uint8_t movable);
    void PutItemAt(uint16_t item, uint16_t value, uint8_t uses, uint8_t slotState, uint8_t movable, int32_t index,
                   bool atIndex);
    // tabIndex 0-based.
    bool FillFirstEmptyCell(uint16_t item, uint16_t value, uint8_t uses, uint8_t slotState, uint8_t movable,
                            int32_t tabIndex);
    void RemoveItem(uint16_t item, uint16_t value, uint8_t uses, int32_t tab, int32_t index);
    void RemoveItemsByKind(uint16_t item, uint16_t value, uint8_t uses, int32_t count);
    void MoveAllItemsTo(int32_t tab, TDask_Grid& other);
    void ScrollDownRows(uint8_t n);
    void TabClick();
    void HandleDrop(Tzor_Image* dragged, Tzor_Object* target);
    void SortCells();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t CurrentTab() const { return id; }
    // The record at a list position of a tab (0-based), or null outside the lists.
    GridCell* CellAt(int32_t tabIndex, int32_t index);
    int32_t CountOf(int32_t tabIndex) const;
    // The list position a cell image shows in the current tab.
    int32_t IndexOfImage(const TDask_GridImage& image) const;
    // 1..4 for the bag page that an item's kind selects, 0 for none.
    static int32_t TabOfItem(uint16_t item);

    uint8_t GridId = 0;
    std::vector<int32_t> FirstRows;
    std::vector<Tzor_TabButton*> TabButtons;
    std::vector<std::vector<TDask_GridImage*>> CellImages;  // [column][row]
    bool ByKind = false;
    bool DragLocked = false;
    bool SwapLocked = false;
    uint8_t RowCount = 0;
    uint8_t ColumnCount = 0;
    uint8_t TabCount = 0;
    TDask_ScrollBar* ScrollBar = nullptr;
    std::vector<std::vector<GridCell>> CellLists;
    // The owning window's control events, set when it makes the grid; an event left empty lets the
    // operation go on (a click does nothing more, a drop is accepted).
    std::function<bool(uint16_t item, int32_t tab)> OnCanDrop;
    CellEvent OnCellClick;
    CellEvent OnCellRightClick;
    CellEvent OnDropIn;
    CellEvent OnDropReplace;
    CellEvent OnDropInFromCell;

private:
    // Owner of the tabs and the bar: the grid's window (the grid itself when it has none).
    Tzor_GrBasic* Window();
    void MakeTabs(int32_t count, bool withPictures);
    void MakeCells(int32_t columns, int32_t rows);
    void MakeStandardBar();
    void StandardLayout(bool withPictures);
    void RefreshBar(int32_t tabIndex);
    GridCell MadeCell(uint16_t item, uint16_t value, uint8_t uses, uint8_t state, uint8_t movable) const;
    void DropOnEmpty(TDask_Grid& target, const GridCell& src, int32_t srcIndex, int32_t targetIndex);
    void DropOnOccupied(TDask_Grid& target, const GridCell& src, int32_t srcIndex, int32_t targetIndex);
};

class TDask_GridImage : public Tzor_Image {
public:
    static constexpr uint32_t TooltipDelayMs = 400;
    using Tzor_Image::Tzor_Image;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void FireEnter() override;
    void FireLeave() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The drop first (a plain click is a drop on its own cell, which does nothing), then OnCellClick with
    // the record read after it.
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    TDask_Grid* Grid() const;
    // The cell's screen rectangle: the grid places its cells in its window's coordinates, so it is the
    // window's client origin + the cell's place (the control tree's rectangle would add the grid's
    // place a second time).
    UiRect ScreenRect() const;

    bool HoverPending = false;
    uint32_t HoverStart = 0;
    int32_t Column = 0;
    int32_t Row = 0;
};
