/*
 * Edits one line of GBK text that may hold item links, and draws the part that fits the field. The
 * stored text carries a link as a zero byte with a short binary code; the shown text has the
 * item's name in its place, so each text has its own byte cursor. An edit changes the stored text,
 * BuildShownText and SyncShownCursor bring the shown side in line, and then the caret's column is
 * worked out. Drawing finds the visible piece from cursor and column. One variant masks the text,
 * another handles keys on the stored text alone.
 */
#include "ui/zor_edit.h"

#include <algorithm>
#include <cstdio>

#include "base/frametick.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

namespace {
// Windows virtual-key codes, so the values are fixed from outside.
enum : uint16_t {
    KeyBack = 8, KeyTab = 9, KeyEnter = 13, KeyEscape = 27, KeyPageUp = 33, KeyPageDown = 34,
    KeyEnd = 35, KeyHome = 36, KeyLeft = 37, KeyRight = 39, KeyInsert = 45, KeyDelete = 46,
};

int32_t Size(const std::string& s) { return static_cast<int32_t>(std::min<size_t>(s.size(), INT32_MAX)); }

// True when the first n bytes of text end at the end of a character (n outside the text: true).
bool EndsOnBoundary(std::string_view text, int32_t n) {
    // The walk below starts at byte 0 because a GBK second byte can look like a lead byte or a
    // letter. In 61 B0 A1 the boundaries are 0, 1 and 3, so n = 2 gives false.
    if (n < 1 || n > static_cast<int64_t>(text.size())) return true;
    int32_t at = 0;
    while (at < n) at += static_cast<uint8_t>(text[static_cast<size_t>(at)]) >= 0x80 ? 2 : 1;
    return at == n;
}

// Bytes [at, at + n) of s, clipped to s.
void EraseClipped(std::string& s, int32_t at, int32_t n) {
    if (at < 0 || at >= Size(s) || n <= 0) return;
    s.erase(static_cast<size_t>(at), static_cast<size_t>(std::min(n, Size(s) - at)));
}

void InsertClipped(std::string& s, int32_t at, std::string_view what) {
    s.insert(static_cast<size_t>(std::clamp(at, 0, Size(s))), what);
}
}  // namespace

Hook<std::string(uint16_t)> Tzor_Editor::itemNameOf{"Tzor_Editor.itemNameOf"};

Tzor_Editor::Tzor_Editor(Tzor_GrBasic* parent) : Tzor_GrBasic(parent) {
    fontColor = 0xFFFF;
    backColor = 0;
    captionColor = 0x07E0;
    picture = -1;
    caretPicture = Painter().FindPic("crt003");
}

// ---- texts --------------------------------------------------------------------------------------------

void Tzor_Editor::RefreshLengths() {
    shownLength = Size(shown);
    storedLength = Size(stored);
}

// Rebuilds the shown text, the link records and both lengths from the stored text alone, so it has
// to follow a change of stored. It leaves the cursors as they are; SyncShownCursor moves them
// afterwards.
void Tzor_Editor::BuildShownText() {
    linkCount = 0;
    links = {};
    std::string copy = stored;
    size_t from = 0;
    int32_t growth = 0;  // shown bytes minus stored bytes so far
    // Only the first five codes become links; zero bytes after them stay plain bytes.
    while (linkCount < MaxLinks) {
        const size_t zero = copy.find('\0', from);
        if (zero == std::string::npos) break;
        if (copy.size() - zero < static_cast<size_t>(LinkCodeLength)) break;  // a cut code ends the text
        LinkRecord& link = links[linkCount];
        for (size_t i = 0; i < 5; ++i) link.descriptor[i] = static_cast<uint8_t>(copy[zero + 1 + i]);
        // The item number comes low byte first: 34 12 reads as 0x1234.
        const auto item = static_cast<uint16_t>(link.descriptor[0] | (link.descriptor[1] << 8));
        // The two GBK brackets take two bytes each, so a name has at least four bytes even when
        // the hook is unset. CharLenBefore and CharLenAfter count on names longer than one byte.
        link.name = "\xA1\xBE" + (itemNameOf ? itemNameOf(item) : std::string()) + "\xA1\xBF";
        // Positions are 16-bit: a text too long to index gets no further links.
        if (zero > 0xFFFF) {
            link = {};
            break;
        }
        link.namePosition = static_cast<uint16_t>(zero);
        // The search runs over the already grown copy, so the growth is taken off to get the place
        // in stored. With codes of 6 bytes and names of 10, a second code at byte 9 of stored is
        // found at 13, and 13 - 4 gives 9.
        link.codePosition = static_cast<int32_t>(zero) - growth;
        growth += Size(link.name) - LinkCodeLength;
        copy.replace(zero, LinkCodeLength, link.name);
        // The search goes on behind the name, so a zero byte within the name is not read as
        // another code.
        from = zero + link.name.size();
        ++linkCount;
    }
    canAddLink = linkCount < MaxLinks;
    hasLinks = linkCount != 0;
    shown = std::move(copy);
    RefreshLengths();
}

