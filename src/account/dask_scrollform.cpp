/*
 * Keeps firstRow in step with the thumb in both directions. The up and down buttons change the row
 * and then place the thumb, while a drag reads the row back from the thumb's top. Letting go
 * places the thumb again, so it rests at the top computed for a row rather than where the pointer
 * left it.
 */
#include "account/dask_scrollform.h"

#include "account/zor_dialogs.h"
#include "ui/uipaint.h"

TDask_ScrollForm::TDask_ScrollForm() {
    SetBorderWidth(8);
    closeButton = new Tzor_CloseButton(this);
    closeButton->picture = Painter().FindPic("cls002");
    closeButton->visible = closeButton->enabled = true;
    // Bound late, so the subclass's own closing runs.
    closeButton->OnClick = [this] { CloseClick(); };
    upButton = new Tzor_Button(this);
    upButton->visible = upButton->enabled = true;
    upButton->OnClick = [this] { LineUp(); };
    downButton = new Tzor_Button(this);
    downButton->visible = downButton->enabled = true;
    downButton->OnClick = [this] { LineDown(); };
    thumb = new Tzor_ScrollButton(this);
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->visible = true;
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    UseFrameStyle2();
}

void TDask_ScrollForm::LineUp() {
    if (firstRow >= 1) --firstRow;
    PlaceThumb();
}

void TDask_ScrollForm::LineDown() {
    // With 12 rows and 5 shown, firstRow stops at 7. A list that fits makes the limit zero or
    // negative, so the row stays at 0.
    if (firstRow < rowCount - rowsShown) ++firstRow;
    PlaceThumb();
}

void TDask_ScrollForm::ThumbMoved() {
    if (rowsShown < rowCount) firstRow = thumb->RowAtTop(rowCount, rowsShown);
}

void TDask_ScrollForm::PlaceThumb() { thumb->top = thumb->TopForRow(firstRow, rowCount, rowsShown); }
