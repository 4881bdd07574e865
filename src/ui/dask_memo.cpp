/*
 * Edits a short text through a working copy: currentLine holds the line under the caret, edits
 * change it and Store writes it back, while LoadCurrent fetches it again after the index or the
 * list changes. Typed bytes arrive through InputChar and key codes through KeyDown, and both put
 * the caret on a character boundary before editing. Columns and lengths count bytes, so a two-byte
 * character takes two columns. Draw reads the stored lines, not the copy, so an edit shows only
 * once stored.
 */
#include "ui/dask_memo.h"

#include <algorithm>

#include "ui/gbk_chars.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {
int32_t DaskLen(std::string_view s) { return static_cast<int32_t>(s.size()); }
// The piece the memo cuts from a longer text: 29 or 30 bytes, never splitting a character.
int32_t DaskPieceEnd(std::string_view text) { return gbkchars::PieceEnd(text, 0, TDask_Memo::LineWidth - 1); }
bool DaskBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }
}  // namespace

// The list starts with one empty line, because the editing methods index into it and need a line
// to stand on.
TDask_Memo::TDask_Memo(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    fontColor = 0xFFFF;
    backColor = 0x0000;
    captionColor = 0x07E0;
    caretPicture = Painter().FindPic("crt002");
    lines.assign(1, std::string());
}

// Text starts after the caption: a 5-byte caption at 8 pixels a byte puts textX at left + 44. Only
// SetBounds runs this, so the caption has to be set before it.
void TDask_Memo::Layout() {
    topLine = 0;
    captionX = left + 2;
    captionY = top + 2;
    textX = left + 4 + DaskLen(caption) * charWidth;
    textY = top + 2;
    caretColumn = 0;
}

// Layout reads left and top, so the base call goes first. A height of 170 with 17-pixel rows gives
// lastRow 9, that is ten rows. The line limit is reset here too, so SetMaxLength takes effect only
// when called afterwards.
void TDask_Memo::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    Tzor_GrBasic::SetBounds(aLeft, aTop, aWidth, aHeight);
    Layout();
    lineLimit = width / charWidth;
    lastRow = height / (lineHeight + 2) - 1;
    limitOn = true;
}

void TDask_Memo::SetMaxLength(int32_t limit) {
    lineLimit = limit;
    if (limit >= 0) limitOn = limit > 0;
}

// Goes through the End key (35) to place the caret. Any later LoadCurrent replaces this text with
// the stored line, hence the need for the list to hold it already.
void TDask_Memo::SetText(std::string_view text) {
    currentLine = std::string(text);
    currentLineLength = DaskLen(currentLine);
    uint16_t end = 35;
    KeyDown(end, 0);
}

void TDask_Memo::LoadCurrent() {
    if (lines.empty()) lines.assign(1, std::string());
    currentIndex = std::clamp(currentIndex, 0, static_cast<int32_t>(lines.size()) - 1);
    currentLine = lines[static_cast<size_t>(currentIndex)];
    currentLineLength = DaskLen(currentLine);
}

void TDask_Memo::Store() {
    currentLineLength = DaskLen(currentLine);
    if (currentIndex >= 0 && currentIndex < static_cast<int32_t>(lines.size()))
        lines[static_cast<size_t>(currentIndex)] = currentLine;
}

// With k = -1 every existing line break is lost, since the lines are joined without separators.
// For a pair, 20 + 15 bytes make 35, so line k keeps 29 or 30 and line k + 1 gets the rest; 10 +
// 12 fit in one line and line k + 1 goes.
void TDask_Memo::Rewrap(int32_t k) {
    if (k < 0) {
        std::string text;
        for (const auto& l : lines) text += l;
        lines.clear();
        while (DaskLen(text) > LineWidth) {
            const int32_t end = DaskPieceEnd(text);
            lines.push_back(text.substr(0, static_cast<size_t>(end)));
            text.erase(0, static_cast<size_t>(end));
        }
        if (!text.empty() || lines.empty()) lines.push_back(text);
        return;
    }
    if (k + 1 >= static_cast<int32_t>(lines.size())) return;
    std::string rest = lines[static_cast<size_t>(k)] + lines[static_cast<size_t>(k) + 1];
    bool cut = false;
    if (DaskLen(rest) > LineWidth) {
        const int32_t end = DaskPieceEnd(rest);
        lines[static_cast<size_t>(k)] = rest.substr(0, static_cast<size_t>(end));
        rest.erase(0, static_cast<size_t>(end));
        cut = true;
    }
    // The assignments above replace strings without resizing the vector, so this iterator is valid
    // until one of the erases below. A blank remainder is dropped; if nothing was cut, the
    // remainder is the whole pair and both lines go.
    const auto next = lines.begin() + k + 1;
    if (DaskBlank(rest)) {
        if (cut)
            lines.erase(next);
        else
            lines.erase(lines.begin() + k, next + 1);
    } else if (cut) {
        *next = rest;
    } else {
        lines[static_cast<size_t>(k)] = rest;
        lines.erase(next);
    }
    if (lines.empty()) lines.assign(1, std::string());
}

