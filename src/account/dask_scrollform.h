#pragma once
// The base of windows that show a list with their own up and down buttons and a drag thumb. The base
// keeps the scroll position (first row) within 0 … row count − rows shown and moves the thumb with it;
// a subclass places the buttons and the thumb, sets the thumb's range, the rows it shows and the row
// count, and draws and hit-tests the rows from first row on. The close button calls CloseClick, which a
// subclass overrides with its own closing (leave the modal state, unregister, queue the free).
#include <cstdint>

#include "ui/zor_button.h"
#include "ui/zor_menu.h"
#include "ui/zor_scroll.h"

class Tzor_CloseButton;

class TDask_ScrollForm : public Tzor_Form {
public:
    TDask_ScrollForm();

    // The close button's handler; the base class closes nothing.
    virtual void CloseClick() {}

    void LineUp();
    void LineDown();
    // The thumb was dragged: the first row its top stands for (only when the list does not fit).
    void ThumbMoved();
    // The thumb's top for the first row (the range start when the list fits).
    void PlaceThumb();

    int32_t rowsShown = 0;
    int32_t listPicture = -1;
    Tzor_Button* upButton = nullptr;
    Tzor_Button* downButton = nullptr;
    int32_t rowCount = 0;
    int32_t selected = -1;
    int32_t firstIndex = 0;
    int32_t endIndex = 0;
    int32_t firstRow = 0;
    Tzor_ScrollButton* thumb = nullptr;
    Tzor_CloseButton* closeButton = nullptr;
};
