#include "ui/zor_label.h"

#include <algorithm>

#include "base/frametick.h"
#include "ui/markup.h"
#include "ui/zor_menuhandler.h"

namespace {
constexpr uint32_t BlinkPeriodMs = 250;

// Flips the phase once more than the blink period has passed since the last flip.
void BlinkStep(bool blinking, uint8_t& phase, uint32_t& lastToggle) {
    if (blinking && FrameTick - lastToggle > BlinkPeriodMs) {
        lastToggle = FrameTick;
        phase ^= 1;
    }
}
}  // namespace

uint16_t BlinkColorOf(uint16_t c) {
    const int r = c >> 11;
    const int g = (c >> 6) & 0x1F;
    const int b = c & 0x1F;
    const auto candidate = static_cast<uint16_t>((g << 11) + ((2 * b) << 5) + r);
    if (candidate != c) return candidate;
    return static_cast<uint16_t>((std::min(2 * g, 31) << 11) + (b << 5) + std::min(2 * r, 31));
}

bool FontCellOf(int32_t fontSize, int32_t& cellWidth, int32_t& cellHeight) {
    if (fontSize < 0 || fontSize > 2) return false;
    GetFontCellSize(fontSize, cellWidth, cellHeight);
    return true;
}

// ---- Tzor_Label ---------------------------------------------------------------------------------------

Tzor_Label::Tzor_Label(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    backColor = 0xFFFF;
    drawMode = 1;
    UpdateBlinkColor();
}

void Tzor_Label::Measure() {
    textWidth = Painter().TextWidth(fontSize, caption, static_cast<int32_t>(textStyle));
    int32_t cellWidth = 8, cellHeight = 15;
    FontCellOf(fontSize, cellWidth, cellHeight);
    textHeight = cellHeight;
}

void Tzor_Label::SetCaption(std::string text) {
    if (text == caption) return;
    caption = std::move(text);
    Measure();
    SetAlignment(alignment);
    if (autoSize) {
        width = textWidth;
        height = textHeight;
    }
}

void Tzor_Label::SetAutoSize(bool on) {
    autoSize = on;
    if (!on) return;
    Measure();
    width = textWidth;
    height = textHeight;
    SetAlignment(alignment);
}

void Tzor_Label::MoveTo(int32_t x, int32_t y) {
    left = x;
    top = y;
    SetAutoSize(autoSize);
}

void Tzor_Label::SetTop(int32_t v) {
    Tzor_GrBasic::SetTop(v);
    SetAlignment(alignment);
}

void Tzor_Label::SetFontColor(uint16_t c) {
    if (c == fontColor) return;
    fontColor = c;
    UpdateBlinkColor();
}

void Tzor_Label::SetBackColor(uint16_t c) {
    if (c == backColor) return;
    backColor = c;
    UpdateBlinkColor();
}

void Tzor_Label::SetAlignment(uint8_t a) {
    alignment = a;
    int32_t parentWidth = 800;
    if (auto* form = dynamic_cast<const Tzor_Form*>(Parent())) {
        parentWidth = form->GetClientRect().Width();
    } else if (Parent()) {
        parentWidth = Parent()->width;
    }
    captionY = textHeight < height ? (height - textHeight) / 2 : 0;
    switch (a) {
    case 0: captionX = 0; break;
    case 1:
        captionX = (width - textWidth) / 2;
        left = (parentWidth - width) / 2;
        break;
    case 2:
        captionX = width - textWidth;
        left = left + width - textWidth;
        break;
    default: break;
    }
}

uint16_t Tzor_Label::TextColorNow() {
    BlinkStep(blinking, blinkPhase, lastBlinkToggle);
    return blinking && blinkPhase == 1 ? blinkColor : fontColor;
}

void Tzor_Label::Draw() {
    const uint16_t color = TextColorNow();
    const UiPoint o = Origin();
    Painter().DrawText(fontSize, o.x + left + captionX, o.y + top + captionY, static_cast<int32_t>(textStyle), color,
                       backColor, textWidth, textHeight, caption, drawMode != 0);
}

void Tzor_Label::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
}

