#pragma once
// The house sales stall. Its resident puts bag items on sale at a price (at most thirty) and takes them
// back in the owner window; a visitor picks up to twelve of them in the buyer window and buys them in one
// request. Bag and money change only on the server's answers. The sale lists live in the housing
// controller (salesStall for the resident, buyerStall for a visitor), where the stall messages fill them.
#include <cstdint>
#include <vector>

#include "housing/house_stall.h"
#include "itemwin/storage_grid.h"
#include "ui/zor_menu.h"

class Tzor_ScrollButton;
class Tmirv_FurnitureItemImage;

// The first shown row, the shown rows and the thumb of a sale list of up to thirty entries, one row per
// step; both stall windows scroll theirs the same way.
struct SaleListScroll {
    int32_t firstRow = 0, shownRows = 0, chosenRow = -1;
    Tzor_ScrollButton* thumb = nullptr;
    int32_t thumbMin = 0, thumbMax = 0;

    void Make(Tzor_GrBasic* window, int32_t x, int32_t minPos, int32_t maxPos);
    void Refresh(int32_t count);
    void StepUp(int32_t count);
    void StepDown(int32_t count);
    void Dragged(int32_t count);
};

class Tmirv_ChandleryForm : public Tzor_Form {
public:
    static constexpr int32_t Width = 625, Height = 414;

    Tmirv_ChandleryForm();
    ~Tmirv_ChandleryForm() override;

    // Focused and modal with the stall's list.
    void Open();
    // The window goes and the server hears the stall was left (158/28).
    void Close();
    // A bag cell: its item is priced in the house input dialog (input mode 5).
    void BagCellClicked(int32_t page, int32_t slot);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // A sale row: the take-back confirmation (confirmation mode 5).
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    int32_t RowAt(int32_t x, int32_t y) const;

    StorageGrid bag;
    SaleListScroll list;

private:
    int32_t background_ = -1, inset_ = -1;
};

class Tmirv_Chandlery_BuyerForm : public Tzor_Form {
public:
    static constexpr int32_t Width = 629, Height = 417;

    Tmirv_Chandlery_BuyerForm();
    ~Tmirv_Chandlery_BuyerForm() override;

    void Open();
    // Leave and close both empty the picks and the list, free the window and send 158/28.
    void Leave();
    void Close();
    // The picked items go to the server (158/23); the picks are emptied.
    void Buy();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    int32_t RowAt(int32_t x, int32_t y) const;

    housestall::StallCart cart;
    SaleListScroll list;
    std::vector<Tmirv_FurnitureItemImage*> slots;
    Tzor_GrBasic* buyButton = nullptr;

private:
    int32_t background_ = -1, moneyBox_ = -1, inset_ = -1;
};
