// The window manager's input entry points. The stage may take a press first (the splash stage leaves on
// any key or button); otherwise keys go to the focused control and the pointer is followed.
#include "ui/zor_menuhandler.h"

void Tzor_MenuHandler::KeyDown(uint16_t& key, uint8_t shift) {
    if (stagePress && stagePress()) return;
    if (focus) focus->KeyDown(key, shift);
}

void Tzor_MenuHandler::KeyUp(uint16_t& key, uint8_t shift) {
    if (focus) focus->KeyUp(key, shift);
}

void Tzor_MenuHandler::MouseDown(uint8_t, uint8_t, int32_t x, int32_t y) {
    SetPointer(x, y);
    if (stagePress && stagePress()) return;
}

void Tzor_MenuHandler::MouseUp(uint8_t, uint8_t, int32_t x, int32_t y) { SetPointer(x, y); }

void Tzor_MenuHandler::MouseMove(uint8_t, int32_t x, int32_t y) { SetPointer(x, y); }

void Tzor_MenuHandler::CharInput(uint8_t) {}

void Tzor_MenuHandler::DoubleClick() {}
