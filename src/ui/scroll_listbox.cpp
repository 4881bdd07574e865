/*
 * Joins a list of marked-up lines to a scroll bar that decides which of them are on view. Changes
 * of size, spacing or font are passed on to the bar, whose firstRow and rowsShown then steer both
 * painting and hit testing. Update draws the lines through kept markup layouts, adds the hover and
 * selection looks over them and claims the pointer. MouseDown walks the same rows to turn a press
 * into a selection. RowRect gives both of them their geometry, so what is drawn and what is hit
 * share one origin.
 */
#include "ui/scroll_listbox.h"

#include <algorithm>

#include "media/zor_tpu_chin.h"
#include "ui/markup.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

// With a null parent the bar is still made, but the box joins nothing.
TScrollListBox::TScrollListBox(Tzor_GrBasic* parent) : Tzor_ListBox(nullptr) {
    scrollBar = new TDask_ScrollBar(parent);
    if (parent) parent->AddChild(this);
}

// Reads the box's bounds and the bar's trackWidth, so it has to run again after either changes. A
// box at left 10, 200 wide with a 16 pixel track, puts the bar at 194.
void TScrollListBox::PlaceBar() {
    scrollBar->SetBounds(left + width - scrollBar->trackWidth, top, scrollBar->trackWidth, height);
}

void TScrollListBox::SetLineSpacing(int32_t n) {
    lineSpacing = n;
    scrollBar->rowHeight = RowHeight();
    PlaceBar();
}

int32_t TScrollListBox::TopIndex() const { return scrollBar->firstRow; }

void TScrollListBox::SetBarPicture(std::string_view name, int32_t barWidth, int32_t pictureHeight) {
    scrollBar->SetTrackPicture(name);
    scrollBar->trackWidth = barWidth;
    scrollBar->trackPictureHeight = pictureHeight;
    PlaceBar();
}

void TScrollListBox::SetUpButtonLook(std::string_view name, int32_t w, int32_t h) {
    scrollBar->SetUpButtonPicture(name);
    scrollBar->upButton->SetWidth(w);
    scrollBar->upButton->SetHeight(h);
}

void TScrollListBox::SetDownButtonLook(std::string_view name, int32_t w, int32_t h) {
    scrollBar->SetDownButtonPicture(name);
    scrollBar->downButton->SetWidth(w);
    scrollBar->downButton->SetHeight(h);
}

void TScrollListBox::SetThumbLook(std::string_view name, int32_t w, int32_t h) {
    scrollBar->SetThumbPicture(name);
    scrollBar->thumb->SetWidth(w);
    scrollBar->thumb->SetHeight(h);
}

void TScrollListBox::SetFontSize(uint8_t size) {
    // The base takes the new size first, since RowHeight is worked out from cellHeight.
    Tzor_ListBox::SetFontSize(size);
    scrollBar->rowHeight = RowHeight();
    PlaceBar();
}

void TScrollListBox::AddLine(std::string text) {
    Tzor_ListBox::AddLine(std::move(text));
    // The bar is told one line less than there are, because Update and MouseDown run to rowsShown
    // inclusive: ten lines are reported as nine.
    scrollBar->SetItemCount(Count() - 1);
}

void TScrollListBox::Clear() {
    Tzor_ListBox::Clear();
    scrollBar->ScrollToTop();
}

void TScrollListBox::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    Tzor_GrBasic::SetBounds(aLeft, aTop, aWidth, aHeight);
    if (scrollBar) PlaceBar();
}

void TScrollListBox::SetVisible(bool on) {
    Tzor_ListBox::SetVisible(on);
    // The bar was made in the parent, not in this box, so it is switched separately.
    scrollBar->SetVisible(on);
}

UiRect TScrollListBox::RowRect(UiPoint o, int32_t i, size_t bytes) const {
    const int32_t x = o.x + left + 20, y = o.y + top + 10 + i * RowHeight();
    // The cap keeps the product within int32_t even for npos, which Update passes to mean the
    // widest possible row: 1048576 cells of 12 pixels are 12582912.
    const auto cells = static_cast<int32_t>(std::min<size_t>(bytes, 1u << 20));
    return {x, y, x + cells * cellWidth, y + RowHeight()};
}

void TScrollListBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const int32_t first = TopIndex();
    const int32_t shown = scrollBar->rowsShown;
    UiPainter& paint = Painter();
    const UiPoint o = Origin();
    for (int32_t i = 0; i <= shown; ++i) {
        const int32_t e = first + i;
        if (e < 0 || e >= Count()) break;
        const std::string& line = lines[static_cast<size_t>(e)];
        const UiRect row = RowRect(o, i, 0);
        if (e != selected) {
            // Layouts go by place in the view, not by line number, so scrolling by one line lays
            // the shown rows out anew, while a still list reuses them.
            if (rowLayouts_.size() <= static_cast<size_t>(i)) rowLayouts_.resize(static_cast<size_t>(i) + 1);
            DrawMarkupText(row.left, row.top, width, normalTextColor, 0, fontSize, line, &rowLayouts_[static_cast<size_t>(i)]);
        }
        // The plain text is made only for the row under the pointer: no row is wider than the widest.
        if (hoverHighlight && RowRect(o, i, std::string::npos).Holds(manager.pointerX, manager.pointerY)) {
            const std::string plain = StripMarkup(line);
            if (RowRect(o, i, plain.size()).Holds(manager.pointerX, manager.pointerY))
                paint.DrawText(fontSize, row.left, row.top, 0, hoverTextColor, hoverBackColor, width, cellHeight, plain,
                               true);
        }
    }
    // Drawn after the loop and with its background filled, so the selected look also covers a
    // hover look painted on the same row.
    if (selected >= first && selected <= first + shown && selected < Count()) {
        const UiRect row = RowRect(o, selected - first, 0);
        paint.DrawText(fontSize, row.left, row.top, 0, selectedTextColor, selectedBackColor, width, cellHeight,
                       StripMarkup(lines[static_cast<size_t>(selected)]), false);
    }
    // The bar's width is left out, so the box does not claim the pointer while it is over the bar.
    const UiRect box{o.x + left, o.y + top, o.x + left + width - scrollBar->width, o.y + top + height};
    if (box.Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
}

void TScrollListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (!clickable) return;
    const int32_t first = TopIndex();
    const UiPoint o = Origin();
    for (int32_t i = 0; i <= scrollBar->rowsShown; ++i) {
        const int32_t e = first + i;
        if (e < 0 || e >= Count()) break;
        if (RowRect(o, i, lines[static_cast<size_t>(e)].size()).Holds(x, y)) {
            selected = e;
            break;
        }
    }
    // After a miss, selected still holds the earlier choice, and that is what the handler
    // receives.
    if (OnSelect) OnSelect(selected);
}
