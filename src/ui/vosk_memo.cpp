/*
 * Edits a text held as a list of marked lines, while the caret's own line is also held without its
 * marker in a working copy. Keys and typed bytes first bring the caret's line back into view, then
 * change the working copy, store it in the list and recount the lengths. The first visible line
 * plus the caret's row names the line being edited, so whatever moves one has to account for the
 * other. Drawing reads the stored list and not the working copy, so an edit shows only once it is
 * stored.
 */
#include "ui/vosk_memo.h"

#include <algorithm>

#include "base/frametick.h"
#include "ui/gbk_chars.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {
constexpr char VoskLineEnd = '\r';
constexpr char VoskCutMarker = ' ';
int32_t VoskLen(std::string_view s) { return static_cast<int32_t>(s.size()); }
}  // namespace

TVosk_Memo::TVosk_Memo(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    fontColor = 0xFFFF;
    backColor = 0x0000;
    captionColor = 0x07E0;
    caretPicture = Painter().FindPic("crt002");
    lines.assign(1, std::string(1, VoskLineEnd));
}

void TVosk_Memo::SetFontSize(uint8_t size) {
    static constexpr int32_t cells[3][2] = {{8, 18}, {10, 22}, {12, 27}};
    fontSize = size;
    if (size > 2) return;
    charWidth = cells[size][0];
    lineHeight = cells[size][1];
}

void TVosk_Memo::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    Tzor_GrBasic::SetBounds(aLeft, aTop, aWidth, aHeight);
    Reset();
    charsPerLine = (width - 8) / charWidth;
    // Each row takes the line height plus a 2 pixel gap, the same step Draw uses. At font size 0,
    // a 200 x 108 control gets (200 - 8) / 8 = 24 columns and (108 - 8) / 20 = 5 rows.
    visibleRows = (height - 8) / (lineHeight + 2);
    wrap = true;
}

void TVosk_Memo::Reset() {
    topLine = 0;
    textX = left + 4;
    textY = top + 8;
    caretColumn = 0;
    caretRow = 0;
    lines.assign(1, std::string(1, VoskLineEnd));
    totalLength = 1;
    lineCount = 1;
}

void TVosk_Memo::Clear() {
    currentLine.clear();
    currentLineLength = 0;
    Reset();
}

std::string TVosk_Memo::Unmarked(const std::string& line) {
    return line.empty() ? std::string() : line.substr(0, line.size() - 1);
}

// Both callers run Clear first, which puts the view at the top; this method leaves the top line
// alone. An empty list changes nothing, so the single CR line from Clear stays.
void TVosk_Memo::LoadLines(std::vector<std::string> stored) {
    if (stored.empty()) return;
    lines = std::move(stored);
    currentLine = Unmarked(lines[0]);
    currentLineLength = VoskLen(currentLine);
    caretColumn = 0;
    caretRow = 0;
    Recount();
}

void TVosk_Memo::SetText(std::string_view text) {
    Clear();
    if (text.empty()) return;
    std::vector<std::string> stored;
    int32_t from = 0;
    for (;;) {
        const int32_t end = gbkchars::PieceEnd(text, from, SetTextCutWidth);
        if (end >= VoskLen(text)) {
            // The last piece ends with the caller's own CR, which serves as its marker.
            stored.emplace_back(text.substr(static_cast<size_t>(from)));
            break;
        }
        // The marker is added after the piece and replaces no byte of it, since the next piece
        // starts exactly where this one ended.
        stored.push_back(std::string(text.substr(static_cast<size_t>(from), static_cast<size_t>(end - from))) +
                         VoskCutMarker);
        from = end;
    }
    LoadLines(std::move(stored));
}

void Tfyx_GeneralMemo::SetText(std::string_view text) {
    Clear();
    std::vector<std::string> stored;
    // A width of 0 (not yet sized) still cuts one byte at a time rather than never.
    const size_t widest = static_cast<size_t>(std::max(charsPerLine, 0)) + 1;
    while (!text.empty()) {
        const size_t cr = text.find(VoskLineEnd);
        if (cr == std::string_view::npos) {
            stored.emplace_back(text);
            break;
        }
        // The extra byte in the limit is room for the CR. With 10 columns, a CR at offset 10 gives
        // an 11-byte piece that fits whole, while one at offset 11 makes the line be cut after 11
        // bytes.
        const size_t piece = cr + 1 > widest ? widest : cr + 1;
        stored.emplace_back(text.substr(0, piece));
        text.remove_prefix(piece);
    }
    LoadLines(std::move(stored));
}

// Scrolling by an owner keeps the sum: moving the top from 0 to 2 turns caret row 1 into -1, and
// the index is still 1. The row may therefore lie outside the view while the line is valid.
int32_t TVosk_Memo::CurrentIndex() const {
    const int32_t i = topLine + caretRow;
    return i >= 0 && i < static_cast<int32_t>(lines.size()) ? i : -1;
}

