#pragma once
// Picture buttons. The picture is a horizontal strip of frames as wide as the button: frame 0 normal,
// frame 1 pressed. A button acts the moment the left button goes down, then shows its pressed frame for
// 250 ms and ignores presses meanwhile (the pressed frame ends only when the button is drawn). It is hit
// only where the pixel of the frame shown is opaque, so a button without a picture is never hit.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button : public Tzor_GrBasic {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_Button>(*this); }
    static constexpr uint32_t PressedFrameMs = 250;

    explicit Tzor_Button(Tzor_GrBasic* parent);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // Enabled and not pressed: pressed frame on, then OnClick, then OnClickId with the id.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;

    void SetCaption(std::string text);
    void SetLeft(int32_t v);
    void SetTop(int32_t v);
    void SetWidth(int32_t v);
    void SetHeight(int32_t v);
    // The caption's place relative to the parent's client origin, centred by bytes and cells.
    void CentreCaption();

    uint8_t fontSize = 0;
    uint32_t pressTime = 0;
    int32_t pressed = 0;  // also the frame shown
    Event OnClick;
    Event OnRightClick;
    std::function<void(int32_t id)> OnClickId;
    int32_t cellWidth = 8;
    int32_t cellHeight = 15;

protected:
    // Ends the pressed frame once it has shown for more than 250 ms; true when it ended now.
    bool EndPressedFrame();
    // Starts the pressed frame; false (and nothing changes) when disabled or still pressed.
    bool Press();
    void DrawFrame(bool keyed);
    // Captions are drawn with the 8x15 cells whatever the font size.
    void DrawCaption();
    // The pointer on an opaque pixel of the frame shown.
    void RecordWhenOpaqueUnderPointer(Tzor_MenuHandler& manager);
    // Puts the parent on the manager's hide queue.
    void HideParent();
};

// Hides its window when the pressed frame ends, and only then fires OnClick.
class Tzor_DoCloseButton : public Tzor_Button {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_DoCloseButton>(*this); }
    using Tzor_Button::Tzor_Button;
    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// Fires at once and hides its window when the pressed frame ends.
class Tzor_ModalButton : public Tzor_Button {
public:
    using Tzor_Button::Tzor_Button;
    void Draw() override;
};

// Draws its picture with the control's draw mode (0: opaque) instead of keyed.
class Tzor_ModalButton2 : public Tzor_Button {
public:
    using Tzor_Button::Tzor_Button;
    void Draw() override;
};

// A picture button the player can drag under the pointer and drop on another control. The stage
// controller registers it as a top-level control, so its left and top are screen coordinates.
class Tzor_DragButton : public Tzor_GrBasic {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_DragButton>(*this); }
    explicit Tzor_DragButton(Tzor_GrBasic* parent = nullptr);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    // A drag ends with OnDrop (this, the object under the pointer); a release without a drag fires
    // OnClick with the id, enabled or not.
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;

    bool dragging = false;
    uint32_t pressTime = 0;
    int32_t pressed = 0;
    std::function<void(int32_t id)> OnClick;
    std::function<void(Tzor_DragButton* button, Tzor_Object* underPointer)> OnDrop;
};

// A button that stays pressed: a press stores its id in the parent window and it stays drawn pressed
// until the window deselects it.
class Tzor_TabButton : public Tzor_Button {
public:
    using Tzor_Button::Tzor_Button;
    void SetSelected(bool on);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    bool selected = false;
};
