/*
 * Draws and handles several text lists whose rows share one geometry: TextRect gives a line's
 * rectangle, DrawLine paints it, and pointer tests use the same rectangle. Update draws and tracks
 * the pointer on each pass, while MouseDown changes the selection. In the paged lists selected is
 * a row on the current page, so the line it stands for is Page() * PerPage + selected. Actions go
 * out through optional callbacks, tested before they are called.
 */
#include "ui/bound_listbox.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_db_itempic.h"
#include "ui/zor_menuhandler.h"

namespace {
// Capped at 65,536 before the cast, so an overlong line can't turn into a negative or overflowing
// width.
int32_t BoundBytes(const std::string& s) { return static_cast<int32_t>(std::min<size_t>(s.size(), 1u << 16)); }
}  // namespace

// The list's own left and top are relative; pointer tests and drawing need them added to Origin().
UiPoint TBoundListBase::Place() const {
    const UiPoint o = Origin();
    return {o.x + left, o.y + top};
}

// Here i picks the text and r the row it stands on; i must exist, as lines is indexed unchecked.
// Width goes by bytes, so a two-byte GBK character takes two cells. With cellHeight 16, row 2
// starts 42 below the list's top. `extra` widens the rectangle to the right only.
UiRect TBoundListBase::TextRect(int32_t i, int32_t r, int32_t dx, int32_t extra) const {
    const UiPoint p = Place();
    const int32_t y = p.y + 10 + r * cellHeight;
    return {p.x + dx, y, p.x + dx + BoundBytes(lines[static_cast<size_t>(i)]) * cellWidth + extra, y + cellHeight};
}

void TBoundListBase::DrawLine(int32_t i, int32_t x, int32_t y, const BoundTextStyle& style, int32_t wrap) const {
    Painter().DrawText(fontSize, x, y, 0, style.text, style.back, wrap, cellHeight, lines[static_cast<size_t>(i)],
                       style.keyed);
}

// ---- recipes ---------------------------------------------------------------------------------------------

void TVosk_ListBox3::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    Tzor_ListBox::SetBounds(aLeft, aTop, aWidth, aHeight);
    // Forgetting the hovered line makes the next Update report the line under the pointer afresh.
    hoveredLine = -1;
}

void TVosk_ListBox3::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiPoint p = Place();
    const int32_t first = Page() * PerPage;
    bool onLine = false;
    for (int32_t i = first; i < first + PerPage && Exists(i); ++i) {
        const int32_t r = i - first;
        const bool under = TextRect(i, r, 10, 0).Holds(manager.pointerX, manager.pointerY);
        if (under) {
            onLine = true;
            // The description is requested only when the pointer reaches another line, not on each
            // pass while it rests there.
            if (i != hoveredLine) {
                if (showProductInfo && productOf) showProductInfo(productOf(i), productValueByteOf ? productValueByteOf(i) : 0);
                // hoveredLine is 16 bits wide, hence the cap.
                hoveredLine = static_cast<int16_t>(std::min(i, 0x7FFF));
            }
        }
        // The selected row is left out here and painted after the loop in its own style, so it
        // shows no hover colour.
        if (r != selected) DrawLine(i, p.x + 10, p.y + 10 + r * cellHeight, under ? Hovered : Normal, width);
    }
    if (!onLine) {
        // Only the description this list opened goes: another cell's tooltip (the window's equipment
        // choice, the bag) stays up while the pointer is elsewhere.
        if (hoveredLine >= 0 && hideProductInfo) hideProductInfo();
        hoveredLine = -1;
    }
    const int32_t chosen = first + selected;
    if (selected >= 0 && Exists(chosen)) {
        const uint16_t product = productOf ? productOf(chosen) : 0;
        // selectRecipe is called only while the owner's choice differs from the selected line. As
        // selected is a row, turning the page with row 2 selected picks line PerPage + 2 and so
        // chooses a new recipe. With no chosenRecipe set, it is called on each pass.
        if (!chosenRecipe || chosenRecipe() != chosen)
            if (selectRecipe) selectRecipe(chosen, product);
        DrawLine(chosen, p.x + 10, p.y + 10 + selected * cellHeight, Selected, width);
        if (auto* pictures = find<Tzor_DXSurItemDB>()) pictures->DrawItemPicture(p.x + 140, p.y, product);
    }
    if (UiRect{p.x + 10, p.y, p.x + 10 + width, p.y + height}.Holds(manager.pointerX, manager.pointerY))
        manager.SetUnderPointer(this);
}