// The stored cursor leads and the shown one follows from it. With a 6-byte code at 2 and a 10-byte
// name, stored cursor 9 becomes shown cursor 9 + 10 - 6 = 13.
void Tzor_Editor::SyncShownCursor() {
    storedCursor = std::clamp(storedCursor, 0, storedLength);
    int32_t at = storedCursor;
    for (int32_t i = 0; i < linkCount; ++i) {
        const LinkRecord& link = links[static_cast<size_t>(i)];
        // Records are in text order, so the first code at or behind the cursor ends the search. A
        // cursor right before a code thus stands right before its name.
        if (link.codePosition >= storedCursor) break;
        // A cursor inside a code stands after it.
        if (storedCursor < link.codePosition + LinkCodeLength) storedCursor = link.codePosition + LinkCodeLength;
        // The last link passed decides alone, because the gap between its two positions already
        // holds the growth of the links before it.
        at = storedCursor + (link.namePosition - link.codePosition) + Size(link.name) - LinkCodeLength;
    }
    shownCursor = std::clamp(at, 0, shownLength);
    if (shownCursor == shownLength || EndsOnCharBoundary(shownCursor)) return;
    // An edit that joined stray bytes into a new character leaves the cursor at that character's start.
    int32_t start = 0;
    while (start + CharStepAt(start) <= shownCursor) start += CharStepAt(start);
    shownCursor = start;
    // Now the way back: the shown place is known, and the growth of the links that end before it
    // leads to the stored one.
    int32_t growth = 0;
    for (int32_t i = 0; i < linkCount; ++i) {
        const LinkRecord& link = links[static_cast<size_t>(i)];
        if (link.namePosition + Size(link.name) > start) break;
        growth += Size(link.name) - LinkCodeLength;
    }
    storedCursor = std::clamp(start - growth, 0, storedLength);
    column = std::clamp(column - 1, 0, visibleCells);
}

void Tzor_Editor::SetText(std::string text) {
    stored = std::move(text);
    BuildShownText();
    // KeyDown takes its key by reference, hence the local. The End key puts both cursors behind
    // the new text and sets the column to match.
    uint16_t key = KeyEnd;
    KeyDown(key, 0);
}

void Tzor_Editor::Clear() {
    stored.clear();
    shown.clear();
    pending.clear();
    leadPending = false;
    shownLength = storedLength = 0;
    linkCount = 0;
    hasLinks = false;
    canAddLink = true;
    onLink = false;
    links = {};
    // Layout also resets the cursors and the column. It reads the lengths for a right-aligned
    // field, so they must be zero before this call.
    Layout();
}

void Tzor_Editor::InsertItemLink(std::string_view code) {
    // Asked before the insertion, which makes the stored text longer and would turn the answer to
    // false.
    const bool atEnd = storedCursor >= storedLength;
    // Only a whole code, while a link record is free, can become a link.
    const bool wellFormed = code.size() == static_cast<size_t>(LinkCodeLength) && code[0] == '\0';
    const bool fits = wellFormed && linkCount < MaxLinks && !(limitOn && storedLength + LinkCodeLength > maxLength);
    if (fits) InsertClipped(stored, storedCursor, code);
    BuildShownText();
    SyncShownCursor();
    // A refused link only closes the room for links (the rebuild would have reopened it).
    if (!fits) canAddLink = false;
    // The insertion leaves the stored cursor in front of the new code, so a key step carries both
    // cursors over the name.
    uint16_t key = atEnd ? KeyEnd : KeyRight;
    KeyDown(key, 0);
}

