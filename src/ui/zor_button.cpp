/*
 * Draws picture buttons, times their pressed frame and fires their callbacks. A press enters
 * through MouseDown, which stamps pressTime with FrameTick; in the timed kinds a later Draw
 * compares the two and clears pressed, so the release depends on drawing, not on the mouse coming
 * up. Update draws first and then tests the pointer, so the hit test reads the frame just shown.
 * pressed is at once the state, the guard against a second press and the factor that picks the
 * frame from the strip.
 */
#include "ui/zor_button.h"

#include "base/global.h"
#include "base/frametick.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

// ---- Tzor_Button --------------------------------------------------------------------------------------

Tzor_Button::Tzor_Button(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    picture = -1;
    enabled = true;
    fontColor = 0x0841;
}

bool Tzor_Button::EndPressedFrame() {
    // The test is strict: a press at tick 1000 still shows at 1250 and ends on the first draw from
    // 1251 on. True comes back once per press, which lets callers treat it as an event.
    if (pressed == 1 && FrameTick - pressTime > PressedFrameMs) {
        pressed = 0;
        return true;
    }
    return false;
}

bool Tzor_Button::Press() {
    if (!enabled || pressed != 0) return false;
    pressTime = FrameTick;
    pressed = 1;
    return true;
}

void Tzor_Button::DrawFrame(bool keyed) {
    const UiPoint o = Origin();
    Painter().DrawPicRect(picture, o.x + left, o.y + top, {pressed * width, 0, pressed * width + width, height}, keyed);
}

void Tzor_Button::DrawCaption() {
    const UiPoint o = Origin();
    Painter().DrawText(0, o.x + captionX, o.y + captionY, 0, fontColor, backColor, width, cellHeight, caption, true);
}

void Tzor_Button::RecordWhenOpaqueUnderPointer(Tzor_MenuHandler& manager) {
    const UiPoint o = Origin();
    const int32_t lx = manager.pointerX - o.x - left;
    const int32_t ly = manager.pointerY - o.y - top;
    // The bounds test must come first, since an lx outside the width would read the neighbouring
    // frame. With a width of 60, lx 20 on a pressed button looks up strip pixel 80.
    if (UiRect{0, 0, width, height}.Holds(lx, ly) && Painter().IsOpaqueAt(picture, lx + pressed * width, ly))
        manager.SetUnderPointer(this);
}

void Tzor_Button::HideParent() {
    if (Parent())
        if (auto* manager = find<Tzor_MenuHandler>()) manager->QueueHide(Parent());
}

void Tzor_Button::Draw() {
    EndPressedFrame();
    if (picture != -1) DrawFrame(true);
    if (!caption.empty()) DrawCaption();
}

void Tzor_Button::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenOpaqueUnderPointer(manager);
}

void Tzor_Button::MouseDown(uint8_t, int32_t, int32_t) {
    // pressed is already 1 when the callbacks run, so a callback that leads back here is turned
    // away.
    if (!Press()) return;
    if (OnClick) OnClick();
    if (OnClickId) OnClickId(id);
}

void Tzor_Button::RightMouseDown(uint8_t, int32_t, int32_t) {
    if (enabled && OnRightClick) OnRightClick();
}

void Tzor_Button::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    // The caption position is stored, not worked out while drawing, so each setter has to recentre
    // after the base class has taken the new value.
    Tzor_GrBasic::SetBounds(aLeft, aTop, aWidth, aHeight);
    CentreCaption();
}

void Tzor_Button::SetCaption(std::string text) {
    caption = std::move(text);
    CentreCaption();
}

void Tzor_Button::SetLeft(int32_t v) {
    Tzor_GrBasic::SetLeft(v);
    CentreCaption();
}

void Tzor_Button::SetTop(int32_t v) {
    Tzor_GrBasic::SetTop(v);
    CentreCaption();
}

void Tzor_Button::SetWidth(int32_t v) {
    Tzor_GrBasic::SetWidth(v);
    CentreCaption();
}

void Tzor_Button::SetHeight(int32_t v) {
    Tzor_GrBasic::SetHeight(v);
    CentreCaption();
}