void TVosk_ListBox3::MouseDown(uint8_t, int32_t x, int32_t y) {
    bool hit = false;
    for (int32_t i = 0; i < Count(); ++i) {
        // Presses count up to 16 pixels past the end of the text, whereas hovering stops at the
        // text itself.
        if (TextRect(i, i, 10, 16).Holds(x, y)) {
            selected = i;
            hit = true;
            break;
        }
    }
    if (!hit && hoveredLine >= 0) selected = hoveredLine - Page() * PerPage;
    // Called even when the press changed nothing, with the selection as it was.
    if (OnSelect) OnSelect(selected);
}

void TVosk_ListBox4::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiPoint p = Place();
    // No pages and no selection: line i stands on row i, and all lines are drawn in one style.
    for (int32_t i = 0; i < Count(); ++i) DrawLine(i, p.x + 10, p.y + 10 + i * cellHeight, {0xFFFF, 0x0000, true}, width + 16);
    if (UiRect{p.x + 10, p.y, p.x + 10 + width, p.y + height}.Holds(manager.pointerX, manager.pointerY))
        manager.SetUnderPointer(this);
}

// ---- work, stock and menu lists --------------------------------------------------------------------------

void TRALD_ListBox3::DrawPage(const Tzor_MenuHandler& manager, int32_t skip, const BoundTextStyle& normal) const {
    const UiPoint p = Place();
    const int32_t first = Page() * PerPage;
    for (int32_t i = first; i < first + PerPage && Exists(i); ++i) {
        const int32_t r = i - first;
        // `skip` is a row on the page, not a line number; the caller paints that row itself, and
        // -1 leaves none out.
        if (r == skip) continue;
        const bool under = TextRect(i, r, 0, 0).Holds(manager.pointerX, manager.pointerY);
        DrawLine(i, p.x, p.y + 10 + r * cellHeight, under ? Hovered : normal, width);
    }
}

// Treats line i as standing on row i and accepts 20 pixels past the text; -1 means the point is on
// no line.
int32_t TRALD_ListBox3::LineAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (TextRect(i, i, 0, 20).Holds(x, y)) return i;
    return -1;
}

void TVosk_ListBox5::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiPoint p = Place();
    DrawPage(manager, selected, Normal);
    const int32_t chosen = Page() * PerPage + selected;
    if (selected >= 0 && Exists(chosen)) {
        DrawLine(chosen, p.x, p.y + 10 + selected * cellHeight, Selected, width);
        // Runs on each pass, so pickEntry repeats until the state reaches 2. Without stateValue it
        // is never called.
        if (stateValue && stateValue() < 2 && pickEntry) pickEntry(chosen);
    }
    if (UiRect{p.x, p.y + 10, p.x + width, p.y + 10 + height}.Holds(manager.pointerX, manager.pointerY))
        manager.SetUnderPointer(this);
}

void TVosk_ListBox5::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (const int32_t i = LineAt(x, y); i >= 0) {
        selected = i;
        // Back to 0, below the limit tested in Update, so the pressed line gets picked even if an
        // earlier pick had raised the state.
        if (stateValue) stateValue() = 0;
    }
    if (OnSelect) OnSelect(selected);
}

void TVosk_ListBox6::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiPoint p = Place();
    // The heading sits above the first row, which starts at p.y + 10: with cellHeight 16 it is
    // drawn at p.y - 14.
    Painter().DrawText(fontSize, p.x, p.y + cellHeight - 30, 0, 0xFFE0, 0x0000, width, cellHeight,
                       "物品名称        全部数量       剩余数量"_gbk, true);
    DrawPage(manager, -1, {0xFFFF, 0x0000, true});
}

void TVosk_ListBox7::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiPoint p = Place();
    for (int32_t i = 0; i < Count(); ++i) {
        const bool under = TextRect(i, i, 0, 0).Holds(manager.pointerX, manager.pointerY);
        // Selection wins over hovering, so the selected line keeps its colours under the pointer.
        const BoundTextStyle style = i == selected ? Selected : under ? BoundTextStyle{0x07E0, 0xFFFF, true} : Normal;
        DrawLine(i, p.x, p.y + 10 + i * cellHeight, style, width);
    }
    if (UiRect{p.x, p.y + 10, p.x + width, p.y + 10 + height}.Holds(manager.pointerX, manager.pointerY))
        manager.SetUnderPointer(this);
}

void TVosk_ListBox7::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t i = LineAt(x, y);
    // A press beside the lines keeps the old selection. The two actions below test i and not
    // selected, so such a press can't repeat an earlier one.
    if (i >= 0) selected = i;
    if (i == 0 && openBankItems) openBankItems();
    if (i == 1 && takeStoredItems) takeStoredItems();
    // OnSelect comes before closeMenu, so no member of the list is used after the menu has been
    // told to close.
    if (OnSelect) OnSelect(selected);
    // Any press closes the menu, on a line or not.
    if (closeMenu) closeMenu();
}
