#pragma once
// Windows that differ only in how they open or move: a pop-up opened at a place as the window manager's
// active pop-up (closed by the next press outside it), a pop-up list of 20-pixel rows with its own
// scroll controls, and a window the player can drag around.
#include <cstdint>

#include "ui/zor_button.h"
#include "ui/zor_menu.h"
#include "ui/zor_scroll.h"

class Tzor_PopForm : public Tzor_Form {
public:
    // Moves the pop-up to (x, y) when both are non-zero, then opens it as the manager's active pop-up:
    // the one open so far is hidden and this one is shown and focused at the next queue pass.
    void Popup(int32_t x, int32_t y);

    // A suggestion list names its own arrows and thumb: the window manager then hands them presses of
    // any button (the thumb also takes the focus, so it can be dragged) and lets the press go on.
    struct ScrollControls {
        const Tzor_GrBasic* up = nullptr;
        const Tzor_GrBasic* down = nullptr;
        const Tzor_GrBasic* thumb = nullptr;
    };
    virtual ScrollControls Scrolls() const { return {}; }
    // A pop-up that reads its rows from the pointer itself takes every left press while it is open and
    // ends the press there: it closes, and nothing beside it (the ground, another window) gets the press.
    virtual bool TakesEveryPress() const { return false; }
};

class TDask_PopForm : public Tzor_Form {
public:
    static constexpr int32_t RowHeight = 20;

    // Makes (once) and places the up and down buttons and the thumb at the right edge for the list's
    // current size; each kind calls it once its size is set.
    virtual void BuildScrollControls();
    void SetItemCount(int32_t n);
    // Moves the list to (x, y) when both are non-zero, then opens it as the manager's pop-up list.
    void Popup(int32_t x, int32_t y);
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();

    int32_t itemCount = 0;
    int32_t selected = 0;
    int32_t firstRow = 0;
    int32_t rowsShown = 0;
    int32_t topIndex = 0;
    int32_t trackPicture = -1;
    uint8_t rowsThatFit = 0;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;
};

class Tmirv_FloatForm : public Tzor_Form {
public:
    // Movable only for 1; the window draws itself and holds no frame pieces.
    explicit Tmirv_FloatForm(int32_t aMovable);

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // Follows the pointer; negative places stop at 0, there is no limit at the right or bottom.
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    bool movable = false;
    bool dragging = false;
    int32_t grabX = 0;
    int32_t grabY = 0;
};