std::string Tzor_Editor::GetItemLinks() const {
    // The count byte comes first, then the descriptors in text order. Without links the result is
    // one zero byte, not an empty string.
    std::string out(1, static_cast<char>(linkCount));
    for (int32_t i = 0; i < linkCount; ++i)
        for (uint8_t b : links[static_cast<size_t>(i)].descriptor) out.push_back(static_cast<char>(b));
    return out;
}

// ---- settings and layout ------------------------------------------------------------------------------

void Tzor_Editor::SetFontSize(uint8_t size) {
    // An unknown size keeps the old one. The number of visible cells and the text's place follow
    // the new cell size only when Layout runs next, so set the size before the bounds.
    if (FontCellOf(size, cellWidth, cellHeight)) fontSize = size;
}

void Tzor_Editor::SetMaxLength(int32_t n) {
    maxLength = n;
    // Zero lifts the limit; a negative n leaves the switch as it was.
    if (n >= 0) limitOn = n > 0;
}

void Tzor_Editor::SetLeft(int32_t v) {
    Tzor_GrBasic::SetLeft(v);
    Layout();
}

void Tzor_Editor::SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    Tzor_GrBasic::SetBounds(aLeft, aTop, aWidth, aHeight);
    Layout();
}

// Splits the field into caption and whole text cells. With width 100, no caption and cells 8 wide,
// the area is 94 pixels: 11 cells and 6 left over. Left-aligned, textX is the cells' left edge,
// left + 4; right-aligned it is their right edge, left + 92, so both cover the same pixels. Each
// call moves the cursors, so moving or resizing a field loses the caret's place.
void Tzor_Editor::Layout() {
    const int32_t captionWidth = Size(caption) * cellWidth + 4;
    captionX = left + 2;
    const int32_t area = width - captionWidth - 2;
    visibleCells = area / cellWidth;
    const int32_t rest = area % cellWidth;
    if (RightAligned()) {
        textX = left + width - rest - 2;
        // Both cursors go to the end: a stored cursor left behind would point past a cleared text.
        shownCursor = shownLength;
        storedCursor = storedLength;
        column = visibleCells;
    } else {
        textX = left + captionWidth;
        shownCursor = storedCursor = column = 0;
    }
    textY = captionY = top + (height - cellHeight) / 2;
}

// ---- character geometry -------------------------------------------------------------------------------

int32_t Tzor_Editor::CharStepAt(int32_t at) const {
    // The offset must lie inside the shown text. The step can reach past the end when a lone lead
    // byte closes the text, so callers clip it or stop at their own bound.
    const auto byte = [&](int32_t i) { return static_cast<uint8_t>(shown[static_cast<size_t>(i)]); };
    // A zero byte is never the second byte of a character.
    int32_t step = byte(at) >= 0x80 && (at + 1 >= shownLength || byte(at + 1) != 0) ? 2 : 1;
    // A link's name is one character whatever bytes the item table gave it, and a lone lead byte right
    // before a name does not swallow the name's first byte.
    for (int32_t i = 0; hasLinks && i < linkCount; ++i) {
        const int32_t p = links[static_cast<size_t>(i)].namePosition;
        if (p == at) return std::max(1, Size(links[static_cast<size_t>(i)].name));
        if (step == 2 && p == at + 1) step = 1;
    }
    return step;
}

// The link-aware form of EndsOnBoundary: a place inside a link's name is no boundary, which keeps
// the cursor out of names.
bool Tzor_Editor::EndsOnCharBoundary(int32_t n) const {
    if (n < 1 || n > shownLength) return true;
    int32_t at = 0;
    while (at < n) at += CharStepAt(at);
    return at == n;
}

