#pragma once
// A plain list of text lines with one selected line, a hover highlight and a selection event. It draws
// every line with fixed colours in the 8x15 font over a filled box (no scrolling, no clipping); the
// scroll list box and the mail lists derive from it and use the colour fields and flags.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_ListBox : public Tzor_GrBasic {
public:
    // Bounds (0, 0, 50, 50), font size 0, no line, nothing selected.
    explicit Tzor_ListBox(Tzor_GrBasic* parent = nullptr);

    // Sizes 0..2 set the cell metrics; other values keep the old ones.
    virtual void SetFontSize(uint8_t size);
    virtual void Clear();
    // With auto-size the box grows by one cell height + 5 and widens to the line's bytes × cell width + 16.
    virtual void AddLine(std::string text);

    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;
    // Selects the first line under (x, y); OnSelect fires with the selected index whether or not a line was hit.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // Line i's rectangle on the screen.
    UiRect LineRect(int32_t i) const;
    int32_t Count() const { return static_cast<int32_t>(lines.size()); }

    int32_t selected = -1;
    bool autoSize = true;
    bool hoverHighlight = true;
    bool clickable = true;
    uint8_t fontSize = 0;
    std::vector<std::string> lines;
    std::function<void(int32_t index)> OnSelect;
    uint16_t normalTextColor = 0xF800;
    uint16_t hoverTextColor = 0x07E0;
    uint16_t hoverBackColor = 0xF800;
    uint16_t selectedTextColor = 0xFFE0;
    uint16_t selectedBackColor = 0x001F;
    int32_t cellWidth = 8;
    int32_t cellHeight = 15;
};
