/*
 * Turns thumb drags, arrow presses and held track presses into a scroll position, and places the
 * thumb for a position. Tzor_ScrollButton is a bare thumb that reports through OnMove and
 * OnRelease and converts between its place and a first row. Tzor_ScrollBar draws its own thumb and
 * holds a value in a range, reported through OnChange. TDask_ScrollBar instead puts two buttons
 * and a Tzor_ScrollButton beside itself in the same parent, and its Update repeats line steps
 * while the track is held. Set the sizes of either bar before its range or count.
 */
#include "ui/zor_scroll.h"

#include "base/frametick.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {
// a * b / c with a wide product, truncating toward zero; 0 for an empty divisor.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(a) * b / c);
}
}  // namespace

// ---- Tzor_ScrollButton --------------------------------------------------------------------------------

Tzor_ScrollButton::Tzor_ScrollButton(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) { enabled = true; }

Tzor_ScrollButton* MakeShownThumb(Tzor_GrBasic* parent, uint8_t orientation, int32_t left, int32_t top,
                                  int32_t width, int32_t height, int32_t minPos, int32_t maxPos,
                                  const std::string& picture) {
    auto* thumb = new Tzor_ScrollButton(parent);
    // The bounds clamp along the axis, so the axis comes first.
    thumb->orientation = orientation;
    thumb->SetBounds(left, top, width, height);
    thumb->SetMinPos(minPos);
    thumb->SetMaxPos(maxPos);
    thumb->picture = Painter().FindPic(picture);
    thumb->visible = true;
    return thumb;
}

// A thumb below the new limit is moved onto it, and SetMaxPos does the same at the other end.
void Tzor_ScrollButton::SetMinPos(int32_t v) {
    minPos = v;
    if (Position() < v) SetPosition(v);
}

void Tzor_ScrollButton::SetMaxPos(int32_t v) {
    maxPos = v;
    if (Position() > v) SetPosition(v);
}

// The place is set before OnMove because handlers such as ThumbMoved read top to find the row.
// OnMove also runs when clamping leaves the thumb where it was.
void Tzor_ScrollButton::DragTo(int32_t coordinate) {
    int32_t p = coordinate - grabOffset;
    if (p < minPos) p = minPos;
    if (p > maxPos) p = maxPos;
    SetPosition(p);
    if (OnMove) OnMove();
}

// Works on top, so for vertical thumbs. With limits 20 and 169 and 8 of 12 rows shown, a thumb at
// 94 gives 4 * 74 / 149 = 1; row 4 is reached only at 169. Callers rule out shown above count,
// which would give negative rows. Equal limits give 0.
int32_t Tzor_ScrollButton::RowAtTop(int32_t count, int32_t shown) const {
    return MulDiv(count - shown, top - minPos, maxPos - minPos);
}

// The reverse of RowAtTop, cut to whole pixels: with the same numbers row 2 lies at 20 + 149 * 2 /
// 4 = 94. The check keeps the divisor positive and rests the thumb at minPos when all rows fit.
int32_t Tzor_ScrollButton::TopForRow(int32_t first, int32_t count, int32_t shown) const {
    return shown >= count ? minPos : minPos + MulDiv(maxPos - minPos, first, count - shown);
}

void Tzor_ScrollButton::Draw() {
    const UiPoint o = Origin();
    Painter().DrawPic(picture, o.x + left, o.y + top, true);
}

void Tzor_ScrollButton::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const UiPoint o = Origin();
    // Only opaque pixels catch the pointer, so it is first converted to picture coordinates. The
    // record is made after drawing and replaces an earlier one, so the control updated last wins.
    if (Painter().IsOpaqueAt(picture, manager.pointerX - o.x - left, manager.pointerY - o.y - top))
        manager.SetUnderPointer(this);
}

void Tzor_ScrollButton::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (!enabled) return;
    dragging = true;
    // Pointer and thumb place have different origins, but the difference cancels out in DragTo.
    // With the parent at 200 and top 50, a press at 255 stores 205, and a drag to 265 gives 60.
    grabOffset = orientation == Vertical ? y - top : x - left;
}

