#pragma once
// The item picture cell: one item icon (its picture number is an item icon number of the item icon cache,
// not a UI picture) that the player drags onto another control or double-clicks. The feature windows'
// bag, equipment, shortcut and trade cells derive from it and give the cell its meaning.
#include <cstdint>
#include <functional>

#include "ui/zor_menu.h"

class Tzor_Image : public Tzor_GrBasic {
public:
    using Tzor_GrBasic::Tzor_GrBasic;

    void SetHidden(bool on) { hidden = on; }

    void Draw() override;
    // While a drag is under way the cell does not claim the pointer, so the drop target beneath it does.
    // A hidden cell is still hit-tested.
    void Update(Tzor_MenuHandler& manager) override;
    // Fires even when hidden.
    void DoubleClick() override;
    // Starts a drag: the window manager and the pointer carry the icon until the release.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // Ends a drag with OnDrop (this cell, the object under the pointer, possibly none).
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    bool hidden = false;
    bool dragging = false;
    std::function<void(int32_t id)> OnDoubleClick;
    Event OnDragStart;
    std::function<void(Tzor_Image* cell, Tzor_Object* target)> OnDrop;
};
