/*
 * Draws a picture part and then text at a place stored by SetText. Bounds, alignment and
 * lineHeight must therefore be set before SetText, and SetText called again after they change.
 */
#include "ui/kit_image.h"

#include <algorithm>

#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

TB_Image::TB_Image(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    enabled = true;
    picture = -1;
    backColor = 0;
    fontColor = 0x0841;
}

void TB_Image::SetText(std::string aText) {
    text = std::move(aText);
    // The length is capped at 1048576 bytes so that eight pixels per byte fit 32 bits.
    textWidth = static_cast<int32_t>(std::min<size_t>(text.size(), 1u << 20)) * 8;
    const Tzor_GrBasic* p = Parent();
    const int32_t bx = p ? p->left : 0;
    const int32_t by = p ? p->top : 0;
    textY = by + top + (height - lineHeight) / 2;
    switch (alignment) {
        case 0: textX = bx + left; break;
        // A cell 100 wide with 5 bytes of text starts it 30 pixels in.
        case 1: textX = bx + left + (width - textWidth) / 2; break;
        case 2: textX = bx + left + width - textWidth; break;
        default: break;
    }
}

void TB_Image::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    Tzor_GrBasic::SetBounds(aLeft, aTop, aWidth, aHeight);
    // Resets the drawn part to the picture's top left corner, so a different source must be set
    // after the bounds.
    source = {0, 0, width, height};
}

void TB_Image::Update(Tzor_MenuHandler& manager) {
    if (!visible || picture < 0) return;
    const UiPoint o = Origin();
    Painter().DrawPicRect(picture, o.x + left, o.y + top, source, true);
    if (!text.empty())
        Painter().DrawText(0, textX, textY, 0, fontColor, backColor, textWidth, lineHeight, text, true);
    RecordWhenUnderPointer(manager);
}

void TB_Image::MouseDown(uint8_t, int32_t, int32_t) {
    if (enabled && OnClick) OnClick(id);
}

void TB_Image::MouseUp(uint8_t, int32_t, int32_t) {
    if (enabled && OnMouseUp) OnMouseUp(id);
}
