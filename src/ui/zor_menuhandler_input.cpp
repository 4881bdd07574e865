// The window manager's input entry points. The game's routing orders (app/) take every event when set;
// without them (the login stages of a bare window layer, tests of the framework) the stage may take a
// press first and keys go to the focused control.
#include "ui/zor_menuhandler.h"
#include "ui/zor_popform.h"

void Tzor_MenuHandler::KeyDown(uint16_t& key, uint8_t shift) {
    if (routeKeyDown) return routeKeyDown(key, shift);
    if (stagePress && stagePress()) return;
    if (focus) focus->KeyDown(key, shift);
}

void Tzor_MenuHandler::KeyUp(uint16_t& key, uint8_t shift) {
    if (routeKeyUp) return routeKeyUp(key, shift);
    if (focus) focus->KeyUp(key, shift);
}

void Tzor_MenuHandler::MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    SetPointer(x, y);
    if (routeMouseDown) return routeMouseDown(button, shift, x, y);
    if (stagePress && stagePress()) return;
    if (IsOutsideModal(dynamic_cast<Tzor_GrBasic*>(UnderPointer()))) return;
    if (button == 0) WindowLeftPress(shift, x, y);
}

void Tzor_MenuHandler::MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    SetPointer(x, y);
    if (routeMouseUp) return routeMouseUp(button, shift, x, y);
    if (button == 0) {
        buttonState &= static_cast<uint8_t>(~(LeftDragBit | LeftDownBit));
        if (focus) focus->MouseUp(shift, x, y);
    }
}

void Tzor_MenuHandler::MouseMove(uint8_t shift, int32_t x, int32_t y) {
    if (routeMouseMove) return routeMouseMove(shift, x, y);
    SetPointer(x, y);
    if ((buttonState & LeftDragBit) && focus) focus->MouseDrag(shift, x, y);
}

void Tzor_MenuHandler::CharInput(uint8_t character) {
    if (routeChar) routeChar(character);
}

void Tzor_MenuHandler::DoubleClick() {
    if (routeDoubleClick) return routeDoubleClick();
    if (focus) focus->DoubleClick();
}

void Tzor_MenuHandler::WindowLeftPress(uint8_t shift, int32_t x, int32_t y) {
    FocusControlUnderPointer();
    buttonState |= LeftDragBit | LeftDownBit;
    if (focus) focus->MouseDown(shift, x, y);
}

bool Tzor_MenuHandler::PopupPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    if (!activePopup) return false;
    if (auto* pop = dynamic_cast<Tzor_PopForm*>(activePopup); pop && pop->Scrolls().thumb) {
        PopupScrollClick(button, shift, x, y);
        return false;
    }
    auto* under = dynamic_cast<Tzor_GrBasic*>(UnderPointer());
    if (auto* pop = dynamic_cast<Tzor_PopForm*>(activePopup); pop && pop->TakesEveryPress()) {
        pop->visible = false;
        UnqueueShow(pop);
        if (button == 0) pop->MouseDown(shift, x, y);
        activePopup = nullptr;
        return true;
    }
    if (under && under != activePopup && under->Parent() == activePopup && button == 0) {
        under->MouseDown(shift, x, y);
        return true;
    }
    Tzor_GrBasic* popup = activePopup;
    popup->visible = false;
    UnqueueShow(popup);
    activePopup = nullptr;
    if (under == popup) {
        if (button == 0) popup->MouseDown(shift, x, y);
        return true;
    }
    return false;
}

void Tzor_MenuHandler::PopupScrollClick(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    auto* pop = dynamic_cast<Tzor_PopForm*>(activePopup);
    if (!pop) return;
    const Tzor_PopForm::ScrollControls scrolls = pop->Scrolls();
    auto* under = dynamic_cast<Tzor_GrBasic*>(UnderPointer());
    if (under && (under == scrolls.up || under == scrolls.down || under == scrolls.thumb)) {
        if (under == scrolls.thumb && focus != under) SetFocus(under);
        buttonState |= LeftDragBit | LeftDownBit;
        under->MouseDown(shift, x, y);  // arrows take it without a focus too, as in the pop-up list
        return;
    }
    pop->visible = false;
    UnqueueShow(pop);
    if (under == pop && button == 0) pop->MouseDown(shift, x, y);
    activePopup = nullptr;
}

bool Tzor_MenuHandler::PopListPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    if (!activePopList) return false;
    Tzor_GrBasic* list = activePopList;
    auto* under = dynamic_cast<Tzor_GrBasic*>(UnderPointer());
    if (button == 0) {
        // The list's scroll controls (thumb and arrows) are its children.
        if (under && under != list && under->Parent() == list) {
            // Only the thumb takes the focus (it is dragged); an arrow steps on its press alone.
            auto* popList = dynamic_cast<TDask_PopForm*>(list);
            const bool isThumb = !popList || under == popList->thumb;
            if (isThumb && focus != under) SetFocus(under);
            buttonState |= LeftDragBit | LeftDownBit;
            // An arrow takes its press even while no control holds the focus: gating it on the focus
            // would leave the arrows dead whenever nothing was focused.
            under->MouseDown(shift, x, y);
            return true;
        }
        list->visible = false;
        UnqueueShow(list);
        if (under == list) list->MouseDown(shift, x, y);
    }
    activePopList = nullptr;
    return false;
}

void Tzor_MenuHandler::MiniGameMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
    if (activePopup) {
        Tzor_GrBasic* popup = activePopup;
        popup->visible = false;
        UnqueueShow(popup);
        if (UnderPointer() == popup) {
            if (button == 0) popup->MouseDown(shift, x, y);
            return;
        }
        activePopup = nullptr;
    }
    if (buttonState & RightDownBit) return;
    WindowLeftPress(shift, x, y);
}