// Leaves currentIndex alone; the caller moves it and reloads. The only line is emptied rather than
// erased, so the list keeps one.
void TDask_Memo::RemoveCurrent() {
    if (currentIndex > 0 && currentIndex < static_cast<int32_t>(lines.size()))
        lines.erase(lines.begin() + currentIndex);
    else if (lines.size() <= 1)
        lines.assign(1, std::string());
    else
        lines.erase(lines.begin());
}

// Three cases: an empty line is removed and the caret goes to the end of the line above, a caret
// inside the line deletes the whole character before it, and a caret at the start joins the line
// to the one above.
void TDask_Memo::Backspace() {
    if (currentLine.empty()) {
        RemoveCurrent();
        currentIndex = std::max(currentIndex - 1, 0);
        topLine = std::max(topLine - 1, 0);
        LoadCurrent();
        caretColumn = currentLineLength;
        return;
    }
    if (caretColumn > 0) {
        const int32_t n = gbkchars::SizeBefore(currentLine, caretColumn);
        currentLine.erase(static_cast<size_t>(caretColumn - n), static_cast<size_t>(n));
        caretColumn -= n;
        Store();
        return;
    }
    if (currentIndex <= 0 || currentIndex >= static_cast<int32_t>(lines.size())) return;
    // A full line above has no room to take anything, so the join is refused.
    if (DaskLen(lines[static_cast<size_t>(currentIndex) - 1]) >= LineWidth) return;
    Store();
    // The old length of the line above is where the two texts meet: joining 12 bytes to 10 leaves
    // the caret at column 10. It must be read before Rewrap changes that line.
    caretColumn = DaskLen(lines[static_cast<size_t>(currentIndex) - 1]);
    Rewrap(currentIndex - 1);
    --currentIndex;
    LoadCurrent();
    caretColumn = std::min(caretColumn, currentLineLength);
}

// With lastRow 9, Enter works up to index 7 and is ignored from 8 on. Inside a line the tail moves
// to the new line; at column 0 the text stays where it is and an empty line opens below it.
void TDask_Memo::Enter() {
    if (currentIndex >= lastRow - 1) return;
    const size_t at = static_cast<size_t>(std::clamp(caretColumn, 0, currentLineLength));
    const bool atStart = at == 0;
    const std::string tail = currentLine.substr(at);
    if (!atStart) {
        currentLine.erase(at);
        Store();
    }
    lines.insert(lines.begin() + std::min<int32_t>(currentIndex + 1, static_cast<int32_t>(lines.size())),
                 atStart ? std::string() : tail);
    ++currentIndex;
    caretColumn = 0;
    LoadCurrent();
    if (atStart && currentIndex - topLine > lastRow) ++topLine;
}

// Reloads first, so the stored line is what gets edited. After an empty line is removed the next
// one takes its index; if it was the last, the index steps back. At the end of a line nothing
// happens: the next line is not pulled up.
void TDask_Memo::Delete() {
    LoadCurrent();
    if (currentLine.empty()) {
        RemoveCurrent();
        if (currentIndex == static_cast<int32_t>(lines.size())) --currentIndex;
        currentIndex = std::max(currentIndex, 0);
        topLine = std::max(topLine - 1, 0);
        LoadCurrent();
        caretColumn = currentIndex > 0 ? currentLineLength : std::min(caretColumn, currentLineLength);
        return;
    }
    const int32_t n = gbkchars::SizeAt(currentLine, caretColumn);
    if (n == 0) return;
    currentLine.erase(static_cast<size_t>(caretColumn), static_cast<size_t>(n));
    Store();
}

