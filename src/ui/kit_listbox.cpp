/*
 * Draws a scrolling text list and turns pointer input into scrolling, selection and events. Update
 * is the main path: it draws the rows, reports hovering, updates the track, buttons and thumb, and
 * lets a drag move the thumb last. TopLine is the shared scroll state: SetTopLine derives the
 * thumb's place from it, while DragThumb derives it from the thumb's place. The parts hold window
 * coordinates and RowRects hold list ones, so the rows are laid out again when the background or
 * the track is set.
 */
#include "ui/kit_listbox.h"

#include <algorithm>

#include "base/global.h"
#include "ui/kit_image.h"
#include "ui/kit_paint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

namespace {
// A capacity asked of ClearWithCapacity beyond this is not reserved up front.
constexpr int32_t KitListMaxCapacity = 1 << 16;
std::string KitListText(std::string_view text) { return std::string(text.substr(0, TB_ListBox::MaxText)); }
}  // namespace

TB_ListBox::TB_ListBox(Tzor_GrBasic* window) : Tzor_GrBasic(window) {
    enabled = true;
    showHint = false;
    visible = true;
    UpButton = new Tzor_Button(window);
    UpButton->enabled = true;
    UpButton->OnClick = [this] { LineUp(); };
    DownButton = new Tzor_Button(window);
    DownButton->enabled = true;
    DownButton->OnClick = [this] { LineDown(); };
    Track = new TB_Image(window);
    Track->OnClick = [this](int32_t) { PageClick(); };
    Thumb = new TB_Image(window);
    Thumb->OnClick = [this](int32_t) { StartThumbDrag(); };
    Thumb->OnMouseUp = [this](int32_t) { ThumbDragging = false; };
    // The background comes first, because the parts are placed relative to the list's left and
    // top. The track has no place yet at this point, so SetTrack lays the rows out again.
    SetBackground("lote02", {0, 0, 263, 312});
    SetUpButton("ash013", {245, 7, 12, 12});
    SetTrack("ash011", {246, 7, 10, 296});
    SetThumb("tel006", {246, 19, 10, 10});
    SetDownButton("ash014", {245, 293, 12, 12});
}

void TB_ListBox::Place(Tzor_GrBasic* part, int32_t x, int32_t y, const UiRect& r) {
    part->SetBounds(x + r.left, y + r.top, r.right, r.bottom);
}

void TB_ListBox::LayoutRows() {
    // Only whole rows count: the constructor's sizes give (312 - 2 * 10) / 16 = 18. A list too low
    // for its margins gets none.
    const int32_t rows = std::max(0, (height - 2 * Margin) / RowHeight);
    // Track->left is a window coordinate, so the list's left is taken off again. By default the
    // rows end at 246 - 0 - 10 = 236.
    const int32_t right = Track->left - left - Margin;
    RowRects.clear();
    for (int32_t i = 0; i < rows; ++i)
        RowRects.push_back({Margin, Margin + RowHeight * i, right, Margin + RowHeight * (i + 1)});
}

void TB_ListBox::SetBackground(std::string_view pictureName, const UiRect& r) {
    picture = pictureName.empty() ? -1 : Painter().FindPic(pictureName);
    SetBounds(r.left, r.top, r.right, r.bottom);
    LayoutRows();
}

void TB_ListBox::SetUpButton(std::string_view pictureName, const UiRect& r) {
    UpButton->picture = Painter().FindPic(pictureName);
    Place(UpButton, left, top, r);
}

void TB_ListBox::SetDownButton(std::string_view pictureName, const UiRect& r) {
    DownButton->picture = Painter().FindPic(pictureName);
    Place(DownButton, left, top, r);
}

void TB_ListBox::SetTrack(std::string_view pictureName, const UiRect& r) {
    Track->picture = Painter().FindPic(pictureName);
    Place(Track, left, top, r);
    LayoutRows();
}

void TB_ListBox::SetThumb(std::string_view pictureName, const UiRect& r) {
    Thumb->picture = Painter().FindPic(pictureName);
    Place(Thumb, left, top, r);
}

void TB_ListBox::MoveTo(int32_t x, int32_t y) {
    left = x;
    top = y;
    for (Tzor_GrBasic* part : {static_cast<Tzor_GrBasic*>(UpButton), static_cast<Tzor_GrBasic*>(Track),
                               static_cast<Tzor_GrBasic*>(Thumb), static_cast<Tzor_GrBasic*>(DownButton)}) {
        part->left += x;
        part->top += y;
    }
}

// ---- lines -----------------------------------------------------------------------------------------------

int32_t TB_ListBox::AddLine(std::string_view text) {
    ++LineCount;
    // Spare records are filled before the vector grows: after ClearWithCapacity(5) the first line
    // goes into record 0 and the size stays 5.
    if (static_cast<int64_t>(Lines.size()) < LineCount) Lines.resize(static_cast<size_t>(LineCount));
    Lines[static_cast<size_t>(LineCount - 1)] = Line{KitListText(text), 0, 0};
    // TopLine stays, but it is a smaller share of a longer list, so the thumb has to be placed
    // again.
    SetTopLine(TopLine);
    return static_cast<int32_t>(LineCount - 1);
}

