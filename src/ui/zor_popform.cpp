/*
 * Opens pop-ups and lists through the window manager, scrolls a list and lets a movable window
 * follow the pointer. A list needs BuildScrollControls first, then SetItemCount, which measures
 * against rowsThatFit, then Popup. Arrows and thumb both work on topIndex: an arrow steps it and
 * moves the thumb to match, a drag derives it from the thumb, and the release snaps the thumb to
 * the row's place.
 */
#include "ui/zor_popform.h"

#include <cmath>

#include "base/global.h"
#include "ui/zor_menuhandler.h"

namespace {
// A place with a zero coordinate keeps the pop-up where it was.
void PlaceUnlessZero(Tzor_Form& popup, int32_t x, int32_t y) {
    if (x == 0 || y == 0) return;
    popup.SetLeft(x);
    popup.SetTop(y);
}
}  // namespace

void Tzor_PopForm::Popup(int32_t x, int32_t y) {
    PlaceUnlessZero(*this, x, y);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->OpenPopup(this);
}

void TDask_PopForm::BuildScrollControls() {
    const int32_t w = width;
    const int32_t h = height;
    firstRow = 0;
    rowsShown = 0;
    topIndex = 0;
    selected = -1;
    trackPicture = Painter().FindPic("ash011");

    if (!upButton) upButton = new Tzor_Button(this);
    upButton->SetBounds(w - 18, 4, 15, 15);
    upButton->picture = Painter().FindPic("npg001");
    upButton->OnClick = [this] { ScrollUp(); };

    if (!downButton) downButton = new Tzor_Button(this);
    downButton->SetBounds(w - 18, h - 19, 15, 15);
    downButton->picture = Painter().FindPic("npg002");
    downButton->OnClick = [this] { ScrollDown(); };

    if (!thumb) thumb = new Tzor_ScrollButton(this);
    thumb->SetBounds(w - 15, 20, 10, 10);
    thumb->picture = Painter().FindPic("scr005");
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->SetMinPos(20);
    thumb->SetMaxPos(h - 31);
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };

    // Halves go to the even neighbour; a list too small for its arrows wraps to a large count, so it
    // never scrolls.
    const auto rows = static_cast<int32_t>(std::nearbyint(h / 20.0));
    rowsThatFit = static_cast<uint8_t>(rows - 2);
    id = 0;
}

void TDask_PopForm::SetItemCount(int32_t n) {
    topIndex = 0;
    itemCount = n;
    rowsShown = n < rowsThatFit ? n : rowsThatFit;
}

void TDask_PopForm::Popup(int32_t x, int32_t y) {
    PlaceUnlessZero(*this, x, y);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->OpenPopList(this);
}

void TDask_PopForm::ScrollUp() {
    if (topIndex < 1) return;
    --topIndex;
    PlaceThumb();
}

// The last topIndex is the one that still fills the list: 12 items with 8 that fit stop at 4. When
// everything fits, the difference is zero or less and nothing moves.
void TDask_PopForm::ScrollDown() {
    if (topIndex >= itemCount - rowsThatFit) return;
    ++topIndex;
    PlaceThumb();
}

void TDask_PopForm::ThumbMoved() {
    if (!thumb || rowsThatFit >= itemCount) return;
    topIndex = thumb->RowAtTop(itemCount, rowsThatFit);
}

// Writes top directly, so OnMove does not run and topIndex stays. Reading the place back could
// lose a row: at a height of 200 (travel 149) with 12 items, row 1 lies at 57, which RowAtTop
// turns into 0.
void TDask_PopForm::PlaceThumb() {
    if (thumb) thumb->top = thumb->TopForRow(topIndex, itemCount, rowsThatFit);
}

Tmirv_FloatForm::Tmirv_FloatForm(int32_t aMovable) : movable(aMovable == 1) { framePieces.fill(0); }

// The grab offset keeps the same spot of the window under the pointer: left 100 pressed at 130
// gives 30, so a move to 150 puts left at 120.
void Tmirv_FloatForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (!movable || !GetBoundsRect().Holds(x, y)) return;
    dragging = true;
    grabX = x - left;
    grabY = y - top;
}

void Tmirv_FloatForm::MouseDrag(uint8_t, int32_t x, int32_t y) {
    if (!dragging) return;
    SetLeft(x - grabX);
    SetTop(y - grabY);
}

void Tmirv_FloatForm::MouseUp(uint8_t, int32_t, int32_t) { dragging = false; }
