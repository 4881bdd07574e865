// The command panel drawn: its frame, six tab buttons, 32 command cells, a scroll bar for tab 2's extra
// row and the close button, and the cells' press, hint and drag.
#include "hud/zor_commandform_view.h"

#include "account/zor_dialogs.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_table.h"
#include "hud/zor_controlform.h"
#include "hud/zor_shortcutbar_view.h"
#include "media/zor_tpu_chin.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Null when the parent is not a command panel; the callers test for that.
Tzor_CommandForm* CvForm(Tzor_GrBasic* parent) { return dynamic_cast<Tzor_CommandForm*>(parent); }

}  // namespace

// An empty text paints nothing; without the test it would still leave a box 4 pixels wide.
void DrawCommandHintBox(int32_t x, int32_t y, const std::string& text) {
    if (text.empty()) return;
    const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
    UiPainter& paint = Painter();
    paint.FillRect({x, y, x + w, y + 19}, 0xFFE0);
    paint.DrawText(0, x + 2, y + 2, 0, 0x0841, 0, w, 19, text, true);
}

// ---- Tzor_CommandButton ----

Tzor_CommandButton::Tzor_CommandButton(Tzor_GrBasic* parent, int32_t aColumn, int32_t aRow)
    : Tzor_Button(parent), column(aColumn), row(aRow) {
    // Row 3 sits one pixel lower than the even step.
    SetBounds(85 + 40 * column, row == 3 ? 298 : 177 + 40 * row, Size, Size);
    enabled = visible = true;
    showHint = true;
}

// Index of the shown command within its tab, counted row by row and shifted by the tab's scroll:
// with a first row of 1, the cell in column 5 of row 3 gives (1 + 3) * 8 + 5 = 37. It is -1 under
// another kind of parent or with a tab out of range, which also keeps the firstRow index in
// bounds.
int32_t Tzor_CommandButton::Position() const {
    const auto* form = CvForm(Parent());
    if (!form || form->currentTab < 1 || form->currentTab > commandpanel::TabCount) return -1;
    return (form->firstRow[static_cast<size_t>(form->currentTab - 1)] + row) * commandpanel::Columns + column;
}

void Tzor_CommandButton::Draw() {
    const UiPoint o = Origin();
    Painter().DrawPicRect(commandPicture, o.x + left, o.y + top, {frameIndex * Size, 0, frameIndex * Size + Size, Size}, true);
    // The pressed frame lasts for three draws: the count reaches 3 on the third, after it has been
    // painted, and both fields go back to 0.
    if (frameIndex == 1 && ++frameCounter >= PressedDraws) frameIndex = frameCounter = 0;
}

// Asks the panel afresh each time, so a tab change or a scroll needs no call to the cells. The
// picture is refreshed before the visibility test, so the mouse handlers, which read
// commandPicture, follow the panel even for a hidden cell.
void Tzor_CommandButton::Update(Tzor_MenuHandler& manager) {
    const auto* form = CvForm(Parent());
    const int32_t position = Position();
    shortcutNumber = form ? form->GetShortcutNumber(form->currentTab, position) : -1;
    commandPicture = form ? form->GetCommandPicture(form->currentTab, position) : -1;
    // An empty cell stops here and so leaves the pointer to the panel behind it.
    if (!visible || commandPicture == -1) return;
    Draw();
    if (dragging) Painter().DrawPicRect(commandPicture, manager.pointerX - 18, manager.pointerY - 18, {0, 0, Size, Size}, true);
    const UiPoint o = Origin();
    if (UiRect{0, 0, Size, Size}.Holds(manager.pointerX - o.x - left, manager.pointerY - o.y - top)) manager.SetUnderPointer(this);
}

void Tzor_CommandButton::DrawHint() {
    const auto* form = CvForm(Parent());
    if (!form || dragging) return;
    const UiPoint o = Origin();
    DrawCommandHintBox(o.x + left, o.y + top, form->GetCommandHint(form->currentTab, Position()));
}

// Acts on the press, not the release. Setting the counter back gives a second press during the
// effect its full three draws.
void Tzor_CommandButton::MouseDown(uint8_t, int32_t, int32_t) {
    if (commandPicture == -1) return;
    frameIndex = 1;
    frameCounter = 0;
    if (OnPress) OnPress(column, row);
}

// Only starts the carry; the command is handed over in RightMouseUp. An empty position cannot be
// picked up.
void Tzor_CommandButton::RightMouseDown(uint8_t, int32_t, int32_t) {
    if (!enabled || commandPicture == -1) return;
    dragging = true;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->draggedControl = this;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetCarrying(true);
}

