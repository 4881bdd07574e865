#pragma once
// The item description window (the item tooltip): one global instance.
#include <cstdint>
#include <string_view>

#include "player/item_tips.h"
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
    // Draws without taking the pointer: the tooltip lies over the cell that opened it, and taking the
    // pointer would make that cell's leave close it at once.
    void Update(Tzor_MenuHandler& manager) override;

    uint16_t shownItem = 0;
    uint16_t shownValue = 0;
    uint8_t shownUses = 0;
    int32_t shownPrice = -1;
    ItemTipView view;  // the laid-out lines of the item last shown

    static constexpr int32_t TipWidth = 316;
    // What the family lines read from the role, the directory and the neighbouring tables now.
    static ItemTipEnv CurrentEnv();
    // A chat line's 5-byte item link (item u16, value u16, uses u8); shorter records show nothing.
    void ShowLinkedItem(std::string_view link, int32_t x, int32_t y, int32_t price);
};
