#pragma once
// The prize choice of a tournament's first three places and the two item picture cells it brings: the
// prize cell of this window and the order cell that the daily gift and the item exchange show items in.
// The player drags the prizes between the cells; the three order cells hold his first, second and
// third preference, which OK sends.
#include <array>
#include <cstdint>
#include <span>

#include "itemwin/item_icons.h"
#include "ui/zor_image.h"
#include "ui/zor_menu.h"

// The prize items of the three places; 0 is no item.
inline constexpr std::array<std::array<uint16_t, 15>, 3> PrizeChoiceTable{{
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133},
}};

// An item picture that shows the item's tooltip once the pointer rests on it, and can be dragged unless
// it is hidden. It draws nothing while dragged or empty.
class Tzor_PrizeImage : public Tzor_Image {
public:
    using Tzor_Image::Tzor_Image;
    void SetItem(uint16_t number);
    void Draw() override;
    void FireEnter() override { hover.Enter(); }
    void FireLeave() override { hover.Leave(); }
    void DoubleClick() override {}
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint16_t item = 0;
    ItemCellHover hover;

protected:
    void DrawIconAndTip();
};

// The same cell that also draws while being dragged and always ends its drawing visible when it holds an
// item.
class Tzor_OrderImage : public Tzor_PrizeImage {
public:
    using Tzor_PrizeImage::Tzor_PrizeImage;
    void Draw() override;
};

class Tzor_Button;

class Tzor_PrizeForm : public Tzor_Form {
public:
    static constexpr int CellCount = 21;
    static constexpr int FirstOrderCell = 18;
    Tzor_PrizeForm();
    ~Tzor_PrizeForm() override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // Every cell empty and hidden.
    void Clear();
    // The place's prizes: the first `count` of values (indices 0..high) that the place's row holds go to
    // the order cells in their order (three at most; a repeated or unknown number is skipped), the rest
    // of the row fills the grid six to a row. With count 0 the row's first three items are the order.
    // A place outside 1..3 leaves the window empty.
    void Fill(int32_t count, std::span<const uint16_t> values, uint8_t place, int32_t high);
    // The drop of a cell: onto another cell of this window the two exchange items and hidden flags.
    void SwapCells(Tzor_Image* source, Tzor_Object* target);
    // All three order cells filled: the choice goes to the server and the window hides; else a notice.
    void ConfirmClick();

    uint16_t Item(int cell) const { return cells[static_cast<size_t>(cell)]->item; }
    Tzor_PrizeImage* Cell(int cell) const { return cells[static_cast<size_t>(cell)]; }

    std::array<Tzor_PrizeImage*, CellCount> cells{};
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    uint8_t place = 0;
};

// The contest command 6 payload: the three item numbers, each 16-bit little-endian.
std::string PrizeChoicePayload(uint16_t first, uint16_t second, uint16_t third);