// ---- Tzor_FixedLabel ----------------------------------------------------------------------------------

Tzor_FixedLabel::Tzor_FixedLabel(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    backColor = 0xFFFF;
    drawMode = 1;
    blinkColor = BlinkColorOf(fontColor);
}

void Tzor_FixedLabel::SetCaption(std::string text) {
    if (text == caption) return;
    caption = std::move(text);
    if (autoAlign) SetAlignment(alignment);
}

void Tzor_FixedLabel::SetAlignment(uint8_t a) {
    alignment = a;
    captionY = cellHeight < height ? (height - cellHeight) / 2 : 0;
    const auto textWidth = static_cast<int32_t>(caption.size()) * cellWidth;
    switch (a) {
    case 0: captionX = 0; break;
    case 1: captionX = (width - textWidth) / 2; break;
    case 2: captionX = width - textWidth; break;
    default: break;
    }
}

void Tzor_FixedLabel::SetFontSize(uint8_t size) {
    if (FontCellOf(size, cellWidth, cellHeight)) fontSize = size;
    if (autoAlign) SetAlignment(alignment);
}

void Tzor_FixedLabel::SetLeft(int32_t v) {
    Tzor_GrBasic::SetLeft(v);
    if (autoAlign) SetAlignment(alignment);
}

void Tzor_FixedLabel::SetFontColor(uint16_t c) {
    if (c == fontColor) return;
    fontColor = c;
    blinkColor = BlinkColorOf(fontColor);
}

void Tzor_FixedLabel::SetBackColor(uint16_t c) {
    if (c == backColor) return;
    backColor = c;
    blinkColor = BlinkColorOf(fontColor);
}

void Tzor_FixedLabel::Draw() {
    BlinkStep(blinking, blinkPhase, lastBlinkToggle);
    const uint16_t color = blinking && blinkPhase == 1 ? blinkColor : fontColor;
    const UiPoint o = Origin();
    Painter().DrawText(fontSize, o.x + left + captionX, o.y + top + captionY, 0, color, backColor, width, cellHeight,
                       caption, drawMode != 0);
}

void Tzor_FixedLabel::Update(Tzor_MenuHandler&) {
    if (visible) Draw();
}

// ---- TDask_Label --------------------------------------------------------------------------------------

void TDask_Label::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
}

void TDask_Label::DrawHint() {
    const UiPoint o = Origin();
    const auto n = static_cast<int32_t>(hint.size());
    const UiRect box{o.x + left, o.y + top + 20, o.x + left + 8 * n + 4, o.y + top + 39};
    Painter().FillRect(box, 0xFFE0);
    Painter().DrawText(0, box.left + 2, box.top + 2, 0, 0x0841, 0, 8 * n + 4, 19, hint, true);
}

// ---- Tzor_WugonLabel ----------------------------------------------------------------------------------

void Tzor_WugonLabel::SetSelected(bool on) {
    selected = on;
    SetFontColor(on ? selectedColor : normalColor);
}

// --- one row of the martial-arts panel ---

void Tzor_WugonLabel::Draw() {
    const UiPoint o = Origin();
    const int32_t x = o.x + left, y = o.y + top;
    Painter().DrawText(0, x, y, 0, fontColor, backColor, maxChars * 8, 15, caption, backColor == 0);
    if (selected) Painter().DrawPic(markPicture, x - 12, y, true);
}

void Tzor_WugonLabel::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const UiPoint o = Origin();
    const int32_t boxHeight = static_cast<int32_t>(caption.size()) > maxChars ? 30 : 15;
    const UiRect box{o.x + left, o.y + top, o.x + left + maxChars * 8, o.y + top + boxHeight};
    if (!box.Holds(manager.pointerX, manager.pointerY)) return;
    if (!hint.empty() && showHintText && showHintText())
        Painter().DrawText(0, box.right, box.top, 0, 0xFFE0, 0x0841, 100, 15, hint, false);
    manager.SetUnderPointer(this);
}

void Tzor_WugonLabel::MouseDown(uint8_t, int32_t, int32_t) {
    if (OnRowClick) OnRowClick(rowIndex);
}
