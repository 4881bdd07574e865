#pragma once
// The item description window (the item tooltip): one global instance.
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_ItemInfoForm : public Tzor_Form {
public:
    static constexpr int32_t BoxWidth = 160;
    static constexpr int32_t BoxHeight = 60;
    static constexpr int32_t ScreenMargin = 20;

    ~Tzor_ItemInfoForm() override;

    // Fills the window with the item and shows it centred on (x, y), kept 20 pixels inside the screen;
    // a price of -1 shows none.
    void ShowItem(uint16_t item, uint16_t value, uint8_t uses, int32_t x, int32_t y, int32_t price);
    void Draw() override;

    uint16_t shownItem = 0;
    uint16_t shownValue = 0;
    uint8_t shownUses = 0;
    int32_t shownPrice = -1;
};