// Shown bytes of the character that ends at a, 0 at the start of the text. The second result is
// onLink: when set, the character is a link's name, and the caller must move or erase a whole code
// in the stored text instead of the returned length. It holds only until the next call of this
// method or CharLenAfter.
int32_t Tzor_Editor::CharLenBefore(int32_t a) {
    if (a <= 0 || a > shownLength) return 0;
    for (int32_t i = 0; hasLinks && i < linkCount; ++i) {
        const int32_t p = links[static_cast<size_t>(i)].namePosition;
        const int32_t len = Size(links[static_cast<size_t>(i)].name);
        // Matches a cursor right behind the name: with p = 3 and len = 10, a = 13 tests 3 < 12 and
        // 12 < 13.
        if (p < a - 1 && a - 1 < p + len) {
            onLink = true;
            return std::min(len, a);
        }
    }
    onLink = false;
    // The character that ends at a: its start is the last boundary walked before a.
    int32_t at = 0;
    while (at + CharStepAt(at) < a) at += CharStepAt(at);
    return std::max(1, a - at);
}

// The counterpart for the character that starts at a, with the same use of onLink; 0 at the end of
// the text.
int32_t Tzor_Editor::CharLenAfter(int32_t a) {
    if (a < 0 || a >= shownLength) return 0;
    for (int32_t i = 0; hasLinks && i < linkCount; ++i) {
        const int32_t p = links[static_cast<size_t>(i)].namePosition;
        const int32_t len = Size(links[static_cast<size_t>(i)].name);
        if (p < a + 1 && a + 1 < p + len) {
            onLink = true;
            return std::min(len, shownLength - a);
        }
    }
    onLink = false;
    // Clipped because a lone lead byte at the very end counts as two.
    return std::min(CharStepAt(a), shownLength - a);
}

// Column for a caret that would leave the area on the left: the text scrolls so that about four
// cells before the cursor show. Cursor 10 gives column 4 and an area from byte 6, or column 3 and
// byte 7 if 6 splits a character. Right-aligned fields test the area's right end instead, because
// their piece is measured from there.
int32_t Tzor_Editor::BackColumn() const {
    if (RightAligned()) return EndsOnCharBoundary(shownCursor + visibleCells - 5) ? 5 : 4;
    if (shownCursor <= 4) return shownCursor;
    return EndsOnCharBoundary(shownCursor - 4) ? 4 : 3;
}

// Column for a caret that would leave the area on the right, with about four cells kept visible
// after it. Left-aligned, 20 cells and cursor 30 give column 16 and an area from byte 14, or
// column 17 and byte 13 if 14 splits a character. Right-aligned, a cursor within four bytes of the
// end puts the text's end at the right edge.
int32_t Tzor_Editor::ForwardColumn() const {
    if (RightAligned()) {
        if (shownCursor >= shownLength - 4) return visibleCells - shownLength + shownCursor;
        return EndsOnCharBoundary(shownCursor + 4) ? visibleCells - 4 : visibleCells - 5;
    }
    return EndsOnCharBoundary(shownCursor + 4 - visibleCells) ? visibleCells - 4 : visibleCells - 3;
}

// With 25 bytes in 20 cells the area starts at byte 5; if that splits a character, column 19
// starts it at 6.
int32_t Tzor_Editor::EndColumn() const {
    if (visibleCells >= shownLength) return shownLength;
    return EndsOnCharBoundary(shownLength - visibleCells) ? visibleCells : visibleCells - 1;
}

// For Home in a right-aligned text longer than the area. Column 0 ends the piece at byte
// visibleCells; where that splits a character, column 1 ends it a byte earlier.
int32_t Tzor_Editor::HomeColumn() const { return EndsOnCharBoundary(visibleCells) ? 0 : 1; }

// ---- keys ---------------------------------------------------------------------------------------------

void Tzor_Editor::ReopenLinkRoom() {
    storedLength = Size(stored);
    if (limitOn && maxLength - LinkCodeLength >= shownLength && linkCount < MaxLinks) canAddLink = true;
}

void Tzor_Editor::Backspace() {
    if (shown.empty()) return;
    const int32_t b = CharLenBefore(shownCursor);
    if (b == 0) return;
    shownCursor -= b;
    if (hasLinks) {
        // With links the two texts have different offsets, so the erasure works from the stored
        // cursor, and a link goes as its whole code.
        const int32_t n = onLink ? LinkCodeLength : b;
        storedCursor = std::max(0, storedCursor - n);
        EraseClipped(stored, storedCursor, n);
    } else {
        EraseClipped(stored, shownCursor, b);
        storedCursor = shownCursor;
    }
    BuildShownText();
    SyncShownCursor();
    ReopenLinkRoom();
    if (RightAligned()) {
        // Right-aligned text shrinks towards its right edge, so removing bytes before the caret
        // leaves the caret in place. The column changes only if it was smaller than the removed
        // width.
        if (b > column) column = BackColumn();
    } else {
        // Reaching the left edge scrolls: column 1 and cursor 9, less one letter, give cursor 8
        // and column 4 rather than 0.
        column = column - b > 0 ? column - b : BackColumn();
    }
}

