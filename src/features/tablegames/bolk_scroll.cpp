/*
 * Keeps a list position and a thumb's pixel place in step, in both directions. Arrow steps and
 * drags both go through SetPosition, which rejects values out of range and derives the visible
 * index range. ThumbMoved turns pixels into a position and PlaceThumb turns a position into
 * pixels; both use the thumb's minPos and maxPos, which Layout sets. TBolk_Scroll2 reuses this
 * arithmetic and then overwrites the index range with one counted in rows.
 */
#include "features/tablegames/bolk_scroll.h"

#include <algorithm>
#include <limits>

#include "ui/uipaint.h"

namespace {
// Saturates at the int32 limits instead of wrapping, so callers can calculate in 64 bits and
// narrow at the end.
int32_t ToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
uint16_t ToU16(int64_t v) {
    return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, 0xFFFF));
}
} // namespace

TBolk_Scroll::TBolk_Scroll(Tzor_Form* owner, uint8_t axis) : Owner(owner) {
    UpButton = new Tzor_Button(owner);
    UpButton->visible = true;
    UpButton->OnClick = [this] { ScrollUp(); };
    DownButton = new Tzor_Button(owner);
    DownButton->visible = true;
    DownButton->OnClick = [this] { ScrollDown(); };
    Thumb = new Tzor_ScrollButton(owner);
    Thumb->visible = true;
    Thumb->orientation = axis == 0 ? Tzor_ScrollButton::Horizontal : Tzor_ScrollButton::Vertical;
    // Both handlers call virtual methods when the event fires, so the overrides of TBolk_Scroll2
    // take part in a drag. The release snaps the thumb to the exact place of its position.
    Thumb->OnMove = [this] { ThumbMoved(); };
    Thumb->OnRelease = [this] { PlaceThumb(); };
}

TBolk_Scroll::~TBolk_Scroll() {
    // The children outlive the controller when the owner keeps them; they must not call into it.
    UpButton->OnClick = nullptr;
    DownButton->OnClick = nullptr;
    Thumb->OnMove = nullptr;
    Thumb->OnRelease = nullptr;
    if (!Owner) {
        // Without an owner nobody else frees them.
        delete UpButton;
        delete DownButton;
        delete Thumb;
    }
}

void TBolk_Scroll::SetThumbPosition(int32_t v) {
    // The thumb never leaves its drag range, whatever the position says.
    v = std::clamp(v, Thumb->minPos, std::max(Thumb->minPos, Thumb->maxPos));
    (Thumb->orientation == Tzor_ScrollButton::Vertical ? Thumb->top : Thumb->left) = v;
}

void TBolk_Scroll::SetPosition(int32_t p) {
    if (p < 0 || p > MaxPosition || p == Position) return;
    // With a page size of 8, position 2 covers the indices 16..23.
    FirstIndex = ToInt32(int64_t{p} * PageSize);
    LastIndex = ToInt32(int64_t{FirstIndex} + PageSize - 1);
    Position = p;
}

void TBolk_Scroll::ScrollUp() {
    if (Position <= 0) return;
    SetPosition(Position - 1);
    PlaceThumb();
}

void TBolk_Scroll::ScrollDown() {
    if (Position >= MaxPosition) return;
    SetPosition(Position + 1);
    PlaceThumb();
}

void TBolk_Scroll::ThumbMoved() {
    const int32_t old = Position;
    const int64_t range = int64_t{Thumb->maxPos} - Thumb->minPos;
    // A thumb without a drag range stands for no position.
    if (range <= 0) return;
    // Splits the range into MaxPosition + 1 equal bands. With minPos 15, maxPos 115 and
    // MaxPosition 4, a thumb at 54 gives 39 * 5 / 100 = 1. At 115 the result is 5, one too many,
    // hence the limit on the next line.
    const int64_t p = (int64_t{Thumb->Position()} - Thumb->minPos) * (int64_t{MaxPosition} + 1) / range;
    SetPosition(ToInt32(std::min<int64_t>(p, MaxPosition)));
    if (Position != old && OnChange) OnChange();
}

