/*
 * Keeps a column of text rows, grows the box as rows come in, and paints and selects them. Drawing
 * and clicking both take a row's place from LineRect, so they agree on where it lies. Update also
 * reports the box to the window manager when the pointer is inside.
 */
#include "ui/zor_listbox.h"

#include <algorithm>

#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

Tzor_ListBox::Tzor_ListBox(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) { SetBounds(0, 0, 50, 50); }

void Tzor_ListBox::SetFontSize(uint8_t size) {
    if (FontCellOf(size, cellWidth, cellHeight)) fontSize = size;
}

void Tzor_ListBox::Clear() {
    lines.clear();
    selected = -1;
}

void Tzor_ListBox::AddLine(std::string text) {
    // The size must be read before the move below takes the text away. The cap of 1,048,576 bytes
    // keeps the width product inside int32.
    const auto bytes = static_cast<int32_t>(std::min<size_t>(text.size(), 1u << 20));
    lines.push_back(std::move(text));
    if (!autoSize) return;
    height += cellHeight + 5;
    // With 8x15 cells and a fresh 50x50 box, a 10-byte line gives height 70 and width max(50, 96)
    // = 96.
    width = std::max(width, bytes * cellWidth + 16);
}

UiRect Tzor_ListBox::LineRect(int32_t i) const {
    const UiPoint o = Origin();
    const int32_t x = o.x + left, y = o.y + top;
    const auto bytes = static_cast<int32_t>(std::min<size_t>(lines[static_cast<size_t>(i)].size(), 1u << 20));
    return {x + 20, y + 10 + i * cellHeight, x + 20 + bytes * cellWidth, y + 10 + (i + 1) * cellHeight};
}

void Tzor_ListBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiRect box = ScreenRect();
    Painter().FillRect(box, 0x07E0);
    for (int32_t i = 0; i < Count(); ++i) {
        if (i == selected) continue;
        const UiRect r = LineRect(i);
        const bool hover = r.Holds(manager.pointerX, manager.pointerY);
        Painter().DrawText(0, r.left, r.top, 0, hover ? 0x07E0 : 0xF800, hover ? 0xF800 : 0, width, cellHeight,
                           lines[static_cast<size_t>(i)], true);
    }
    // A selection left pointing past the lines (a derived list that shrank them) draws nothing.
    if (selected >= 0 && selected < Count()) {
        const UiRect r = LineRect(selected);
        Painter().DrawText(0, r.left, r.top, 0, 0xFFE0, 0x001F, width, cellHeight,
                           lines[static_cast<size_t>(selected)], false);
    }
    if (box.Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
}

void Tzor_ListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t i = 0; i < Count(); ++i) {
        if (LineRect(i).Holds(x, y)) {
            selected = i;
            break;
        }
    }
    // After a miss selected is unchanged, so the handler gets the earlier index, or -1 when
    // nothing was chosen.
    if (OnSelect) OnSelect(selected);
}