void TDask_Memo::KeyDown(uint16_t& key, uint8_t) {
    // Owners and reloads may leave the caret past its line; edits start from a place inside it.
    caretColumn = gbkchars::OnBoundary(currentLine, caretColumn);
    currentLineLength = static_cast<int32_t>(currentLine.size());
    switch (key) {
        case 8: Backspace(); break;
        case 13: Enter(); break;
        case 35: caretColumn = currentLineLength; break;
        case 36: caretColumn = 0; break;
        case 37: caretColumn -= gbkchars::SizeBefore(currentLine, caretColumn); break;
        case 38:
            currentIndex = std::max(currentIndex - 1, 0);
            topLine = std::max(topLine - 1, 0);
            LoadCurrent();
            // The same column can fall inside a two-byte character or past the end of the newly
            // loaded line.
            caretColumn = gbkchars::OnBoundary(currentLine, caretColumn);
            break;
        case 39: caretColumn += gbkchars::SizeAt(currentLine, caretColumn); break;
        case 40:
            if (currentIndex >= lastRow) break;
            currentIndex = std::min(currentIndex + 1, static_cast<int32_t>(lines.size()) - 1);
            LoadCurrent();
            caretColumn = gbkchars::OnBoundary(currentLine, caretColumn);
            break;
        case 45: insertMode = !insertMode; break;
        case 46: Delete(); break;
        default: break;
    }
}

// Returns until pending holds a complete character, so the two bytes of a wide one enter the line
// together.
void TDask_Memo::InputChar(uint8_t c) {
    if (!gbkchars::TakeTypedByte(pending, leadPending, c)) return;
    const int32_t n = DaskLen(pending);
    caretColumn = gbkchars::OnBoundary(currentLine, caretColumn);
    if (insertMode || caretColumn >= currentLineLength) {
        if (limitOn && currentLineLength + n > lineLimit) return;
        // Enter is refused on these rows, so text that would need a break is refused as well.
        if (currentIndex >= lastRow - 1 && caretColumn + n > BreakColumn) return;
        currentLine.insert(static_cast<size_t>(caretColumn), pending);
        caretColumn += n;
        Store();
        // Breaks at the caret by way of the Enter key: a two-byte character typed at column 27
        // moves the caret to 29, past 28, and whatever follows it starts the next line.
        if (caretColumn > BreakColumn) {
            uint16_t enter = 13;
            KeyDown(enter, 0);
        }
        // Inserting before column 28 can still push the line's end past 30 bytes; the whole text
        // is then cut again.
        if (currentLineLength > LineWidth) {
            Rewrap(-1);
            LoadCurrent();
            caretColumn = gbkchars::OnBoundary(currentLine, caretColumn);
        }
        return;
    }
    // Overwriting replaces a whole character, so the line may change length: a two-byte character
    // over a one-byte one adds a byte, and a 30-byte line with limit 30 refuses it.
    const int32_t s = gbkchars::SizeAt(currentLine, caretColumn);
    if (s == 1 && limitOn && currentLineLength + n - 1 > lineLimit) return;
    currentLine.replace(static_cast<size_t>(caretColumn), static_cast<size_t>(s), pending);
    caretColumn += n;
    Store();
}

void TDask_Memo::Draw() {
    const UiPoint o = Origin();
    UiPainter& paint = Painter();
    const int32_t step = lineHeight + 2;
    for (int32_t i = 0; i <= lastRow; ++i) {
        const int32_t n = topLine + i;
        if (n >= static_cast<int32_t>(lines.size())) break;
        paint.DrawText(fontSize, o.x + textX, o.y + textY + i * step, 0, fontColor, backColor, width, lineHeight,
                       lines[static_cast<size_t>(n)], true);
    }
    if (!focused) return;
    // Runs once per draw while focused, so the caret turns on or off at every third draw.
    if (++blinkCounter > 2) {
        blinkCounter = 0;
        blinkPhase ^= 1;
    }
    if (!blinkPhase) return;
    paint.DrawPicRect(caretPicture, o.x + textX + caretColumn * charWidth,
                      o.y + textY + (currentIndex - topLine) * step, {0, 0, 1, lineHeight}, true);
}

void TDask_Memo::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
}
