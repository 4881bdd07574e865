#pragma once
// The command panel's picture buttons: 32 cells in eight columns and four rows that show the commands of
// the current tab from its first visible row. A left press runs the cell's command through the panel;
// a right drag carries the command to a shortcut slot of the control panel.
#include <cstdint>
#include <functional>

#include "ui/zor_button.h"

class Tzor_CommandButton : public Tzor_Button {
public:
    static constexpr int32_t Size = 36;
    static constexpr int32_t PressedDraws = 3;

    Tzor_CommandButton(Tzor_GrBasic* parent, int32_t aColumn, int32_t aRow);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawHint() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseUp(uint8_t shift, int32_t x, int32_t y) override;

    // The panel tab and position the cell shows now (tab 0 before the first update).
    int32_t Position() const;

    int32_t column = 0, row = 0;
    int32_t commandPicture = -1;  // -1: an empty position
    int32_t shortcutNumber = -1;
    int32_t frameIndex = 0;
    int32_t frameCounter = 0;
    bool dragging = false;
    std::function<void(int32_t column, int32_t row)> OnPress;
    std::function<void(Tzor_CommandButton* button, Tzor_Object* underPointer)> OnDrop;
};

// The yellow hint box of the command cells and the shortcut slots: 8 pixels a byte plus 4, 19 high, the
// text 2 pixels in.
void DrawCommandHintBox(int32_t x, int32_t y, const std::string& text);
