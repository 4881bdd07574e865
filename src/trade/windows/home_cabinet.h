#pragma once
// The house's storage cabinet and bookcase: one visit object each (one global instance), made when the
// server lets the player use the piece, with its window. A press moves one item at once; the shelves
// change at the press and the answers confirm with a notice and adjust the count. Closing sends the
// release and frees the visit and its window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "trade/windows/carried_icon.h"
#include "trade/windows/home_storage_rules.h"
#include "itemwin/storage_grid.h"
#include "ui/zor_menu.h"

class Tzor_ScrollBar;

class RALD_PlayerBoxHandle {
public:
    // Empties the shelves, opens the window and asks for the contents (157/6).
    RALD_PlayerBoxHandle(uint8_t furniture, int32_t kind);
    // Takes its window along when it is still open.
    ~RALD_PlayerBoxHandle();

    // The contents answer: the shelf layout of the kind, then the entries.
    void Fill(std::string_view entries);
    // Into the first empty record and 157/7; nothing with all forty taken.
    void StoreItem(uint16_t item, uint16_t value, uint8_t uses);
    // 157/8 for the record at (shelf, shelf top row + row), which empties at once.
    void WithdrawItem(int32_t shelf, int32_t row);
    // The withdrawal answer lowers the count.
    void Withdrawn();
    // The window and the visit go, and 157/14 releases the piece.
    static void Close();

    uint8_t furniture = 0;
    int32_t kind = 0;
    HomeShelves shelves;
};

class RALD_PlayerBookHandle {
public:
    RALD_PlayerBookHandle(uint8_t furniture, int32_t kind);
    ~RALD_PlayerBookHandle();

    // Empties the shelves and loads the carried manuals from bag page 3.
    void Clear();
    void Fill(std::string_view entries);
    void StoreBook(int32_t column, int32_t row);
    void WithdrawBook(int32_t shelf, int32_t row);
    // The withdrawal answer: the count drops and the manual shows on the carried side again.
    void Withdrawn(uint16_t item, uint16_t value, uint8_t uses);
    static void Close();

    uint8_t furniture = 0;
    int32_t kind = 0;
    HomeShelves shelves;
    CarriedManuals carried;
};

// The cabinet and bookcase windows share the shelf side: 5 x 4 cells from the shelf top row, with a bar
// that reaches row 4 for the eight-row kinds and does not move for the four-row ones.
class HomeShelfForm : public Tzor_Form {
public:
    void SetShelfRows(int32_t layout);
    int32_t ShelfTopRow() const { return shelfTop; }
    void Update(Tzor_MenuHandler& manager) override;

    int32_t shelfTop = 0, shelfMax = 0;
    Tzor_ScrollBar* shelfBar = nullptr;
    std::vector<StorageGridCell*> shelfCells;  // row by row, five to a row
    // The item whose icon rides on the pointer from a left press until the button is released.
    CarriedIcon carriedIcon;

protected:
    // Shelf cells at x0 + pitch * column, y0 + 40 * row; `press` gets the shelf and the record's row.
    void BuildShelves(int32_t x0, int32_t pitch, int32_t y0, int32_t barX, int32_t barY, const HomeShelves* (*shelves)(),
                      void (*press)(int32_t shelf, int32_t row));
    void DrawCommon(const char* title, int32_t titleX, int32_t hintY);
    int32_t background_ = -1;
};

class RALD_PlayerBoxItemImage : public StorageGridCell {
public:
    using StorageGridCell::StorageGridCell;
};

class RALD_PlayerBoxItemForm : public HomeShelfForm {
public:
    static constexpr int32_t Width = 619, Height = 418;
    RALD_PlayerBoxItemForm();
    ~RALD_PlayerBoxItemForm() override;
    void Draw() override;
    // A press on a bag cell: the refusals, then the store.
    void BagCellClicked(int32_t page, int32_t slot);

    StorageGrid bag;
};

class RALD_PlayerBookItemImage : public StorageGridCell {
public:
    using StorageGridCell::StorageGridCell;
};

class RALD_PlayerBookItemForm : public HomeShelfForm {
public:
    static constexpr int32_t Width = 527, Height = 401;
    RALD_PlayerBookItemForm();
    ~RALD_PlayerBookItemForm() override;
    void Draw() override;
};
