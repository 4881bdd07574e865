/*
 * Runs a second message window whose bottom edge stays at screen y 600: a log of wrapped rows with
 * a one-line ticker above it. Incoming text is cut into rows and pushed into a bounded ring, and
 * the view follows new rows only while it already shows the end. Scrolling, by button or thumb,
 * goes through a LogScroll made from the current position, row counts and thumb range. Update
 * drives each frame: Draw steps the ticker and paints background, ticker and rows, then the child
 * controls get their turn. Dragging the top edge changes the height, from which the row count,
 * down button and thumb are set again.
 */
#include "hud/zor_noteform2.h"

#include <algorithm>
#include <array>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/log_scroll.h"
#include "world/chat_text.h"
#include "hud/hud_button.h"
#include "hud/zor_controlform.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {
constexpr std::array<uint16_t, 17> TextTable = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0, 0xF816,
                                                0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xFFE0, 0xFFE0, 0xFFFF, 0x07FE};
// Entries 0 to 9 and 13 repeat the text colour. Draw uses this table for the text of a hovered
// row, so those kinds keep their text colour under the pointer, while kind 10 changes from 0xFFE0
// to 0xF800.
constexpr std::array<uint16_t, 17> CellTable = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0, 0xF816,
                                                0xF800, 0xF800, 0x001F, 0xF800, 0xFFE0, 0x001F, 0x07FE, 0x001F};
// Kinds 21..28: text colour (cells are black but for 21).
constexpr std::array<uint16_t, 8> EventColours = {0x07E0, 0xFFE0, 0xFFFF, 0xF800, 0x0418, 0x07E0, 0xFC00, 0x87FF};
}  // namespace

// Kinds 21 to 28 index their own table from 0, so kind 25 reads entry 4, 0x0418. Kinds outside
// both ranges, such as 18 or a negative one, fall back to entry 0.
uint16_t Tzor_NoteForm2::TextColour(int32_t kind) {
    if (kind >= 21 && kind <= 28) return EventColours[static_cast<size_t>(kind - 21)];
    return kind >= 0 && kind <= 16 ? TextTable[static_cast<size_t>(kind)] : TextTable[0];
}

uint16_t Tzor_NoteForm2::CellColour(int32_t kind) {
    if (kind == 21) return 0x001F;
    if (kind >= 22 && kind <= 28) return 0x0000;
    return kind >= 0 && kind <= 16 ? CellTable[static_cast<size_t>(kind)] : CellTable[0];
}

Tzor_NoteForm2::Tzor_NoteForm2() {
    SetBounds(548, 492, 252, 108);
    SetBorderWidth(8);
    backColor = 0x0000;
    // Rows start 32 pixels below the top, so taking off 44 leaves 12 free beneath them. DragTopTo
    // repeats this formula, and the two must agree.
    visibleRows = (height - 44) / (LineHeight + 1);
    auto button = [this](int32_t x, int32_t y, const char* picture, Event onClick) {
        return MakeHudButton(this, x, y, 12, 12, picture, std::move(onClick));
    };
    button(230, 6, "scr009", [this] { ClearWithNotice(); });
    button(230, 20, "scr007", [this] { ScrollUp(); });
    // The one button that is kept, because its place depends on the height and DragTopTo has to
    // move it.
    downButton_ = button(230, height - 32, "scr008", [this] { ScrollDown(); });
    new LogThumb(this, 230, thumbTop, [this] { return ThumbMax(); }, [this](int32_t t) { ThumbMoved(t); }, [this] { PlaceThumb(); });
}

Tzor_NoteForm2::~Tzor_NoteForm2() { forget<Tzor_NoteForm2>(this); }

// Only the first row of a message carries the sender; continuation rows get -1, as does all of
// kind 9. Empty text adds no row.
void Tzor_NoteForm2::AddChatLine(const std::string& text, int32_t kind, int32_t senderId) {
    const size_t countBefore = lines.size();
    if (kind == 9) senderId = -1;
    const size_t limit = kind <= 9 ? 27 : 23;
    std::string rest = text;
    bool continuation = false;
    while (!rest.empty()) {
        const size_t cut = chattext::SystemWrapPoint(rest, limit);
        // A continuation starts with four spaces, so a cut of 4 or less would take off only the
        // indent and the loop would never end. Larger cuts shorten the rest each round: cutting a
        // 40-byte text at 23 leaves 17 bytes, or 21 with the indent.
        if (cut == 0 || (continuation && cut <= 4)) {
            AppendRow(rest, kind, senderId);
            break;
        }
        AppendRow(rest.substr(0, cut), kind, senderId);
        rest = "    " + rest.substr(cut);
        continuation = true;
        senderId = -1;
    }
    // Compares with the count before the message, so a reader who has scrolled back is not pulled
    // away. With 10 rows and 4 visible, firstLine 6 follows the new text and firstLine 5 stays
    // put.
    if (firstLine + visibleRows >= static_cast<int32_t>(countBefore)) ScrollToEnd();
}

void Tzor_NoteForm2::AppendRow(std::string row, int32_t kind, int32_t senderId) {
    if (lines.size() >= RingSize) lines.pop_front();
    lines.push_back({std::move(row), kind, senderId});
}

void Tzor_NoteForm2::ClearLog() {
    lines.clear();
    firstLine = 0;
    thumbTop = ThumbMin();
}

void Tzor_NoteForm2::ClearWithNotice() {
    ClearLog();
    ticker.Add("荧幕对话清除"_gbk, 0, Columns(), FrameTick);
}

