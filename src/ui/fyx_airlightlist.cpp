/*
 * Shows a scrollable window of text rows over a picture whose table entry fixes all positions and
 * colours. The owner fills lines and rowsWanted, then calls ShowList, which derives the counts
 * used by scrolling, drawing and hit testing. firstShown is the shared scroll state: the arrow
 * buttons change it and move the thumb to match, while dragging the thumb sets it from the thumb's
 * position. A press is turned into a line index, kept in selected and passed to OnChoose.
 */
#include "ui/fyx_airlightlist.h"

#include <algorithm>
#include <array>

#include "base/global.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

constexpr uint16_t White = 0xFFFF, Yellow = 0xFFE0, Red = 0xF800, Green = 2016, Blue = 31, NearBlack = 2113;

using Layout = Tfyx_AirLightList::Layout;
constexpr std::array<Layout, 4> Layouts = {{
    {"tnd005", 86, 107, 70, 6, 70, 90, 72, 16, 17, 81, 72, 6, 85, 5, 5, 5, 224, White, Yellow, Red, Yellow},
    {"tnd006", 474, 107, 458, 3, 458, 92, 460, 13, 13, 83, 460, 6, 92, 5, 5, 5, 448, Red, Yellow, Red, Yellow},
    {"add007", 254, 300, 230, 13, 230, 276, 232, 23, 23, 266, 231, 15, 270, 15, 15, 15, 230, NearBlack, Blue, Green,
     Blue},
    {"alf001", 599, 422, 518, 87, 518, 314, 520, 97, 98, 304, 0, 0, 0, 75, 90, 75, 525, White, Yellow, Red, Yellow},
}};

// An unknown picture name gets the first entry. The table lasts as long as the program, so the
// list can keep a pointer into it.
const Layout& LayoutOf(const std::string& picture) {
    for (const Layout& l : Layouts)
        if (picture == l.picture) return l;
    return Layouts[0];
}

// True for the two entries whose names start with 't'; it only affects where the hover area
// begins.
bool IsLanternPicture(const Layout& l) { return l.picture[0] == 't'; }

Tzor_MenuHandler* Windows() { return find<Tzor_MenuHandler>(); }

Tzor_Button* PictureButton(Tzor_Button* b, int32_t l, int32_t t, int32_t w, int32_t h, const std::string& name) {
    b->SetBounds(l, t, w, h);
    b->picture = Painter().FindPic(name);
    b->visible = b->enabled = true;
    return b;
}

Tzor_Button* PictureButton(Tzor_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h, const std::string& name) {
    return PictureButton(new Tzor_Button(parent), l, t, w, h, name);
}

}  // namespace

Tfyx_AirLightList::Tfyx_AirLightList(const std::string& pictureName) : layout_(&LayoutOf(pictureName)) {
    const Layout& l = *layout_;
    SetBounds(0, 0, l.width, l.height);
    background_ = Painter().FindPic(l.picture);
    track_ = l.trackHeight ? Painter().FindPic("scr004") : -1;
    upButton = PictureButton(this, l.upX, l.upY, 12, 12, "lvr008");
    downButton = PictureButton(this, l.downX, l.downY, 12, 12, "lvr009");
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, l.thumbX, l.thumbTop, 10, 10, l.thumbMin,
                           l.thumbMax, "scr005");
    upButton->OnClick = [this] { ScrollUp(); };
    downButton->OnClick = [this] { ScrollDown(); };
    // Dragging picks the first row from the thumb; releasing then moves the thumb to the exact
    // spot for that row.
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    if (std::string(l.picture) == "alf001") {
        // The close button hides the list; the next showing starts from the top again.
        closeButton = PictureButton(new Tzor_ModalButton(this), 555, 28, 16, 16, "cls002");
        closeButton->OnClick = [this] { firstShown = 0; };
    }
    visible = true;
}

// Call again after changing lines or rowsWanted, as lineCount and rowsShown are computed only
// here. firstShown is clamped because the list may have shrunk: 20 lines with 6 rows allow at most
// 14. The earlier selection is kept.
void Tfyx_AirLightList::ShowList(uint8_t aMode) {
    mode = aMode;
    lineCount = static_cast<int32_t>(lines.size());
    rowsShown = std::min(rowsWanted, lineCount);
    firstShown = std::clamp(firstShown, 0, std::max(lineCount - rowsShown, 0));
    PlaceThumb();
    if (auto* windows = Windows()) {
        // Ends whatever modal state is active before this list is shown and focused.
        windows->SetModal(false, windows->modalWindow);
        windows->QueueShow(this);
        windows->SetFocus(this);
    }
}