void Tzor_ScrollButton::MouseDrag(uint8_t, int32_t x, int32_t y) {
    if (dragging) DragTo(orientation == Vertical ? y : x);
}

void Tzor_ScrollButton::MouseUp(uint8_t, int32_t, int32_t) {
    if (!enabled) return;
    // A drag leaves the thumb between rows; in the lists OnRelease is PlaceThumb, which snaps it
    // to the first row's place.
    if (dragging && OnRelease) OnRelease();
    dragging = false;
}

// ---- Tzor_ScrollBar -----------------------------------------------------------------------------------

Tzor_ScrollBar::Tzor_ScrollBar(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) { enabled = true; }

// PlaceThumb comes last because it reads the range, the position and enabled. The position is
// stored as given, so it must already lie within the range.
void Tzor_ScrollBar::SetRange(int32_t aMinimum, int32_t aMaximum, int32_t aPosition) {
    minimum = aMinimum;
    maximum = aMaximum;
    position = aPosition;
    enabled = minimum < maximum;
    PlaceThumb();
}

// Clamps and stores only; moving the thumb and calling OnChange is left to the caller, as in
// MouseDown.
void Tzor_ScrollBar::SetPosition(int32_t v) {
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    position = v;
}

// A maximum below the minimum becomes the minimum, and an empty range switches the bar off. Only
// SetRange switches it on again for a wider one.
void Tzor_ScrollBar::SetMax(int32_t v) {
    maximum = v < minimum ? minimum : v;
    if (position > maximum) position = maximum;
    if (minimum == maximum) enabled = false;
}

// The offset counts from the start of the track: range 0 to 10, position 5, track 120 and thumb 20
// give 5 * 100 / 10 = 50. A disabled bar rests at 0.
void Tzor_ScrollBar::PlaceThumb() {
    thumbOffset = enabled ? MulDiv(position - minimum, trackLength - thumbHeight, maximum - minimum) : 0;
}

// The thumb follows the pointer by pixels while the position moves in whole steps: in a range of 0
// to 10 with a travel of 100, offset 57 gives position 5, and MouseUp then moves the thumb to 50.
// The check against 0 comes last so that a track shorter than the thumb also ends at 0.
void Tzor_ScrollBar::DragThumb(int32_t y) {
    const int32_t travel = trackLength - thumbHeight;
    int32_t offset = y - grabOffset;
    if (offset > travel) offset = travel;
    if (offset < 0) offset = 0;
    thumbOffset = offset;
    const int32_t old = position;
    position = minimum + MulDiv(maximum - minimum, thumbOffset, travel);
    if (position != old && OnChange) OnChange();
}

void Tzor_ScrollBar::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (!enabled) return;
    const int32_t old = position;
    const UiPoint o = Origin();
    const int32_t lx = x - o.x - left;
    const int32_t ly = y - o.y - top;
    const int32_t thumbTop = TrackTop + thumbOffset;
    const UiRect thumbRect{0, thumbTop, thumbWidth, thumbTop + thumbHeight};
    const UiRect above{4, TrackTop, 4 + trackWidth, thumbTop};
    const UiRect below{4, thumbTop + thumbHeight, 4 + trackWidth, height - TrackTop};
    const UiRect up{4, 4, 4 + buttonWidth, 4 + buttonHeight};
    const UiRect down{4, height - 4 - buttonHeight, 4 + buttonWidth, height - 4};
    if (thumbRect.Holds(lx, ly)) {
        dragging = true;
        // Screen y less the thumb's offset, so the bar's origin and TrackTop cancel out when
        // DragThumb subtracts it.
        grabOffset = y - thumbOffset;
    } else if (above.Holds(lx, ly) || below.Holds(lx, ly)) {
        // The track does not page.
    } else if (up.Holds(lx, ly)) {
        position -= lineStep;
        upPressed = true;
    } else if (down.Holds(lx, ly)) {
        position += lineStep;
        downPressed = true;
    }
    // Clamps the arrow step. At either end the position comes out unchanged, so OnChange is not
    // called.
    SetPosition(position);
    if (position != old) {
        PlaceThumb();
        if (OnChange) OnChange();
    }
}

