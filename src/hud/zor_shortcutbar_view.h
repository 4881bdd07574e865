#pragma once
// The shortcut row's controls on the control panel: eight command slots, each showing one command
// shortcut button of the panel (a left press runs it, a right drag moves or clears it), and eight item
// images showing the own character's shortcut entries of the current page (a right press uses the item,
// a left drag moves or clears it, a rest shows the item's tooltip).
#include <cstdint>

#include "ui/zor_menu.h"

class Tzor_TagSlotButton : public Tzor_GrBasic {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_TagSlotButton>(*this); }
    static constexpr int32_t Size = 36;
    Tzor_TagSlotButton(Tzor_GrBasic* parent, int32_t aSlot);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawHint() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseUp(uint8_t shift, int32_t x, int32_t y) override;

    const int32_t slot;
    uint32_t pressTime = 0;
    bool pressed = false;
};

class Tzor_ShortCutImage : public Tzor_GrBasic {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_ShortCutImage>(*this); }
    static constexpr int32_t Size = 36;
    static constexpr uint32_t TooltipDelayMs = 400;
    Tzor_ShortCutImage(Tzor_GrBasic* parent, int32_t aSlot);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void FireEnter() override;
    void FireLeave() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // Asks how many of the cell's item go onto the equipment bar.
    void DoubleClick() override;

    const int32_t slot;
    bool hover = false;
    uint32_t hoverStart = 0;
    bool dragging = false;
    bool hidden = true;
};