// Row count and thumb range are taken at the call, so fetch a new one after the log or the height
// changes.
LogScroll Tzor_NoteForm2::Scroll() {
    return LogScroll{firstLine, thumbTop, visibleRows, static_cast<int32_t>(lines.size()), ThumbMin(), ThumbMax()};
}

void Tzor_NoteForm2::ScrollToEnd() { Scroll().ToEnd(); }
void Tzor_NoteForm2::PlaceThumb() { Scroll().PlaceThumb(); }
void Tzor_NoteForm2::ScrollUp() { Scroll().Up(); }
void Tzor_NoteForm2::ScrollDown() { Scroll().Down(); }
void Tzor_NoteForm2::ThumbMoved(int32_t top) { Scroll().FromThumb(top); }

void Tzor_NoteForm2::DragTopTo(int32_t y) {
    // A position out of range is ignored, not clamped: the edge stays at the last accepted y. The
    // height thus runs from 108 to 198.
    if (y < 402 || y > 492) return;
    top = y;
    height = 600 - y;
    visibleRows = (height - 44) / (LineHeight + 1);
    if (downButton_) downButton_->SetTop(height - 32);
    PlaceThumb();
    if (auto* panel = find<Tzor_ControlForm>()) panel->FollowSecondWindow(top);
}

void Tzor_NoteForm2::Draw() {
    UiPainter& paint = Painter();
    lastTick = FrameTick;
    const int32_t bg = pictureNumbers_.Find(paint, "yu005");
    // The picture stays at 492 while its top 98 rows are drawn again at the raised edge. The edge
    // rises at most 90 pixels, so the two pieces leave no gap.
    paint.DrawPic(bg, left, 492, false);
    paint.DrawPicRect(bg, left, top, {0, 0, width, 98}, false);
    const int32_t track = pictureNumbers_.Find(paint, "scr004");
    paint.DrawPicRect(track, 779, top + 44, {0, 0, 10, std::max(0, height - 80)}, true);
    // The end piece starts at height - 36, just where the stretch above ends: 44 + (height - 80).
    paint.DrawPicRect(track, 779, top + height - 36, {0, 288, 10, 296}, true);
    ticker.Step(FrameTick);
    for (const auto& p : ticker.Pieces(Columns()))
        paint.DrawText(0, left + 20 + p.offset, top + 10, 0, NoticeTicker::TextColour(p.colour), NoticeTicker::CellColour(p.colour),
                       width, LineHeight, p.text, true);
    auto* m = find<Tzor_MenuHandler>();
    const int32_t px = m ? m->pointerX : -1, py = m ? m->pointerY : -1;
    const UiRect area{left + 20, top + 32, left + 20 + Columns() * 8, top + 32 + visibleRows * (LineHeight + 1)};
    // Counts rows on screen, not in the log. The area test must come first: division rounds toward
    // zero, so a pointer just above the rows would otherwise count as row 0.
    const int32_t hovered = area.Holds(px, py) ? (py - top - 32) / (LineHeight + 1) : -1;
    // Keeps firstLine + i inside the log; zero or a negative result draws no rows.
    const int32_t n = std::min(static_cast<int32_t>(lines.size()) - firstLine, visibleRows);
    for (int32_t i = 0; i < n; ++i) {
        const Line& l = lines[static_cast<size_t>(firstLine + i)];
        const int32_t y = top + 32 + i * (LineHeight + 1);
        // Event kinds are tested before the general hover case, so of them only kind 14 reacts to
        // the pointer.
        const bool event = (l.kind >= 21 && l.kind <= 28) || l.kind == 14;
        const int32_t style = l.kind == 21 || l.kind == 14 ? 1 : 0;
        // A flower or wish line under the pointer turns round its colours, as in the main window.
        if (l.kind == 14 && i == hovered) paint.DrawText(0, left + 20, y, 0, 0x001F, 0xFFE0, width, LineHeight + 1, l.text, false);
        else if (event) paint.DrawText(0, left + 20, y, style, TextColour(l.kind), CellColour(l.kind), width, LineHeight + 1, l.text, false);
        else if (i == hovered) paint.DrawText(0, left + 20, y, 0, CellColour(l.kind), backColor, width, LineHeight + 1, l.text, false);
        else paint.DrawText(0, left + 20, y, 0, TextColour(l.kind), 0, width, LineHeight + 1, l.text, true);
    }
}

void Tzor_NoteForm2::Update(Tzor_MenuHandler& manager) {
    // While hidden the ticker stands still too, since its step is taken in Draw.
    if (!visible) return;
    Draw();
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
    // Comes after the children because the letter lies on the clear button, which would otherwise
    // cover it.
    Painter().DrawText(0, 779, top + 11, 0, 0x528A, 0, 16, 16, "c", true);
}

int32_t Tzor_NoteForm2::GetCursorId() {
    auto* m = find<Tzor_MenuHandler>();
    const int32_t y = m ? m->pointerY : -1;
    if ((y >= top && y < top + 10) || (y >= top + height - 10 && y < top + height)) return -7;
    return cursorId;
}

void Tzor_NoteForm2::MouseDown(uint8_t, int32_t, int32_t y) {
    if (y >= top && y < top + 10) dragging = true;
}

void Tzor_NoteForm2::MouseDrag(uint8_t, int32_t, int32_t y) {
    // The pointer's y becomes the top edge itself, without the grab offset: gripping 6 pixels
    // below the edge moves it down by those 6 on the first drag, if that is still in range.
    if (dragging) DragTopTo(y);
}

void Tzor_NoteForm2::MouseUp(uint8_t, int32_t, int32_t) {
    if (!dragging) return;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetCarrying(false);
    dragging = false;
}