void TVosk_Memo::Recount() {
    lineCount = static_cast<int32_t>(lines.size());
    totalLength = 0;
    for (const auto& l : lines) totalLength += VoskLen(l);
}

// An edited line is closed with CR even if it was stored with the cut marker. Both are one byte,
// so the marker's share of the total stays the same.
void TVosk_Memo::WriteBack() {
    currentLineLength = VoskLen(currentLine);
    if (const int32_t i = CurrentIndex(); i >= 0) lines[static_cast<size_t>(i)] = currentLine + VoskLineEnd;
    Recount();
}

void TVosk_Memo::MoveTop(int32_t by) {
    if (by == 0) return;
    topLine = std::max(topLine + by, 0);
    if (auto* window = dynamic_cast<Tzor_Form*>(Parent())) window->ChildChanged();
}

// Brings the caret's line back into view without changing which line it is. With 5 rows and the
// caret at row 7, the row becomes 4 and the top moves down 3.
void TVosk_Memo::AdjustView() {
    if (caretRow < 0) {
        const int32_t by = caretRow;
        caretRow = 0;
        MoveTop(by);
    } else if (visibleRows > 0 && caretRow >= visibleRows) {
        const int32_t by = caretRow - visibleRows + 1;
        caretRow = visibleRows - 1;
        MoveTop(by);
    }
}

// At column 0 lines are not joined. If the line above holds only its marker it is removed;
// otherwise it loses its last character and becomes the current line, and the line below keeps its
// text.
void TVosk_Memo::Backspace() {
    const int32_t cur = CurrentIndex();
    if (readOnly || cur < 0 || (caretColumn == 0 && cur == 0)) return;
    if (caretColumn > 0) {
        const int32_t n = gbkchars::SizeBefore(currentLine, caretColumn);
        currentLine.erase(static_cast<size_t>(caretColumn - n), static_cast<size_t>(n));
        caretColumn -= n;
        WriteBack();
        return;
    }
    std::string& above = lines[static_cast<size_t>(cur - 1)];
    if (above.size() <= 1) {
        lines.erase(lines.begin() + (cur - 1));
    } else {
        std::string text = Unmarked(above);
        text.erase(text.size() - static_cast<size_t>(gbkchars::SizeBefore(text, VoskLen(text))));
        above = text + VoskLineEnd;
        currentLine = text;
        caretColumn = VoskLen(text);
    }
    currentLineLength = VoskLen(currentLine);
    // The caret's line moved up one place in the list: up one row, or the view up one line at the top.
    if (caretRow >= 1)
        --caretRow;
    else
        MoveTop(-1);
    Recount();
}

void TVosk_Memo::Enter() {
    const int32_t cur = CurrentIndex();
    // A split adds exactly one marker byte, so a total of 224 may still grow to 225, and 225 is
    // refused.
    if (readOnly || cur < 0 || totalLength >= maxTotalLength) return;
    const size_t at = static_cast<size_t>(std::clamp(caretColumn, 0, VoskLen(currentLine)));
    const std::string tail = currentLine.substr(at);
    lines[static_cast<size_t>(cur)] = currentLine.substr(0, at) + VoskLineEnd;
    lines.insert(lines.begin() + cur + 1, tail + VoskLineEnd);
    currentLine = tail;
    currentLineLength = VoskLen(tail);
    caretColumn = 0;
    if (++caretRow >= visibleRows) {
        caretRow = std::max(visibleRows - 1, 0);
        MoveTop(1);
    }
    Recount();
}

void TVosk_Memo::Delete() {
    const int32_t cur = CurrentIndex();
    if (readOnly || cur < 0 || currentLine.empty()) return;
    // Nothing lies right of the caret: "abc" is stored as 4 bytes, so column 3 stops here. The
    // next line is not pulled up.
    if (VoskLen(lines[static_cast<size_t>(cur)]) <= caretColumn + 1) return;
    const int32_t n = gbkchars::SizeAt(currentLine, caretColumn);
    if (n == 0) return;
    currentLine.erase(static_cast<size_t>(caretColumn), static_cast<size_t>(n));
    WriteBack();
}

void TVosk_Memo::MoveRow(int32_t by) {
    const int32_t cur = CurrentIndex();
    if (cur < 0) return;
    const int32_t next = cur + by;
    if (next < 0 || next >= static_cast<int32_t>(lines.size())) return;
    caretRow += by;
    if (caretRow < 0) {
        caretRow = 0;
        MoveTop(-1);
    } else if (caretRow >= visibleRows && by > 0) {
        --caretRow;
        MoveTop(1);
    }
    currentLine = Unmarked(lines[static_cast<size_t>(next)]);
    currentLineLength = VoskLen(currentLine);
    // The new line may be shorter, or have a two-byte character across the old column.
    caretColumn = gbkchars::OnBoundary(currentLine, caretColumn);
}