void Tzor_Editor::Delete() {
    if (shown.empty()) return;
    const int32_t b = CharLenAfter(shownCursor);
    if (b == 0) return;
    if (hasLinks) {
        EraseClipped(stored, storedCursor, onLink ? LinkCodeLength : b);
    } else {
        EraseClipped(stored, shownCursor, b);
    }
    BuildShownText();
    SyncShownCursor();
    ReopenLinkRoom();
    // Left-aligned, the caret stays and the tail closes up to it. Right-aligned, the tail keeps
    // its right edge and the caret moves right by the removed width.
    if (RightAligned()) column = column < visibleCells ? column + b : ForwardColumn();
}

void Tzor_Editor::MoveLeft() {
    const int32_t b = CharLenBefore(shownCursor);
    if (b == 0) return;
    shownCursor -= b;
    // The cursors move by different amounts over a link: the name's length in the shown text, the
    // code's length in the stored one. MoveRight does the same.
    storedCursor = std::max(0, storedCursor - (onLink ? LinkCodeLength : b));
    if (RightAligned())
        column = b > column ? BackColumn() : column - b;
    else
        column = column - b > 0 ? column - b : BackColumn();
}

void Tzor_Editor::MoveRight() {
    const int32_t b = CharLenAfter(shownCursor);
    if (b == 0) return;
    shownCursor += b;
    storedCursor = std::min(storedLength, storedCursor + (onLink ? LinkCodeLength : b));
    if (RightAligned())
        column = column < visibleCells ? column + b : ForwardColumn();
    else
        column = column + b > visibleCells ? ForwardColumn() : column + b;
}

void Tzor_Editor::MoveHome() {
    shownCursor = storedCursor = 0;
    // A short right-aligned text starts in the middle of the area: 6 bytes in 20 cells put the
    // caret at column 14.
    if (RightAligned())
        column = shownLength > visibleCells ? HomeColumn() : visibleCells - shownLength;
    else
        column = 0;
}

void Tzor_Editor::MoveEnd() {
    shownCursor = shownLength;
    storedCursor = storedLength;
    if (RightAligned())
        column = visibleCells;
    else
        column = shownLength < visibleCells ? shownLength : EndColumn();
}

void Tzor_Editor::KeyDown(uint16_t& key, uint8_t) {
    // A field that is not editable ignores the movement and callback keys as well.
    if (!editable) return;
    switch (key) {
        case KeyBack: Backspace(); break;
        case KeyTab: if (OnTab) OnTab(); break;
        case KeyEnter: if (OnEnterKey) OnEnterKey(); break;
        case KeyEscape: Clear(); break;
        case KeyPageUp: if (OnPageUp) OnPageUp(); break;
        case KeyPageDown: if (OnPageDown) OnPageDown(); break;
        case KeyEnd: MoveEnd(); break;
        case KeyHome: MoveHome(); break;
        case KeyLeft: MoveLeft(); break;
        case KeyRight: MoveRight(); break;
        case KeyInsert: insertMode = !insertMode; break;
        case KeyDelete: Delete(); break;
        default: break;
    }
}

// ---- typed characters ---------------------------------------------------------------------------------

