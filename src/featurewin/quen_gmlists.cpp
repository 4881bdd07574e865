/*
 * Shows a scrollable list of text lines, a page at a time, which two game-master windows inherit
 * unchanged. Drawing reads the lines from topLine on, while scrolling is bounded by the separate
 * lineCount, so whoever fills the list has to set both. Without a window manager, showing and
 * closing fall back to the visible flag alone.
 */
#include "featurewin/quen_gmlists.h"

#include <algorithm>

#include "base/global.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {
constexpr int32_t ListLeft = 200, ListTop = 120, ListWidth = 400, LineStep = 18, Margin = 8;
constexpr uint16_t ListBack = 0x0841, ListText = 0xFFFF;
constexpr uint16_t VkEscape = 27, VkUp = 38, VkDown = 40, VkPageUp = 33, VkPageDown = 34;
}  // namespace

TQuen_TextListForm::TQuen_TextListForm() {
    SetBounds(ListLeft, ListTop, ListWidth, VisibleLines * LineStep + 2 * Margin);
    visible = false;
}

// With 20 lines the last top line is 8. With 12 or fewer it is 0, never negative, as std::clamp
// needs an upper bound not below the lower one.
int32_t TQuen_TextListForm::MaxTop() const { return std::max(0, lineCount - VisibleLines); }

void TQuen_TextListForm::Scroll(int32_t by) { topLine = std::clamp(topLine + by, 0, MaxTop()); }

void TQuen_TextListForm::Draw() {
    UiPainter& p = Painter();
    p.FillRect(GetBoundsRect(), ListBack);
    // Bounded by the lines really held, because lineCount is set separately and could be larger.
    const int32_t last = std::min<int32_t>(static_cast<int32_t>(lines.size()), topLine + VisibleLines);
    for (int32_t i = topLine; i < last; ++i)
        p.DrawText(0, left + Margin, top + Margin + (i - topLine) * LineStep, 0, ListText, 0, width - 2 * Margin,
                   LineStep, lines[static_cast<size_t>(i)], true);
}

void TQuen_TextListForm::MouseDown(uint8_t, int32_t, int32_t y) {
    Scroll(y < top + height / 2 ? -VisibleLines : VisibleLines);
}

void TQuen_TextListForm::RightMouseDown(uint8_t, int32_t, int32_t) { Close(); }

void TQuen_TextListForm::KeyDown(uint16_t& key, uint8_t) {
    switch (key) {
        case VkEscape: Close(); break;
        case VkUp: Scroll(-1); break;
        case VkDown: Scroll(1); break;
        case VkPageUp: Scroll(-VisibleLines); break;
        case VkPageDown: Scroll(VisibleLines); break;
        // Returns past the reset below, so an unhandled key keeps its value.
        default: return;
    }
    key = 0;
}

void TQuen_TextListForm::ShowList() {
    topLine = 0;
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) {
        visible = true;
        return;
    }
    if (!windows->IsRegistered(this)) windows->AddForm(this);
    windows->SetFocus(this);
    windows->SetModal(true, this);
}

void TQuen_TextListForm::Close() {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) {
        visible = false;
        return;
    }
    windows->SetModal(false, this);
    windows->QueueHide(this);
}

TQuen_ShowAtrForm::~TQuen_ShowAtrForm() { forget<TQuen_ShowAtrForm>(this); }
TQuen_LockForm::~TQuen_LockForm() { forget<TQuen_LockForm>(this); }