void Tzor_Button::CentreCaption() {
    captionY = top + (height - cellHeight) / 2;
    // Four bytes in a width of 80 start at left + (80 - 32) / 2 = left + 24. A caption wider than
    // the button gives a negative offset and starts left of it.
    captionX = left + (width - static_cast<int32_t>(caption.size()) * cellWidth) / 2;
}

// ---- Tzor_DoCloseButton, Tzor_ModalButton, Tzor_ModalButton2 ------------------------------------------

void Tzor_DoCloseButton::MouseDown(uint8_t, int32_t, int32_t) { Press(); }

void Tzor_DoCloseButton::Draw() {
    // MouseDown here does nothing but Press, so the click is reported from the draw that ends the
    // frame, after the hide is queued.
    if (EndPressedFrame()) {
        HideParent();
        if (OnClick) OnClick();
    }
    DrawFrame(true);
}

void Tzor_ModalButton::Draw() {
    // The inherited MouseDown has already fired OnClick at the press; this is just the delayed
    // hide.
    if (EndPressedFrame()) HideParent();
    DrawFrame(true);
    if (!caption.empty()) DrawCaption();
}

void Tzor_ModalButton2::Draw() {
    EndPressedFrame();
    if (picture != -1) DrawFrame(drawMode != 0);
    if (!caption.empty()) DrawCaption();
}

// ---- Tzor_DragButton ----------------------------------------------------------------------------------

Tzor_DragButton::Tzor_DragButton(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    picture = -1;
    enabled = true;
}

void Tzor_DragButton::Draw() {
    if (pressed == 1 && FrameTick - pressTime > Tzor_Button::PressedFrameMs) pressed = 0;
    if (picture == -1) return;
    const UiPoint o = Origin();
    Painter().DrawPicRect(picture, o.x + left, o.y + top, {pressed * width, 0, pressed * width + width, height}, true);
}

void Tzor_DragButton::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const UiPoint o = Origin();
    const int32_t lx = manager.pointerX - o.x - left;
    const int32_t ly = manager.pointerY - o.y - top;
    if (UiRect{0, 0, width, height}.Holds(lx, ly) && Painter().IsOpaqueAt(picture, lx + pressed * width, ly))
        manager.SetUnderPointer(this);
}

void Tzor_DragButton::MouseDown(uint8_t, int32_t, int32_t) {
    if (!enabled || pressed != 0) return;
    pressTime = FrameTick;
    pressed = 1;
}

void Tzor_DragButton::MouseDrag(uint8_t, int32_t x, int32_t y) {
    dragging = true;
    // Centres the button on the pointer: x 300 with a width of 40 gives left 280.
    left = x - width / 2;
    top = y - height / 2;
}

void Tzor_DragButton::MouseUp(uint8_t, int32_t, int32_t) {
    if (dragging) {
        auto* manager = find<Tzor_MenuHandler>();
        // dragging is still true while OnDrop runs, and the target is null when no menu handler is
        // found.
        if (OnDrop) OnDrop(this, manager ? manager->UnderPointer() : nullptr);
    } else if (OnClick) {
        OnClick(id);
    }
    dragging = false;
}

// ---- Tzor_TabButton -----------------------------------------------------------------------------------

void Tzor_TabButton::SetSelected(bool on) {
    selected = on;
    // Draw of this class does no timing, so clearing pressed here is what lets Press succeed
    // again.
    pressed = on ? 1 : 0;
}

void Tzor_TabButton::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    // Stored before the base call so that OnClick can already read the new id from the parent.
    if (Parent()) Parent()->id = id;
    Tzor_Button::MouseDown(shift, x, y);
}

void Tzor_TabButton::Draw() {
    DrawFrame(true);
    if (caption.empty()) return;
    const UiPoint o = Origin();
    Painter().DrawText(0, o.x + captionX, o.y + captionY, 0, fontColor, backColor, width, cellHeight, caption, true);
}

void Tzor_TabButton::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenOpaqueUnderPointer(manager);
}