void Tzor_Editor::InsertChar(uint8_t c) {
    if (!editable) return;
    // These keys do their work in KeyDown, and their character form is not text. While a lead byte
    // waits, the byte is taken as its second half instead.
    if (!leadPending && (c == 8 || c == 9 || c == 13 || c == 27)) return;
    if (numericOnly == 1 && (c < '0' || c > '9')) return;
    // A typed zero byte would forge the start of an item link: it and a character it ends are dropped.
    if (c == 0) {
        leadPending = false;
        pending.clear();
        return;
    }
    if (leadPending) {
        // Typed text reaches the client as GBK whatever the system's locale (the platform converts the
        // input method's text), so the pair is taken as it comes.
        pending.push_back(static_cast<char>(c));
        leadPending = false;
    } else {
        pending.assign(1, static_cast<char>(c));
        if (c >= 0x80) {
            leadPending = true;
            return;
        }
    }
    // One byte or two: a character reaches the texts only when it is whole, so neither ever holds
    // half of a typed pair.
    const int32_t n = Size(pending);

    if (insertMode || shownCursor >= shownLength) {
        // A character that does not fit is dropped; the next one starts pending afresh.
        if (limitOn && shownLength + n > maxLength) return;
        InsertClipped(stored, hasLinks ? storedCursor : shownCursor, pending);
        storedCursor = (hasLinks ? storedCursor : shownCursor) + n;
        BuildShownText();
        SyncShownCursor();
        if (RightAligned()) {
            // Right-aligned, the new character pushes the text before it to the left and the caret
            // stays, unless the character would stick out of the left edge.
            if (column < n) column = BackColumn();
        } else {
            column = column + n > visibleCells ? ForwardColumn() : column + n;
        }
    } else {
        int32_t replaced = 0;
        // Overwriting a one-byte character. A two-byte character or a link under the cursor fails
        // this test, since the next byte is still inside it.
        if (EndsOnCharBoundary(shownCursor + 1) && static_cast<uint8_t>(shown[static_cast<size_t>(shownCursor)]) < 0x80) {
            if (limitOn && shownLength + n - 1 > maxLength) return;
            stored.replace(static_cast<size_t>(std::clamp(storedCursor, 0, Size(stored))), 1, pending);
            replaced = 1;
        } else {
            const int32_t b = CharLenAfter(shownCursor);
            // A link is overwritten as its whole code, so no remains of it stay behind in the
            // stored text.
            const int32_t span = onLink ? LinkCodeLength : b;
            const int32_t at = std::clamp(storedCursor, 0, Size(stored));
            stored.replace(static_cast<size_t>(at), static_cast<size_t>(std::min(span, Size(stored) - at)), pending);
            replaced = 2;
        }
        storedCursor += n;
        BuildShownText();
        SyncShownCursor();
        if (replaced == 2 && limitOn && maxLength - LinkCodeLength >= shownLength && linkCount < MaxLinks)
            canAddLink = true;
        if (RightAligned()) {
            // Right-aligned, the text after the caret loses the replaced bytes, so the caret moves
            // right by that many, however long the new character is: column 10 over a letter
            // becomes 11.
            const int32_t d = replaced + column;
            column = d < n ? BackColumn() : d > visibleCells ? ForwardColumn() : d;
        } else {
            column = column + n > visibleCells ? ForwardColumn() : column + n;
        }
    }
    if (numericOnly == 1) ClampNumber();
}

// Runs after each accepted digit, not after Backspace or Delete. A bound of zero means no bound.
// The minimum applies at once: with minimum 10, typing 5 into an empty field gives 10.
void Tzor_Editor::ClampNumber() {
    // Digits only, so the value only grows; past the int range it is simply above any maximum.
    int64_t v = 0;
    for (char ch : stored) {
        if (ch < '0' || ch > '9') break;
        v = std::min<int64_t>(v * 10 + (ch - '0'), INT64_C(1) << 40);
    }
    if (numericMin != 0 && v < numericMin)
        SetText(std::to_string(numericMin));
    else if (numericMax != 0 && v > numericMax)
        SetText(std::to_string(numericMax));
}

// ---- drawing ------------------------------------------------------------------------------------------

bool Tzor_Editor::IsCutPoint(int32_t n) const {
    // Drawing may cut where the cursor may not stand, so a long name at the edge is shown in part
    // instead of vanishing whole.
    if (EndsOnCharBoundary(n)) return true;
    // Inside a link's name the piece may cut between the name's characters.
    for (int32_t i = 0; i < linkCount; ++i) {
        const LinkRecord& link = links[static_cast<size_t>(i)];
        const int32_t p = link.namePosition;
        if (n <= p || n >= p + Size(link.name)) continue;
        int32_t at = p;
        while (at < n) at += static_cast<uint8_t>(shown[static_cast<size_t>(at)]) >= 0x80 ? 2 : 1;
        return at == n;
    }
    return false;
}

