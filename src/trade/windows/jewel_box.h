#pragma once
// The jewel box window: the jewels carried on bag page 4 on the left, what the box holds on the right.
// A press on a bag jewel asks how many to deposit, a press on a box line how many to take; the server's
// answer closes the window. Nothing here changes the bag.
#include <cstdint>
#include <string_view>

#include "trade/windows/home_storage_rules.h"
#include "ui/zor_menu.h"

class TDask_Grid;
class Tzor_ScrollButton;

class Tmirv_JewelBox : public Tzor_Form {
public:
    static constexpr int32_t Width = 383, Height = 460;
    Tmirv_JewelBox();
    ~Tmirv_JewelBox() override;

    // The contents into the table, the lines shown, focus and modal.
    void Open(std::string_view contents);
    void GridPressed(uint16_t item);
    void DepositCountEntered(bool ok, int32_t n);
    // A left press on shown line 0..5.
    void LinePressed(int32_t line);
    void WithdrawCountEntered(bool ok, int32_t n);
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();
    // Modal state ended, unregistered and freed (later, so it may run from its own click).
    void Close();
    // The shown line under a screen point, -1 for none.
    int32_t LineAt(int32_t x, int32_t y) const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    JewelBoxTable table;
    TDask_Grid* grid = nullptr;
    Tzor_ScrollButton* thumb = nullptr;

private:
    int32_t background_ = -1, frame_ = -1;
};