void Tzor_ScrollBar::MouseDrag(uint8_t, int32_t, int32_t y) {
    if (dragging) DragThumb(y);
}

void Tzor_ScrollBar::MouseUp(uint8_t, int32_t, int32_t) {
    if (dragging) PlaceThumb();
    dragging = false;
}

void Tzor_ScrollBar::Draw() {
    const UiPoint o = Origin();
    const int32_t x = o.x + left;
    const int32_t y = o.y + top;
    // The pressed look lasts for one drawn frame: MouseDown sets the flag and drawing clears it.
    // The source rectangle is 18 by 20 pixels, the button size set by UseItemListScrollLook.
    if (upPressed) {
        Painter().DrawPicRect(upPressedPicture, x + 4, y + 4, {18, 0, 36, 20}, true);
        upPressed = false;
    }
    if (downPressed) {
        Painter().DrawPicRect(downPressedPicture, x + 4, y + height - buttonHeight - 4, {18, 0, 36, 20}, true);
        downPressed = false;
    }
    Painter().DrawPic(thumbPicture, x, y + TrackTop + thumbOffset, true);
}

void Tzor_ScrollBar::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // A disabled bar is still drawn but does not record itself as the control under the pointer.
    if (enabled) RecordWhenUnderPointer(manager);
}

// ---- TDask_ScrollBar ----------------------------------------------------------------------------------

TDask_ScrollBar::TDask_ScrollBar(Tzor_GrBasic* parent) : Tzor_GrBasic(nullptr) {
    trackPicture = Painter().FindPic("cwugon21");
    heldPicture = Painter().FindPic("vscrBG");

    // Buttons and thumb get the bar's parent, not the bar, so their places use the same
    // coordinates as the bar's own. SetBounds and Layout replace these starting places.
    upButton = new Tzor_Button(parent);
    upButton->SetBounds(230, 60, 15, 15);
    upButton->picture = Painter().FindPic("cwugon22");
    upButton->OnClick = [this] { LineUp(); };

    downButton = new Tzor_Button(parent);
    downButton->SetBounds(230, height - 32, 15, 15);
    downButton->picture = Painter().FindPic("cwugon23");
    downButton->OnClick = [this] { LineDown(); };

    thumb = new Tzor_ScrollButton(parent);
    thumb->SetBounds(231, 78, 13, 13);
    thumb->picture = Painter().FindPic("cwugon24");
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->minPos = 78;
    thumb->maxPos = height - 50;
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    thumb->visible = true;

    // The base was built without a parent; the bar joins it only now, when the parts its methods
    // use exist.
    if (parent) parent->AddChild(this);
}

UiPoint TDask_ScrollBar::Corner() const {
    if (!Parent()) return {};
    return {Parent()->left, Parent()->top};
}

// The buttons keep their size and go to the top and bottom edges. Layout fits the rest between
// them and clears the count, so SetItemCount must come afterwards; the same holds for the two
// button setters.
void TDask_ScrollBar::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    Tzor_GrBasic::SetBounds(aLeft, aTop, aWidth, aHeight);
    upButton->left = aLeft;
    upButton->top = aTop;
    downButton->left = aLeft;
    downButton->top = aTop + aHeight - downButton->height;
    Layout();
}

// The parts are not children of the bar, so each needs its own flag changed.
void TDask_ScrollBar::SetVisible(bool on) {
    upButton->SetVisible(on);
    downButton->SetVisible(on);
    thumb->SetVisible(on);
    Tzor_GrBasic::SetVisible(on);
}

void TDask_ScrollBar::SetUpButtonBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
    upButton->SetBounds(l, t, w, h);
    Layout();
}