// Bytes from..to of the shown text that fit the area, counted from 1 and both included; to < from
// means nothing shows. Left-aligned, cursor 25 at column 20 of 20 cells gives 6..25.
void Tzor_Editor::VisiblePiece(int32_t& from, int32_t& to) const {
    if (RightAligned()) {
        to = std::min(shownCursor + visibleCells - column, shownLength);
        from = std::max(1, to - visibleCells + 1);
    } else {
        from = std::max(1, shownCursor - column + 1);
        to = from + visibleCells - 1;
    }
    // A character cut by either edge of the area is left out.
    while (from <= shownLength && !IsCutPoint(from - 1)) ++from;
    to = std::min(to, shownLength);
    while (to >= from && to < shownLength && !IsCutPoint(to)) --to;
}

void Tzor_Editor::DrawBox() {
    if (picture == -1) return;
    const UiPoint o = Origin();
    // The picture sits 10 pixels left of the field; Update adds the same 10 when it tests the
    // pointer, so the two must change together.
    Painter().DrawPic(picture, o.x + left - 10, o.y + top, true);
}

void Tzor_Editor::DrawTextLine(int32_t x, std::string_view text, bool keyed) {
    const UiPoint o = Origin();
    Painter().DrawText(fontSize, o.x + x, o.y + textY, 0, fontColor, backColor, width, cellHeight, text, keyed);
}

bool Tzor_Editor::CaretPhaseStep() {
    // The phase moves at most once a call, and calls come only while the field has the focus, so
    // an unfocused caret keeps its phase.
    if (FrameTick - lastToggle > CaretBlinkMs) {
        lastToggle = FrameTick;
        caretPhase ^= 1;
    }
    return caretPhase == 1;
}

int32_t Tzor_Editor::CaretX() const {
    // The column counts from the area's left edge in both alignments, but a right-aligned textX is
    // the right edge, hence the cells to its right are taken off.
    return RightAligned() ? textX - (visibleCells - column) * cellWidth : textX + column * cellWidth;
}

void Tzor_Editor::DrawCaret(int32_t caretX) {
    const UiPoint o = Origin();
    Painter().DrawPicRect(caretPicture, o.x + caretX, o.y + textY, {0, 0, 1, cellHeight}, false);
}

// The order is the layering: box, caption, text, link names over the text, and the caret on top.
void Tzor_Editor::Draw() {
    int32_t from = 1, to = 0;
    VisiblePiece(from, to);
    const std::string piece = to >= from ? shown.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1))
                                         : std::string();
    DrawBox();
    const UiPoint o = Origin();
    if (!caption.empty())
        Painter().DrawText(fontSize, o.x + captionX, o.y + captionY, 0, captionColor, 0, width, cellHeight, caption, true);
    if (!piece.empty())
        DrawTextLine(RightAligned() ? textX - Size(piece) * cellWidth : textX, piece, true);

    // Link names drawn again over the piece in yellow, cut at its edges.
    for (int32_t i = 0; i < linkCount && !piece.empty(); ++i) {
        const LinkRecord& link = links[static_cast<size_t>(i)];
        const int32_t p = link.namePosition;
        const int32_t len = Size(link.name);
        int32_t skip = 0, x = 0;
        if (p + 1 >= from && p + 1 <= to) {
            x = textX + (p + 1 - from) * cellWidth;
        } else if (p + 1 < from && p + len >= from) {
            // A name that began before the piece loses its hidden head: with p = 3 and from = 6,
            // two bytes are skipped and the rest starts at the edge.
            skip = from - p - 1;
            x = textX;
        } else {
            continue;
        }
        // Whichever ends first, name or piece: a 10-byte name at p = 3 with skip 2 and to = 10
        // keeps min(8, 5) = 5 bytes.
        const int32_t keep = std::min(len - skip, to - (p + skip));
        if (keep <= 0) continue;
        Painter().DrawText(0, o.x + x, o.y + textY, 0, 0xFFE0, backColor, width, cellHeight,
                           std::string_view(link.name).substr(static_cast<size_t>(skip), static_cast<size_t>(keep)), true);
    }

    if (focused && CaretPhaseStep()) DrawCaret(CaretX());
}

