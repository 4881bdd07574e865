#pragma once
// The kit's light item grid: a list of items shown as icons in cells whose rectangles the owner lays out
// freely, with the item tooltip after the pointer rests 2 seconds on one item, and press events that
// carry the item index under the pointer.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/zor_menu.h"

class TB_ItemGrid : public Tzor_GrBasic {
public:
    static constexpr uint32_t TooltipDelayMs = 2000;
    struct Item {
        uint16_t number = 0;
        uint16_t value = 0;
        uint8_t uses = 0;
        friend bool operator==(const Item&, const Item&) = default;
    };
    using IndexEvent = std::function<void(int32_t index)>;

    explicit TB_ItemGrid(Tzor_GrBasic* parent = nullptr);

    // rows x columns cells, all (0, 0, 0, 0) for the owner to fill; a zero count leaves the table empty.
    void SetLayout(uint8_t columns, uint8_t rows);
    void AddItem(const Item& item) { Items.push_back(item); }
    void Clear();
    void RemoveAt(int32_t index);
    Item GetItem(int32_t index) const;
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    int32_t ItemIndexAtPointer() const;
    // The cell at (row, column), or null outside the table.
    UiRect* Cell(int32_t row, int32_t column);

    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;
    void DoubleClick() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseUp(uint8_t, int32_t, int32_t) override {}
    void MouseDrag(uint8_t, int32_t, int32_t) override {}
    void MouseHover() override {}

    uint32_t HoverStart = 0;
    bool LaidOut = false;
    uint8_t ColumnCount = 0;
    uint8_t RowCount = 0;
    std::vector<Item> Items;
    int32_t HoverIndex = 0;
    bool TooltipShown = false;
    IndexEvent OnDoubleClick, OnMouseDown, OnMouseUp, OnRightMouseDown;
    // Cell places (x, y, width, height in left, top, right, bottom) relative to the window's client origin.
    std::vector<std::vector<UiRect>> CellRects;  // [row][column]
    uint8_t FirstRow = 0;

private:
    void Fire(const IndexEvent& e) const;
    void HideTooltip();
    template <class Visit> void ForEachShownCell(Visit visit) const;
};
