#pragma once
// The house purchase stall: the resident lists what the stall buys (an item, a quantity and the money
// offered for it, at most twelve), visitors sell to it. The window lists every purchasable item with what
// is wanted of it and shows the wanted items in twelve cells; the small dialog takes the quantity and the
// money of a new wanted item. What the window decides lives in features/housing/house_stall.h; the list,
// the wanted items and their slot ids live in the housing controller, where the stall messages fill them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "itemwin/storage_grid.h"
#include "ui/zor_menu.h"

class Tzor_Editor;
class Tzor_ScrollButton;
class Tmirv_homeHandle;

// An item cell of the house windows. Its owner window says what it shows and what a press does; the
// controller's itemSlotOwner tells which window the cells belong to (1 house attributes, 2 purchase
// stall, 3 a sales-stall buyer). Unlike a bag cell, an empty cell still takes the pointer and its
// presses, so the window can answer a press on an empty slot with its refusal.
class Tmirv_FurnitureItemImage : public StorageGridCell {
public:
    static constexpr int32_t Columns = 2, Rows = 6;
    Tmirv_FurnitureItemImage(Tzor_GrBasic* owner, int32_t column, int32_t row) : StorageGridCell(owner, 0, column, row) {}
    // The stall cells' entry: row x 2 + column, 0..11.
    int32_t Entry() const { return row * Columns + column; }

    // The icon, and after 400 ms of hovering the tooltip with the entry's price field, opened at the
    // cell's place inside its window (not its screen place).
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The price field of the shown entry (the item table's price), -1 for none.
    std::function<int32_t(const Tmirv_FurnitureItemImage&)> priceOf;

    // The furniture kind (1..22) of a furniture item 49501..49522; 0 for any other item.
    static int32_t FurnitureKindOf(uint16_t item);
};

class Tmirv_RegraterForm : public Tzor_Form {
public:
    static constexpr int32_t Width = 571, Height = 418;
    static constexpr int32_t RowPitch = 27, FirstRowY = 87;

    Tmirv_RegraterForm();
    ~Tmirv_RegraterForm() override;

    // The list built from the item table and the wanted items, then focused and modal.
    void Open();
    // The window goes, its slots give the cells back to the attributes window, the stall's lists are
    // emptied and the server hears the stall was left (158/29).
    void Close();
    void PageUp();
    void PageDown();
    void PlaceThumb();
    void ThumbDragged();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The wanted-item cells: a visitor's left press offers to sell (confirmation mode 3), the resident's
    // right press offers to cancel (mode 4).
    void SlotPressed(Tmirv_FurnitureItemImage& cell, bool right);
    // The shown row (0..9) under a screen point, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;
    int32_t EntryCount() const;

    int32_t firstRow = 0, shownRows = 0;
    std::vector<Tmirv_FurnitureItemImage*> slots;
    Tzor_ScrollButton* thumb = nullptr;

private:
    int32_t background_ = -1, inset_ = -1;
};

// The quantity and money of a new wanted item.
class Tmirv_InPutQForm : public Tzor_Form {
public:
    Tmirv_InPutQForm();
    ~Tmirv_InPutQForm() override;

    // Focus on the quantity, modal.
    void Open();
    void Close();
    // The checks, then the slot id is taken and the wanted item goes to the server (158/17).
    void Confirm();

    void Draw() override;

    Tzor_Editor* quantity = nullptr;
    Tzor_Editor* money = nullptr;

private:
    int32_t background_ = -1;
};

