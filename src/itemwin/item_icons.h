#pragma once
// The bag window's three kinds of item cell: a bag cell shows one slot of the page the window shows, an
// equipment cell one equipment slot, a belt cell one belt-bag slot. Each draws its item's icon, opens the
// item tooltip once the pointer has rested on it for more than 400 ms (once per entry), and can be
// dragged; the bag window handles the drop.
#include <cstdint>
#include <string>

#include "ui/zor_image.h"

class Tzor_ItemForm;

struct ItemCellContent {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
    uint8_t state = 0;
};

// The pointer-rest part the three cells share.
struct ItemCellHover {
    static constexpr uint32_t TooltipDelayMs = 400;
    bool hovering = false;
    uint32_t hoverStart = 0;

    void Enter();
    // Also closes the window manager's active pop-up, the open tooltip with it.
    void Leave();
    // The last step of a cell's drawing: once the rest is long enough the tooltip opens at the cell.
    void ShowTipWhenRested(const Tzor_Image& cell, const ItemCellContent& c);
};

// The six-byte chat link of an item: a zero byte, item and value low byte first, the uses byte.
std::string ItemLinkCode(uint16_t item, uint16_t value, uint8_t uses);
// Ctrl-click into the chat line: true when the rest of the press is skipped (refused items).
bool TryLinkItemIntoChat(uint8_t shift, const ItemCellContent& c);
// The equipment slot's name shown in its empty cell (slots 1..9; empty outside).
std::string EquipSlotName(int32_t slot);

class Tzor_ItemImage : public Tzor_Image {
public:
    using Tzor_Image::Tzor_Image;

    // The window's page and the slot under this cell (first visible row x 5 + id); 0 and -1 without a
    // bag window as parent.
    int32_t Page() const;
    int32_t SlotIndex() const;
    // The slot's item, value, uses and state; all zero without a parent window or outside the page.
    ItemCellContent ReadSlot() const;

    void Draw() override;
    void FireEnter() override { hover.Enter(); }
    void FireLeave() override { hover.Leave(); }
    void DoubleClick() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    ItemCellHover hover;
    uint16_t shownItem = 0;

private:
    Tzor_ItemForm* Window() const;
};

class Tzor_EquipImage : public Tzor_Image {
public:
    using Tzor_Image::Tzor_Image;

    ItemCellContent ReadSlot() const;

    void Draw() override;
    void FireEnter() override { hover.Enter(); }
    void FireLeave() override { hover.Leave(); }
    void DoubleClick() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    ItemCellHover hover;
};

class TDask_PocketImage : public Tzor_Image {
public:
    using Tzor_Image::Tzor_Image;

    ItemCellContent ReadSlot() const;

    void Draw() override;
    void FireEnter() override { hover.Enter(); }
    void FireLeave() override { hover.Leave(); }
    void DoubleClick() override;

    ItemCellHover hover;
};