void TB_ListBox::Clear() {
    LineCount = 0;
    TopLine = 0;
    Lines.clear();
    Thumb->top = UpButton->top + UpButton->height;
}

void TB_ListBox::ClearWithCapacity(int32_t n) {
    LineCount = 0;
    Lines.assign(static_cast<size_t>(std::clamp(n, 0, KitListMaxCapacity)), Line{});
}

void TB_ListBox::DeleteLine(int64_t index) {
    if (LineCount <= 0 || index < 0) return;
    if (index < LineCount - 1) Lines.erase(Lines.begin() + index);
    --LineCount;
    Lines.resize(static_cast<size_t>(LineCount));
}

TB_ListBox::Line TB_ListBox::GetLine(int64_t index) const {
    return index >= 0 && index < LineCount && index < static_cast<int64_t>(Lines.size()) ? Lines[static_cast<size_t>(index)]
                                                                                          : Line{};
}

void TB_ListBox::SetLineText(int64_t index, std::string_view text) {
    if (index >= 0 && index < LineCount && index < static_cast<int64_t>(Lines.size()))
        Lines[static_cast<size_t>(index)].Text = KitListText(text);
}

void TB_ListBox::SetLineColor(int64_t index, uint16_t color) {
    if (index >= 0 && index < LineCount && index < static_cast<int64_t>(Lines.size()))
        Lines[static_cast<size_t>(index)].Color = color;
}

// ---- scrolling -------------------------------------------------------------------------------------------

int32_t TB_ListBox::ThumbTravel() const { return DownButton->top - UpButton->top - UpButton->height - Thumb->height; }

void TB_ListBox::SetTopLine(uint32_t n) {
    TopLine = n;
    // TopLine is stored even when all lines fit, but the thumb then stays put: LineCount - Rows()
    // would be a zero or negative divisor.
    if (LineCount < 2 || LineCount <= Rows()) return;
    // With 118 lines, 18 rows and the default parts, the travel is 293 - 7 - 12 - 10 = 264, so
    // TopLine 50 puts the thumb at 19 + 50 * 264 / 100 = 151.
    Thumb->top = UpButton->top + UpButton->height +
                 KitRound(static_cast<double>(TopLine) * ThumbTravel() / static_cast<double>(LineCount - Rows()));
}

void TB_ListBox::LineUp() {
    // TopLine is unsigned, so a step below 0 would wrap to a huge line number.
    if (TopLine > 0) SetTopLine(TopLine - 1);
}

void TB_ListBox::LineDown() {
    // The last step leaves the final line in the bottom row: 20 lines in 18 rows stop at TopLine
    // 2.
    if (LineCount > 0 && static_cast<int64_t>(TopLine) < LineCount - Rows()) SetTopLine(TopLine + 1);
}

void TB_ListBox::PageClick() {
    if (LineCount < 2) return;
    const auto* manager = find<Tzor_MenuHandler>();
    const int32_t pointerY = (manager ? manager->pointerY : 0) - Origin().y;
    const auto rows = static_cast<uint32_t>(Rows());
    if (pointerY < Thumb->top) {
        TopLine = TopLine <= rows ? 0 : TopLine - rows;
    } else if (LineCount >= Rows()) {
        // Stops at the last full page: with 118 lines and 18 rows, a page down from 90 goes to
        // 100, not 108.
        TopLine = static_cast<uint32_t>(std::min<int64_t>(static_cast<int64_t>(TopLine) + rows, LineCount - Rows()));
    }
    SetTopLine(TopLine);
}

void TB_ListBox::StartThumbDrag() {
    const auto* manager = find<Tzor_MenuHandler>();
    ThumbDragging = true;
    // Remembers where on the thumb the press landed. DragThumb subtracts the same terms, so the
    // thumb does not jump when a drag starts.
    DragOffset = (manager ? manager->pointerY : 0) - Origin().y - top - Thumb->top;
}

void TB_ListBox::DragThumb() {
    const auto* manager = find<Tzor_MenuHandler>();
    if (!ThumbDragging || !manager) return;
    // The thumb follows the pointer between the up button's bottom and the down button's top.
    const int32_t newTop = manager->pointerY - DragOffset - Origin().y - top;
    // A place outside the limits is ignored, not clamped, so the thumb keeps its last accepted
    // one.
    if (newTop >= UpButton->top + UpButton->height && newTop <= DownButton->top - Thumb->height) Thumb->top = newTop;
    if (LineCount < 2 || ThumbTravel() <= 0) return;
    const double share = static_cast<double>(Thumb->top - UpButton->top - UpButton->height) / ThumbTravel();
    // The reverse of SetTopLine: a thumb at 151 gives 132 / 264 = 0.5 and so TopLine 50 of 100.
    // With fewer lines than rows the product can be negative, and max stops it before the unsigned
    // cast.
    TopLine = static_cast<uint32_t>(std::max(0, KitRound(static_cast<double>(LineCount - Rows()) * share)));
}

// ---- drawing and presses ---------------------------------------------------------------------------------