void TBolk_Scroll::PlaceThumb() {
    // Also keeps the division below from dividing by zero.
    if (MaxPosition == 0) {
        SetThumbPosition(Thumb->minPos);
        return;
    }
    const int64_t range = int64_t{Thumb->maxPos} - Thumb->minPos;
    // Divides by MaxPosition, not by the number of positions, so the last position lands exactly
    // on maxPos.
    SetThumbPosition(ToInt32(Thumb->minPos + range * Position / MaxPosition));
    if (OnChange) OnChange();
}

void TBolk_Scroll::SetTrackArea(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!Owner) return;
    TrackX = ToU16(int64_t{Owner->left} + x);
    TrackY = ToU16(int64_t{Owner->top} + y);
    TrackWidth = ToU16(width);
    TrackHeight = ToU16(height);
}

void TBolk_Scroll::SetPageSize(int32_t n) {
    PageSize = n;
    FirstIndex = 0;
    LastIndex = ToInt32(int64_t{n} - 1);
}

void TBolk_Scroll::SetMaxPosition(int32_t n) {
    // A list shorter than a page has one position; a negative highest one would turn the thumb around.
    MaxPosition = std::max(n, 0);
    PlaceThumb();
}

void TBolk_Scroll::Layout(int32_t x, int32_t y, int32_t width, int32_t length) {
    UiPainter& paint = Painter();
    TrackPicture = paint.FindPic("scr004");
    SetTrackArea(x + 1, y + 16, width, length - 31);
    UpButton->SetBounds(x, y + 1, 12, 12);
    UpButton->picture = paint.FindPic("scr007");
    DownButton->SetBounds(x, y + length - 12, 12, 12);
    DownButton->picture = paint.FindPic("scr008");
    Thumb->SetBounds(x + 1, y + 15, 10, 10);
    Thumb->picture = paint.FindPic("scr005");
    Thumb->SetMinPos(y + 15);
    // With y 0 and length 200 the thumb's top runs from 15 to 178; being 10 high, it stops where
    // the down arrow begins, at 188.
    Thumb->SetMaxPos(y + length - 22);
    SetThumbPosition(Thumb->Position());
    LaidOut = true;
}

void TBolk_Scroll::DrawTrack() const {
    if (TrackPicture == -1) return;
    UiPainter& paint = Painter();
    paint.DrawPicRect(TrackPicture, TrackX, TrackY, {0, 0, TrackWidth, TrackHeight}, true);
    if (!LaidOut) return;
    constexpr int32_t cap = 10;
    constexpr int32_t body = TrackStripHeight - cap;
    // The lower part is aligned to the track's bottom edge. A track 400 high gets strip rows
    // 10..295 at offset 114; one 169 high gets just the cap, rows 286..295, at offset 159.
    if (TrackHeight >= body)
        paint.DrawPicRect(TrackPicture, TrackX, TrackY + TrackHeight - body,
                          {0, cap, TrackStripWidth, TrackStripHeight}, true);
    else
        paint.DrawPicRect(TrackPicture, TrackX, TrackY + TrackHeight - cap,
                          {0, body, TrackStripWidth, TrackStripHeight}, true);
}

// ---- by rows ---------------------------------------------------------------------------------------------

void TBolk_Scroll2::UpdateRowRange() {
    // With a page size of 8, position 3 covers rows 3..10, where the base class would give 24..31.
    FirstIndex = Position;
    LastIndex = ToInt32(std::min(int64_t{Position} + PageSize - 1, int64_t{MaxPosition} + PageSize - 1));
}

void TBolk_Scroll2::ThumbMoved() {
    TBolk_Scroll::ThumbMoved();
    UpdateRowRange();
}

void TBolk_Scroll2::PlaceThumb() {
    TBolk_Scroll::PlaceThumb();
    UpdateRowRange();
}