void Tfyx_AirLightList::Hide() {
    if (auto* windows = Windows()) windows->QueueHide(this);
}

void Tfyx_AirLightList::ScrollUp() {
    if (firstShown >= 1) --firstShown;
    PlaceThumb();
}

void Tfyx_AirLightList::ScrollDown() {
    if (firstShown < lineCount - rowsWanted) ++firstShown;
    PlaceThumb();
}

// Maps firstShown onto the thumb's travel. For "tnd005" (17 to 81) with 20 lines and 6 rows, row 7
// gives 17 + 7 * 64 / 14 = 49. The early return also keeps the divisor above zero when all lines
// fit.
void Tfyx_AirLightList::PlaceThumb() {
    const Layout& l = *layout_;
    if (rowsWanted >= lineCount) {
        thumb->top = l.thumbMin;
        return;
    }
    thumb->top = l.thumbMin + firstShown * (l.thumbMax - l.thumbMin) / (lineCount - rowsWanted);
}

// The inverse of PlaceThumb: a thumb at 49 gives 32 * 14 / 64 = 7, and so does 50, as the division
// truncates. The guard prevents division by zero and an inverted clamp range.
void Tfyx_AirLightList::ThumbMoved() {
    const Layout& l = *layout_;
    if (rowsWanted >= lineCount || l.thumbMax == l.thumbMin) return;
    firstShown = std::clamp((thumb->top - l.thumbMin) * (lineCount - rowsWanted) / (l.thumbMax - l.thumbMin), 0,
                            lineCount - rowsWanted);
}

int32_t Tfyx_AirLightList::LineAt(int32_t x, int32_t y) const {
    const Layout& l = *layout_;
    for (int32_t row = 0; row < rowsShown; ++row) {
        const int32_t rowTop = top + l.textY + RowStep * row;
        if (UiRect{left + l.clickLeft, rowTop, left + l.clickRight, rowTop + RowHeight}.Holds(x, y)) {
            const int32_t index = firstShown + row;
            return index < static_cast<int32_t>(lines.size()) ? index : -1;
        }
    }
    return -1;
}

void Tfyx_AirLightList::Draw() {
    Painter().DrawPic(background_, left, top, true);
    const Layout& l = *layout_;
    if (track_ != -1) Painter().DrawPicRect(track_, left + l.trackX, top + l.trackY, {0, 0, 10, l.trackHeight}, true);
}

void Tfyx_AirLightList::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const Layout& l = *layout_;
    const bool lantern = IsLanternPicture(l);
    for (int32_t row = 0; row < rowsShown; ++row) {
        const int32_t index = firstShown + row;
        if (index >= static_cast<int32_t>(lines.size())) break;
        const std::string& text = lines[static_cast<size_t>(index)];
        const int32_t x = left + l.textX, y = top + l.textY + RowStep * row;
        // On the 't' pictures the highlight starts 10 pixels in, while presses count from
        // clickLeft.
        const int32_t hoverLeft = lantern ? left + 10 : left + l.clickLeft;
        const bool hovered = UiRect{hoverLeft, y, left + l.clickRight, y + RowHeight}.Holds(manager.pointerX, manager.pointerY);
        const bool narrow = std::string(l.picture) == "tnd005";
        // Allows 17 pixels per byte, so the width grows with the text; only "tnd005" uses a fixed
        // width, slightly larger under the pointer.
        const auto wide = static_cast<int32_t>(text.size()) * 17;
        const int32_t wrap = narrow ? (hovered ? 144 : 128) : wide;
        uint16_t colour = l.normal, back = 0;
        if (hovered) colour = l.hoverText, back = l.hoverBack;
        Painter().DrawText(0, x, y, 0, colour, back, wrap, RowHeight, text, back == 0);
        // Drawn over the row again, so the selected colour wins over the hover text colour. The
        // second column keeps the row's own colours.
        if (index == selected) Painter().DrawText(0, x, y, 0, l.selectedText, 0, wrap, RowHeight, text, true);
        if (secondColumnOn && index < static_cast<int32_t>(secondColumn.size()))
            Painter().DrawText(0, left + 150, y, 0, colour, back, wrap, RowHeight, secondColumn[static_cast<size_t>(index)],
                               back == 0);
    }
    RecordWhenUnderPointer(manager);
    // The buttons and thumb come after the rows, so they are drawn on top of them.
    UpdateChildren(manager);
}

void Tfyx_AirLightList::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t index = LineAt(x, y);
    if (index < 0) return;
    // Set before the call so that the handler already sees the new selection. Calling an empty
    // std::function would throw, hence the test.
    selected = index;
    if (OnChoose) OnChoose(index);
}