void TB_ListBox::Draw() {
    const UiPoint o = Origin();
    UiPainter& paint = Painter();
    if (picture >= 0) paint.DrawPicRect(picture, o.x + left, o.y + top, {0, 0, width, height}, true);
    HoverReported = false;
    if (RowRects.empty() || LineCount == 0) return;
    const int32_t rowWidth = RowRects[0].Width();
    const int32_t columns = rowWidth / 8;
    const auto* manager = find<Tzor_MenuHandler>();
    for (int32_t i = 0; i < Rows(); ++i) {
        const int64_t n = static_cast<int64_t>(TopLine) + i;
        if (n >= LineCount || n >= static_cast<int64_t>(Lines.size())) break;
        const Line& line = Lines[static_cast<size_t>(n)];
        std::string_view text = line.Text;
        if (static_cast<int32_t>(text.size()) > columns) {
            // A byte from 127 up counts as the first of a pair, so the cut does not split one. At
            // 28 columns, 30 single bytes are cut to 27, and 15 pairs to 14 pairs (28 bytes).
            int32_t p = 1;
            while (p < columns) p += static_cast<uint8_t>(text[static_cast<size_t>(p - 1)]) < 127 ? 1 : 2;
            text = text.substr(0, static_cast<size_t>(std::clamp(p - 1, 0, static_cast<int32_t>(text.size()))));
        }
        const UiRect& row = RowRects[static_cast<size_t>(i)];
        // Rows are placed from the window's client origin, as the background and the list's own buttons
        // are, so that text, highlight and presses stay over the picture in a window with a frame too.
        const UiRect screen{o.x + left + row.left, o.y + top + row.top, o.x + left + row.left + rowWidth,
                            o.y + top + row.top + RowHeight};
        // 0 stands for no highlight, and the text is then drawn keyed. Hovering overrides the
        // selection's colour.
        uint16_t back = line.Selected ? 0x07FF : 0;
        if (HoverHighlight && manager && screen.Holds(manager->pointerX, manager->pointerY)) {
            back = HoverBack;
            // line and text still refer into Lines here, so the handler must not add or delete
            // lines.
            if (OnHover) OnHover(static_cast<int32_t>(n));
            ThumbDragging = false;
            HoverReported = true;
        }
        paint.DrawText(0, screen.left, screen.top, 0, line.Color ? line.Color : DefaultColor, back, rowWidth, RowHeight,
                       text, back == 0);
    }
}

void TB_ListBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Sent on each visible update without a hovered row, not just when the pointer leaves, and
    // also while HoverHighlight is off.
    if (!HoverReported && OnHover) OnHover(-1);
    RecordWhenUnderPointer(manager);
    Track->Update(manager);
    UpButton->Update(manager);
    DownButton->Update(manager);
    Thumb->Update(manager);
    // Runs after drawing, so a new TopLine shows from the next update.
    DragThumb();
}

int64_t TB_ListBox::LineAt(int32_t x, int32_t y) const {
    const UiPoint o = Origin();
    // RowRects are relative to the list, so the press is made so too. With the list at 0, 0, a
    // press at x 50, y 45 lies in the third row (42 to 58) and gives TopLine + 2.
    const int32_t rx = x - o.x - left, ry = y - o.y - top;
    for (int32_t i = 0; i < Rows(); ++i) {
        const int64_t n = static_cast<int64_t>(TopLine) + i;
        if (n >= LineCount) break;
        if (RowRects[static_cast<size_t>(i)].Holds(rx, ry)) return n;
    }
    return -1;
}

void TB_ListBox::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (!enabled || LineCount <= 0) return;
    // Reset before the search, because DoubleClick acts only if the latest press handled here
    // found a line.
    LineHit = false;
    const int64_t n = LineAt(x, y);
    if (n >= 0 && n < static_cast<int64_t>(Lines.size())) {
        LineHit = true;
        // Runs before the marks change, so this handler sees the old selection and OnMouseDownDone
        // the new one.
        if (OnLineClick) OnLineClick(static_cast<int32_t>(n));
        // Fetched after the handler, which may make Lines reallocate by adding lines. Line n must
        // still exist.
        Line& hit = Lines[static_cast<size_t>(n)];
        hit.Selected ^= 1;
        if (!MultiSelect)
            for (int64_t k = 0; k < LineCount && k < static_cast<int64_t>(Lines.size()); ++k)
                if (k != n) Lines[static_cast<size_t>(k)].Selected = 0;
        LastClicked = static_cast<int32_t>(n);
    }
    if (OnMouseDownDone) OnMouseDownDone();
}

void TB_ListBox::RightMouseDown(uint8_t, int32_t x, int32_t y) {
    if (!enabled || LineCount <= 0) return;
    const int64_t n = LineAt(x, y);
    if (n >= 0 && OnLineRightClick) OnLineRightClick(static_cast<int32_t>(n));
    if (OnRightMouseDownDone) OnRightMouseDownDone();
}

void TB_ListBox::DoubleClick() {
    if (enabled && LineHit && OnDoubleClick) OnDoubleClick();
}
