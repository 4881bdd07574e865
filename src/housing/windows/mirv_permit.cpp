/*
 * Shows the names held in the housing controller's permit board as a scrollable list, with a line
 * saying whether the organisation is authorised. The names stay in the controller, while this
 * window keeps the scroll position and the counts taken by Open. The board must therefore be
 * filled before Show is called, and a replaced list needs another Open to correct the counts and
 * the thumb. Close empties the board, so the names do not outlast the window.
 */
#include "housing/windows/mirv_permit.h"

#include <algorithm>
#include <string>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Null when there is no controller. The board lives inside the controller, so callers look it up
// each time and do not store the pointer.
HousePermitBoard* PermitBoard() {
    auto* home = find<Tmirv_homeHandle>();
    return home ? &home->permits : nullptr;
}

}  // namespace

Tmirv_PermitFriListForm::Tmirv_PermitFriListForm() {
    SetBounds(290, 85, 260, 350);
    SetBorderWidth(8);
    UseFrameStyle2();
    picture = orgwin::Pic("add010");
    track_ = orgwin::Pic("scr004");
    MakeHudButton<Tzor_CloseButton>(this, 223, 5, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton(this, 230, 60, 12, 12, "scr007", [this] { ScrollUp(); });
    MakeHudButton(this, 230, 318, 12, 12, "scr008", [this] { ScrollDown(); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 231, ThumbMin, 10, 10, ThumbMin, ThumbMax, "scr005");
    thumb->OnMove = [this] { ThumbDragged(); };
}

Tmirv_PermitFriListForm::~Tmirv_PermitFriListForm() { forget<Tmirv_PermitFriListForm>(this); }

Tmirv_PermitFriListForm& Tmirv_PermitFriListForm::Show() {
    auto& form = FormInstance<Tmirv_PermitFriListForm>();
    form.Open();
    return form;
}

void Tmirv_PermitFriListForm::Open() {
    const HousePermitBoard* board = PermitBoard();
    nameCount = board ? static_cast<int32_t>(board->names.size()) : 0;
    // The list shown was replaced: a first row past its end would show nothing.
    firstRow = std::clamp(firstRow, 0, std::max(0, nameCount - Rows));
    shownRows = nameCount < firstRow + Rows ? nameCount : Rows;
    PlaceThumb();
    orgwin::ShowModal(this);
}

void Tmirv_PermitFriListForm::Close() {
    // This clears the shared data and not a copy: whatever else needs the names has to read them
    // before the window closes.
    if (HousePermitBoard* board = PermitBoard()) {
        board->names.clear();
        board->organisationFlag = 0;
        board->firstVisibleRow = 0;
    }
    orgwin::CloseForm(this);
}

void Tmirv_PermitFriListForm::ScrollUp() {
    if (firstRow < 1) return;
    --firstRow;
    PlaceThumb();
}

void Tmirv_PermitFriListForm::ScrollDown() {
    // Stops when the last name is on the last row. For a list that fits, the difference is zero or
    // negative and nothing moves.
    if (firstRow >= nameCount - Rows) return;
    ++firstRow;
    PlaceThumb();
}

void Tmirv_PermitFriListForm::PlaceThumb() {
    if (nameCount <= Rows) return thumb->SetTop(ThumbMin);
    // With 10 names more than fit and firstRow 5, the thumb stands halfway between ThumbMin and
    // ThumbMax. The return above keeps the divisor over zero.
    thumb->SetTop(ThumbMin + (ThumbMax - ThumbMin) * firstRow / (nameCount - Rows));
}

void Tmirv_PermitFriListForm::ThumbDragged() {
    if (nameCount <= Rows) return;
    // Rounds down to a whole row and clamps the result, so a thumb outside its track cannot lead
    // past either end of the list.
    firstRow = std::clamp((nameCount - Rows) * (thumb->top - ThumbMin) / (ThumbMax - ThumbMin), 0, nameCount - Rows);
}

void Tmirv_PermitFriListForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawPicRect(track_, left + 239, top + 85, UiRect{0, 0, 10, 40}, true);
    paint.DrawPicRect(track_, left + 239, top + 125, UiRect{0, 100, 10, 296}, true);
    paint.DrawText(2, left + 76, top + 15, 0, 0x07FF, 0, 192, 24, "授权名单"_gbk, true);
    const HousePermitBoard* board = PermitBoard();
    // A missing board counts as not authorised: that line and the header are still drawn, and the
    // names are skipped.
    const bool organisation = board && board->organisationFlag != 0;
    const std::string& line = organisation ? "~你已经授权给你的组织~"_gbk : "~你尚未授权给你的组织~"_gbk;
    paint.DrawText(0, left + 40, top + 50, 0, 0xFFE0, 0, static_cast<int32_t>(line.size()) * 12, 12, line, true);
    const std::string& header = "授 权 人 姓 名"_gbk;
    paint.DrawText(0, left + 18, top + 72, 0, 0x07FF, 0, static_cast<int32_t>(header.size()) * 12, 12, header, true);
    if (!board) return;
    for (int32_t i = 0; i < shownRows; ++i) {
        const int64_t at = int64_t{firstRow} + i;
        // shownRows dates from the last Open, whereas the names are read live. If the list has
        // become shorter since, this ends the loop before reading past it.
        if (at < 0 || at >= static_cast<int64_t>(board->names.size())) break;
        paint.DrawText(0, left + 18, top + 92 + RowStep * i, 0, 0xFFFF, 0, 128, 12, board->names[static_cast<size_t>(at)],
                       true);
    }
}

void Tmirv_PermitFriListForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
