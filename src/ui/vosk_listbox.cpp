/*
 * Shows a page of mail lines, each with a mark box on its left, and turns presses into a read
 * request or a toggled mark. Lines and marks are parallel lists joined by index, and firstVisible
 * and visibleRows choose the slice that both Update and MouseDown work on. A press on the text
 * selects the line and sends its number, while a press on the box selects it and flips its mark
 * without sending.
 */
#include "ui/vosk_listbox.h"

#include <algorithm>

#include "base/global.h"
#include "net/msgsender.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

namespace {
constexpr uint16_t MailNormalText = 0xF800;
constexpr uint16_t MailSelectedText = 0xFFE0;
constexpr uint16_t MailSelectedBack = 0x001F;
// Capped at 65536 so that the products with charWidth stay small enough for int32_t.
int32_t MailBytes(const std::string& s) { return static_cast<int32_t>(std::min<size_t>(s.size(), 1u << 16)); }
}  // namespace

// Starts at 20 by 20; with autoSize on, AddLine grows it from there.
TVosk_ListBox::TVosk_ListBox(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) { SetBounds(left, top, 20, 20); }

void TVosk_ListBox::AddLine(std::string text) {
    if (autoSize) {
        height += rowHeight + 5;
        // Measured before the text is moved into the list below, which would leave nothing
        // dependable to measure.
        width = std::max(width, MailBytes(text) * charWidth + 16);
    }
    lines.push_back(std::move(text));
}

void TVosk_ListBox::Clear() {
    lines.clear();
    // Marks go with the lines, or new lines would inherit the marks of old ones at the same index.
    marks.clear();
    selected = -1;
}

void TVosk_ListBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Drawn from the parent's outer corner (its presses use the client origin).
    const Tzor_GrBasic* p = Parent();
    const int32_t x = (p ? p->left : 0) + left, y = (p ? p->top : 0) + top;
    UiPainter& paint = Painter();
    const int32_t last = std::min<int32_t>(firstVisible + visibleRows, static_cast<int32_t>(lines.size()));
    for (int32_t i = std::max(firstVisible, 0); i < last; ++i) {
        const int32_t rowY = y + 10 + (i - firstVisible) * rowHeight;
        const bool isSelected = i == selected;
        // Only the selected row has its background filled; the others leave it out.
        paint.DrawText(0, x + 20, rowY, 0, isSelected ? MailSelectedText : MailNormalText,
                       isSelected ? MailSelectedBack : 0, width, rowHeight, lines[static_cast<size_t>(i)], !isSelected);
        paint.DrawText(0, x + 5, rowY, 0, MailNormalText, 0, width, rowHeight, Marked(static_cast<size_t>(i)) ? "X" : "_",
                       true);
    }
    if (UiRect{x, y, x + width, y + height}.Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
}

void TVosk_ListBox::MouseDown(uint8_t, int32_t px, int32_t py) {
    const UiPoint o = Origin();
    const int32_t x = o.x + left, y = o.y + top;
    const int32_t last = std::min<int32_t>(firstVisible + visibleRows, static_cast<int32_t>(lines.size()));
    for (int32_t n = std::max(firstVisible, 0); n < last; ++n) {
        const int32_t r = n - firstVisible;
        const int32_t rowTop = y + 10 + r * rowHeight, rowBottom = rowTop + rowHeight;
        // The text zone starts at x + 40 and the mark box ends at x + 20, so a press between them
        // does nothing.
        if (UiRect{x + 40, rowTop, x + 20 + MailBytes(lines[static_cast<size_t>(n)]) * charWidth, rowBottom}.Holds(px, py)) {
            selected = n;
            // The read-mail request (type 58) carries the line in one byte; lines beyond are not asked for.
            if (auto* sender = find<Tzor_MsgSender>(); sender && n <= 0xFF)
                sender->SendListChoice({static_cast<uint8_t>(n)});
            return;
        }
        if (UiRect{x, rowTop, x + 20, rowBottom}.Holds(px, py)) {
            selected = n;
            // Marks are filled in only when a box is first pressed, so the list may be shorter
            // than lines until then. Growing it first makes index n valid.
            if (marks.size() < lines.size()) marks.resize(lines.size(), "0");
            std::string& mark = marks[static_cast<size_t>(n)];
            mark = mark == "1" ? "0" : "1";
            return;
        }
    }
}

void TVosk_Image::Draw() {
    const UiPoint o = Origin();
    // Drawn without a colour key. With the engine painter a negative picture number draws nothing.
    Painter().DrawPic(picture, o.x + left, o.y + top, false);
}