void Tzor_Editor::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    if (picture == -1) {
        RecordWhenUnderPointer(manager);
        return;
    }
    const UiPoint o = Origin();
    // With a picture only its opaque pixels take the pointer, so clear corners let it through.
    if (Painter().IsOpaqueAt(picture, manager.pointerX - o.x - left + 10, manager.pointerY - o.y - top))
        manager.SetUnderPointer(this);
}

// ---- Tzor_PasswdEditor --------------------------------------------------------------------------------

void Tzor_PasswdEditor::Draw() {
    // One star for each stored byte, so a two-byte character shows as two.
    masked.assign(stored.size(), '*');
    DrawBox();
    DrawTextLine(RightAligned() ? textX - Size(masked) * cellWidth : textX, masked, true);
    if (!focused) return;
    // Blinks by frames: the toggle field counts them here.
    if (++lastToggle > 5) {
        lastToggle = 0;
        caretPhase ^= 1;
    }
    if (caretPhase == 1) DrawCaret(CaretX());
}

// ---- TVosk_Editor -------------------------------------------------------------------------------------

TVosk_Editor::TVosk_Editor(Tzor_GrBasic* parent) : Tzor_Editor(parent) { caretPicture = Painter().FindPic("crt001"); }

void TVosk_Editor::KeyDown(uint16_t& key, uint8_t) {
    if (!editable) return;
    const int32_t len = Size(stored);
    // Width of the character before the cursor, 0 at the start. In 61 B0 A1 with cursor 3, byte 2
    // is no boundary, so it is 2.
    auto before = [&] {
        if (shownCursor <= 0 || shownCursor > len) return 0;
        return EndsOnBoundary(stored, shownCursor - 1) || shownCursor < 2 ? 1 : 2;
    };
    auto after = [&] {
        if (shownCursor < 0 || shownCursor >= len) return 0;
        return EndsOnBoundary(stored, shownCursor + 1) || shownCursor + 1 >= len ? 1 : 2;
    };
    // Needed before the column is worked out, because BackColumn and ForwardColumn read the shown
    // text and its length.
    auto sync = [&] {
        shown = stored;
        RefreshLengths();
    };
    const bool right = RightAligned();
    switch (key) {
        case KeyBack: {
            const int32_t b = before();
            if (len == 0 || b == 0) return;
            shownCursor -= b;
            EraseClipped(stored, shownCursor, b);
            sync();
            if (right) {
                if (b > column) column = BackColumn();
            } else {
                column = column > 0 ? column - b : BackColumn();
            }
            break;
        }
        case KeyEnter: if (OnEnterKey) OnEnterKey(); break;
        // Clear has already set both texts and cursors, so the common ending is skipped.
        case KeyEscape: Clear(); return;
        case KeyEnd:
            shownCursor = len;
            column = right ? visibleCells : (len < visibleCells ? len : EndColumn());
            break;
        case KeyHome:
            shownCursor = 0;
            column = right ? (len > visibleCells ? HomeColumn() : visibleCells - len) : 0;
            break;
        case KeyLeft: {
            const int32_t b = before();
            if (b == 0) return;
            shownCursor -= b;
            if (right) column = b > column ? BackColumn() : column - b;
            else column = column > 0 ? column - b : BackColumn();
            break;
        }
        case KeyRight: {
            const int32_t b = after();
            if (b == 0) return;
            shownCursor += b;
            if (right) column = column < visibleCells ? column + b : ForwardColumn();
            else column = column + b > visibleCells ? ForwardColumn() : column + b;
            break;
        }
        case KeyInsert: insertMode = !insertMode; break;
        case KeyDelete: {
            const int32_t b = after();
            if (len == 0 || b == 0) return;
            EraseClipped(stored, shownCursor, b);
            sync();
            if (right) column = column < visibleCells ? column + b : ForwardColumn();
            else if (column + b > visibleCells) column = ForwardColumn();
            break;
        }
        // Tab and the page keys end here, so their callbacks do not run in this editor.
        default: return;
    }
    // Shown and stored are the same bytes after a handled key, so one cursor position serves both.
    shown = stored;
    storedCursor = shownCursor;
    RefreshLengths();
}