void TDask_ScrollBar::SetDownButtonBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
    downButton->SetBounds(l, t, w, h);
    Layout();
}

// Layout does not run here. A new height enters maxPos at the next Layout, which also realigns
// left and top with the up button.
void TDask_ScrollBar::SetThumbBounds(int32_t l, int32_t t, int32_t w, int32_t h) { thumb->SetBounds(l, t, w, h); }

// Example: up button at 60, 15 high, down button at 260, thumb 13 high. The thumb starts at 78,
// trackLength is 181 and maxPos is 75 + 2 + 181 - 13 = 245, so the thumb stops 2 pixels above the
// down button.
void TDask_ScrollBar::Layout() {
    const int32_t upBottom = upButton->top + upButton->height;
    thumb->left = upButton->left;
    thumb->top = upBottom + 3;
    thumb->minPos = thumb->top;
    trackLength = downButton->top - upButton->top - upButton->height - 4;
    thumb->maxPos = upBottom + 2 + trackLength - thumb->height;
    // The track is drawn as two pieces of one picture. With a trackPictureHeight of 200, both
    // cases fill the track exactly: length 181 takes 161 + 20 rows, length 300 takes 180 + 120.
    if (trackLength > 20 && trackLength < 200) {
        firstPieceHeight = trackLength - 20;
        secondPieceTop = 180;
    } else {
        firstPieceHeight = 180;
        secondPieceTop = 380 - trackLength;
    }
    trackY = upBottom + 2;
    trackX = upButton->left;
    rowsShown = (downButton->top - upButton->top - 2 - upButton->height - 2) / 20;
    SetItemCount(0);
}

// Longer lists repeat faster while the track is held. firstRow and the thumb stay as they are;
// ScrollToTop resets both.
void TDask_ScrollBar::SetItemCount(int32_t count) {
    rowCount = count;
    if (count >= 0 && count <= 10) {
        repeatInterval = 200;
    } else if (count >= 11 && count <= 20) {
        repeatInterval = 150;
    } else if (count >= 21 && count <= 30) {
        repeatInterval = 100;
    } else {
        repeatInterval = 60;
    }
}

void TDask_ScrollBar::ScrollToTop() {
    firstRow = 0;
    thumb->top = upButton->top + upButton->height + 3;
}

void TDask_ScrollBar::LineUp() {
    if (firstRow < 1) return;
    --firstRow;
    PlaceThumb();
}

// The last firstRow keeps the view full: 12 rows with 9 shown stop at 3.
void TDask_ScrollBar::LineDown() {
    if (firstRow >= rowCount - rowsShown) return;
    ++firstRow;
    PlaceThumb();
}

void TDask_ScrollBar::ThumbMoved() {
    if (rowsShown >= rowCount) return;
    firstRow = thumb->RowAtTop(rowCount, rowsShown);
}

// Sets top without DragTo, so OnMove does not run and firstRow is not recomputed from a rounded
// place.
void TDask_ScrollBar::PlaceThumb() { thumb->top = thumb->TopForRow(firstRow, rowCount, rowsShown); }

void TDask_ScrollBar::SetUpButtonPicture(std::string_view name) { upButton->picture = Painter().FindPic(name); }
void TDask_ScrollBar::SetDownButtonPicture(std::string_view name) { downButton->picture = Painter().FindPic(name); }
void TDask_ScrollBar::SetThumbPicture(std::string_view name) { thumb->picture = Painter().FindPic(name); }
void TDask_ScrollBar::SetTrackPicture(std::string_view name) { trackPicture = Painter().FindPic(name); }
void TDask_ScrollBar::SetBackgroundPicture(std::string_view name) { heldPicture = Painter().FindPic(name); }

