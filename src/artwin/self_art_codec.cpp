/*
 * Converts 16-bit and 32-bit values to and from byte strings, and runs a scrolling drop-down list.
 * The list maps screen rows to indices in Lines through topIndex, and Update and MouseDown share
 * RowAt for this, so the highlighted row is the one a press reports. The owner supplies the texts,
 * the row callback and, for the creation kind, a source of levels.
 */
#include "artwin/self_art_codec.h"

#include "base/errors.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

uint16_t WugonReadWord(std::string_view s) {
    if (s.size() < 2) throw RangeError("WugonReadWord: fewer than 2 bytes");
    // Each char passes through uint8_t first, as a signed char of 0x80 or more would otherwise
    // spread its sign bits over the result. Bytes 2C 01 give 300.
    return static_cast<uint16_t>(static_cast<uint8_t>(s[0]) | static_cast<uint8_t>(s[1]) << 8);
}

int32_t WugonReadDWord(std::string_view s) {
    if (s.size() < 4) throw RangeError("WugonReadDWord: fewer than 4 bytes");
    uint32_t v = 0;
    // Goes from the highest byte down in unsigned arithmetic; only the result becomes signed, so
    // FF FF FF FF gives -1.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}

std::string WugonPackWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string WugonPackDWord(uint32_t v) {
    std::string s(4, '\0');
    for (size_t i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
}

// Kind is set before the body runs because the height and the picture depend on it. The bounds
// must precede BuildScrollControls, which places the buttons from width and height.
TDask_WugonPop::TDask_WugonPop(uint8_t aKind) : Kind(aKind) {
    SetBounds(90, 50, 184, Kind == SoundKind ? 180 : 120);
    background_ = Painter().FindPic(Kind == SoundKind ? "cwugon29" : "cwugon6");
    BuildScrollControls();
}

void TDask_WugonPop::BuildScrollControls() {
    // The base call comes first, so the positions and pictures set below are the ones that remain.
    TDask_PopForm::BuildScrollControls();
    UiPainter& paint = Painter();
    trackPicture = paint.FindPic("cwugon21");
    upButton->SetBounds(width - 16, 2, 15, 15);
    upButton->picture = paint.FindPic("cwugon22");
    downButton->SetBounds(width - 16, height - 17, 15, 15);
    downButton->picture = paint.FindPic("cwugon23");
    thumb->SetBounds(width - 15, 20, 13, 13);
    thumb->picture = paint.FindPic("cwugon24");
}

// Both edges count, so a row covers 17 of its 20 pixels and a point in the gap gives -1. With
// topIndex 3, a point at top + 50 falls in the second row and gives index 4, or -1 if Lines has no
// such entry.
int32_t TDask_WugonPop::RowAt(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t rowTop = top + 22 + 20 * i;
        if (x >= left + 5 && x <= left + 132 && y >= rowTop && y <= rowTop + 16) {
            const int32_t index = topIndex + i;
            return index >= 0 && index < static_cast<int32_t>(Lines.size()) ? index : -1;
        }
    }
    return -1;
}

void TDask_WugonPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    if (Kind == SoundKind) paint.DrawPicRect(background_, left, top, UiRect{0, 0, 184, 180}, true);
    else paint.DrawPic(background_, left, top, true);
    paint.DrawPicRect(trackPicture, left + width - 16, top + 20, UiRect{0, 0, 13, height - 49}, true);
    paint.DrawPicRect(trackPicture, left + width - 16, top + height - 29, UiRect{0, 190, 13, 200}, true);
    const std::vector<int32_t>* levels = Kind == CreationKind && Levels ? Levels() : nullptr;
    const int32_t hover = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t i = 0; i < rowsShown; ++i) {
        const int32_t index = topIndex + i;
        if (index < 0 || index >= static_cast<int32_t>(Lines.size())) break;
        const int32_t y = top + 22 + 20 * i;
        const bool under = index == hover;
        paint.DrawText(0, left + 5, y, 0, under ? 0x07E0 : 0x001F, under ? 0xF800 : 0, 128, 16,
                       Lines[static_cast<size_t>(index)], !under);
        // The levels may be fewer than the lines; rows beyond them show no number.
        if (levels && !levels->empty() && index < static_cast<int32_t>(levels->size())) {
            const int32_t level = (*levels)[static_cast<size_t>(index)];
            paint.DrawText(0, left + 141, y, 0, level < 60 ? 0xF800 : 0x001F, 0, 40, 16, std::to_string(level), true);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_WugonPop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    // Passes the index in Lines, not the row on screen. The base handler gets the press afterwards
    // in either case.
    if (row >= 0 && OnChoose) OnChoose(row);
    TDask_PopForm::MouseDown(shift, x, y);
}