// A release without a carry begun here is ignored. The carry state of the manager and the cursor
// is reset before OnDrop runs, so the drop handler meets a finished drag.
void Tzor_CommandButton::RightMouseUp(uint8_t, int32_t, int32_t) {
    if (!dragging) return;
    dragging = false;
    auto* manager = find<Tzor_MenuHandler>();
    if (manager) manager->draggedControl = nullptr;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetCarrying(false);
    if (OnDrop) OnDrop(this, manager ? manager->UnderPointer() : nullptr);
}

// ---- the panel ----

void Tzor_CommandForm::BuildControls() {
    UiPainter& paint = Painter();
    SetBorderWidth(0);
    titleHeight = 0;
    framePicture = paint.FindPic("frm001");
    const bool simplified = IsSimplifiedChinese(false);
    for (int32_t t = 1; t <= commandpanel::TabCount; ++t) {
        auto* tab = new Tzor_TabButton(this);
        tab->id = t;
        tab->picture = paint.FindPic(commandpanel::TabPictureName(t, simplified));
        // A tab is 56 wide on a step of 50, so neighbours overlap by 6 pixels; UpdateControls
        // therefore draws the selected one last.
        tab->SetBounds(33 + 50 * t, 153, 56, 20);
        tab->enabled = tab->visible = true;
        tab->OnClick = [this, t] { TabChanged(t); };
        tabButtons[static_cast<size_t>(t - 1)] = tab;
    }
    // The array runs column by column, so column 2, row 1 is cells[9], whereas Position counts row
    // by row.
    for (int32_t c = 0; c < commandpanel::Columns; ++c)
        for (int32_t r = 0; r < commandpanel::Rows; ++r) {
            auto* cell = new Tzor_CommandButton(this, c, r);
            cell->OnPress = [this](int32_t column, int32_t row) { PressCommand(column, row); };
            cell->OnDrop = [this](Tzor_CommandButton* b, Tzor_Object* under) { DropCommandButton(b, under); };
            cells[static_cast<size_t>(c * commandpanel::Rows + r)] = cell;
        }
    scrollBar = new Tzor_ScrollBar(this);
    scrollBar->SetBounds(406, 173, 26, 166);
    scrollBar->visible = true;
    scrollBar->upPressedPicture = paint.FindPic("scr001");
    scrollBar->downPressedPicture = paint.FindPic("scr002");
    scrollBar->thumbPicture = paint.FindPic("scr003");
    scrollBar->lineStep = 1;
    scrollBar->pageStep = 1;
    scrollBar->buttonWidth = 18;
    scrollBar->buttonHeight = 20;
    scrollBar->trackWidth = 10;
    scrollBar->trackLength = 166 - 2 * Tzor_ScrollBar::TrackTop;
    scrollBar->thumbWidth = 24;
    scrollBar->thumbHeight = 20;
    scrollBar->OnChange = [this] { ScrollChanged(scrollBar->position); };
    auto* close = new Tzor_CloseButton(this);
    close->picture = paint.FindPic("cls002");
    close->SetBounds(432, 70, 16, 16);
    close->enabled = close->visible = true;
    closeButton = close;
    ShowTabState();
}

// Brings the tab buttons and the scroll bar in line with currentTab. Each tab has its own first
// row and limit, so the bar takes both anew.
void Tzor_CommandForm::ShowTabState() {
    for (auto* tab : tabButtons)
        if (tab) tab->SetSelected(tab->id == currentTab);
    if (scrollBar && currentTab >= 1 && currentTab <= commandpanel::TabCount) {
        const size_t t = static_cast<size_t>(currentTab - 1);
        scrollBar->SetRange(0, maxFirstRow[t], firstRow[t]);
    }
}

void Tzor_CommandForm::Draw() { Painter().DrawPic(framePicture, left, top, true); }

// Runs from back to front: what is updated later paints over what came before and can take the
// pointer from it, so the panel itself goes first.
void Tzor_CommandForm::UpdateControls(Tzor_MenuHandler& manager) {
    Draw();
    if (UiRect{left, top, left + width, top + height}.Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    Tzor_TabButton* current = nullptr;
    for (auto* tab : tabButtons) {
        if (!tab) continue;
        if (tab->id == currentTab) current = tab;
        else tab->Update(manager);
    }
    if (current) current->Update(manager);
    for (auto* cell : cells)
        if (cell) cell->Update(manager);
    if (scrollBar) scrollBar->Update(manager);
    if (closeButton) closeButton->Update(manager);
}

void Tzor_CommandForm::DropCommandButton(Tzor_CommandButton* button, Tzor_Object* underPointer) {
    if (!button) return;
    // The cast gives null for no target and for any other kind of control; both reach DropCommand
    // as slot -1.
    const auto* slot = dynamic_cast<const Tzor_TagSlotButton*>(underPointer);
    DropCommand(currentTab, button->Position(), slot ? slot->slot : -1);
}