void TDask_ScrollBar::Draw() {
    if (!visible || trackPicture <= 0) return;
    const UiPoint o = Origin();
    Painter().DrawPicRect(trackPicture, o.x + trackX, o.y + trackY, {0, 0, trackWidth, firstPieceHeight}, true);
    Painter().DrawPicRect(trackPicture, o.x + trackX, o.y + trackY + firstPieceHeight,
                          {0, secondPieceTop, trackWidth, trackPictureHeight}, true);
}

void TDask_ScrollBar::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiPoint p = Corner();
    Draw();
    const bool showHeld = heldPicture > 0 && rowsShown < rowCount;
    // The press itself already moved one line, so the first repeat waits a full interval. At most
    // one line is added per pass, and the repeat goes on wherever the pointer is until MouseUp.
    if (upAreaHeld) {
        if (FrameTick - pressTime > repeatInterval) {
            LineUp();
            pressTime = FrameTick;
        }
        if (showHeld)
            Painter().DrawPicRect(heldPicture, p.x + left, p.y + trackY,
                                  {0, 0, trackWidth, thumb->top - upButton->top - upButton->height}, true);
    }
    if (downAreaHeld) {
        if (FrameTick - pressTime > repeatInterval) {
            LineDown();
            pressTime = FrameTick;
        }
        // Takes the lower end of the picture, so the highlight shrinks as the thumb descends: with
        // trackLength 181, the up button at 60 and the thumb at 78 it is 181 + 60 + 4 - 78 = 167
        // rows high.
        if (showHeld)
            Painter().DrawPicRect(heldPicture, p.x + left, p.y + thumb->top + thumb->height - 1,
                                  {0, thumb->top + heldPictureHeight - trackLength - upButton->top - 4, trackWidth,
                                   heldPictureHeight},
                                  true);
    }
    // The two areas leave out the thumb and 2 pixels on either side, so the bar does not take the
    // pointer from it. With the thumb at its top place the upper area is empty.
    const UiRect above{p.x + trackX, p.y + trackY, p.x + trackX + trackWidth, p.y + thumb->top - 2};
    const UiRect below{p.x + trackX, p.y + thumb->top + thumb->height + 2, p.x + trackX + trackWidth,
                       p.y + trackY + trackLength};
    if (above.Holds(manager.pointerX, manager.pointerY) || below.Holds(manager.pointerX, manager.pointerY))
        manager.SetUnderPointer(this);
}

// The thumb's place is read before the step, since LineUp and LineDown move it. A press outside
// both areas ends a repeat still under way.
void TDask_ScrollBar::MouseDown(uint8_t, int32_t x, int32_t y) {
    const UiPoint p = Corner();
    const bool inColumn = x >= p.x + trackX && x < p.x + trackX + trackWidth;
    if (inColumn && y >= p.y + trackY && y < p.y + thumb->top) {
        LineUp();
        upAreaHeld = true;
        pressTime = FrameTick;
    } else if (inColumn && y >= p.y + thumb->top + thumb->height && y < p.y + trackY + trackLength) {
        LineDown();
        downAreaHeld = true;
        pressTime = FrameTick;
    } else {
        upAreaHeld = false;
        downAreaHeld = false;
    }
}

void TDask_ScrollBar::MouseUp(uint8_t, int32_t, int32_t) {
    upAreaHeld = false;
    downAreaHeld = false;
}

// Call it before SetRange: PlaceThumb needs the track and thumb sizes, and the enabled flag set
// here would otherwise override the one derived from the range.
void UseItemListScrollLook(Tzor_ScrollBar& bar, int32_t trackLength) {
    UiPainter& paint = Painter();
    bar.upPressedPicture = paint.FindPic("scr001");
    bar.downPressedPicture = paint.FindPic("scr002");
    bar.thumbPicture = paint.FindPic("scr003");
    bar.lineStep = 1;
    bar.pageStep = 4;
    bar.buttonWidth = 18;
    bar.buttonHeight = 20;
    bar.trackWidth = 10;
    bar.trackLength = trackLength;
    bar.thumbWidth = 24;
    bar.thumbHeight = 20;
    bar.visible = bar.enabled = true;
}