void TVosk_Memo::KeyDown(uint16_t& key, uint8_t) {
    // Owners and reloads may leave the caret past its line; edits start from a place inside it.
    caretColumn = gbkchars::OnBoundary(currentLine, caretColumn);
    currentLineLength = static_cast<int32_t>(currentLine.size());
    AdjustView();
    // Read-only is tested inside the editing methods, so the caret can still move in a read-only
    // memo.
    switch (key) {
        case 8: Backspace(); break;
        case 13: Enter(); break;
        case 35: caretColumn = currentLineLength; break;
        case 36: caretColumn = 0; break;
        case 37: caretColumn -= gbkchars::SizeBefore(currentLine, caretColumn); break;
        case 38: MoveRow(-1); break;
        case 39: caretColumn += gbkchars::SizeAt(currentLine, caretColumn); break;
        case 40: MoveRow(1); break;
        case 45: insertMode = !insertMode; break;
        case 46: Delete(); break;
        default: break;
    }
}

void TVosk_Memo::InputChar(uint8_t c) {
    if (readOnly) return;
    AdjustView();
    // Typed text reaches the client as GBK whatever the locale (the platform converts it).
    if (!gbkchars::TakeTypedByte(pending, leadPending, c)) return;
    const int32_t cur = CurrentIndex();
    if (cur < 0) return;
    const int32_t n = VoskLen(pending);
    caretColumn = gbkchars::OnBoundary(currentLine, caretColumn);
    const bool atEnd = caretColumn >= VoskLen(currentLine);
    // Overwriting replaces one whole character, so a one-byte character typed over a two-byte one
    // shortens the line by 1. At the line's end there is nothing to replace and the text is
    // appended.
    const int32_t s = insertMode || atEnd ? 0 : gbkchars::SizeAt(currentLine, caretColumn);
    const int32_t newLength = VoskLen(currentLine) + n - s;
    const int32_t breaks = wrap && newLength > charsPerLine ? 1 : 0;
    // A break costs one more marker byte. At a total of 224, one inserted byte fits without a
    // break but is refused with one; the test comes before any change to the line.
    if (totalLength + n - s + breaks > maxTotalLength) return;
    currentLine.replace(static_cast<size_t>(caretColumn), static_cast<size_t>(s), pending);
    const int32_t caretAfter = caretColumn + n;
    if (!breaks) {
        caretColumn = caretAfter;
        WriteBack();
        return;
    }
    int32_t cut = std::max(charsPerLine, 1);
    // Never split a character: a two-byte one starting at the last byte of the head goes below whole.
    if (gbkchars::OnBoundary(currentLine, cut) != cut) --cut;
    const std::string head = currentLine.substr(0, static_cast<size_t>(cut));
    const std::string tail = currentLine.substr(static_cast<size_t>(cut));
    lines[static_cast<size_t>(cur)] = head + VoskLineEnd;
    lines.insert(lines.begin() + cur + 1, tail + VoskLineEnd);
    // With 24 columns and a full line, a byte typed at column 24 moves the caret to column 1 of
    // the new line. Typed at column 3, it leaves the caret at column 4 of the head, and only the
    // last byte goes below.
    if (caretAfter > cut) {
        ++caretRow;
        currentLine = tail;
        caretColumn = caretAfter - cut;
    } else {
        currentLine = head;
        caretColumn = caretAfter;
    }
    currentLineLength = VoskLen(currentLine);
    if (caretRow == visibleRows) {
        --caretRow;
        MoveTop(1);
    }
    Recount();
}

void TVosk_Memo::Draw() {
    const UiPoint o = Origin();
    UiPainter& paint = Painter();
    const int32_t step = lineHeight + 2;
    for (int32_t i = 0; i < visibleRows; ++i) {
        const int32_t n = topLine + i;
        if (n < 0 || n >= static_cast<int32_t>(lines.size())) break;
        paint.DrawText(fontSize, o.x + textX, o.y + textY + i * step, 0, fontColor, backColor, width, lineHeight,
                       Unmarked(lines[static_cast<size_t>(n)]), true);
    }
    // The phase advances before the row test, so blinking keeps its rhythm while the caret is
    // scrolled out of view.
    if (FrameTick - lastBlink > CaretBlinkMs) {
        blinkPhase ^= 1;
        lastBlink = FrameTick;
    }
    if (caretRow < 0 || caretRow >= visibleRows) return;
    // The caret blinks only in a focused, editable memo; otherwise it is drawn steadily.
    if (focused && !readOnly && !blinkPhase) return;
    // Columns count bytes, so a two-byte character takes two cells.
    paint.DrawPicRect(caretPicture, o.x + textX + caretColumn * charWidth, o.y + textY + caretRow * step - 1,
                      {0, 0, 1, lineHeight}, true);
}

void TVosk_Memo::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
}
