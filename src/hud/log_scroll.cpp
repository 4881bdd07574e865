/*
 * Converts between a log's first visible row and the height of its thumb, both of which belong to
 * the window and are changed through references. The arrows and ToEnd move the row and let
 * PlaceThumb follow; a drag goes the other way, through FromThumb.
 */
#include "hud/log_scroll.h"

#include <algorithm>
#include <utility>

#include "ui/uipaint.h"

void LogScroll::ToEnd() {
    first = count > rows ? count - rows : 0;
    PlaceThumb();
}

void LogScroll::PlaceThumb() {
    if (rows < count) {
        // With 30 rows held, 10 shown and a range of 100 to 200, first row 5 gives 100 + 100 * 5 /
        // 20 = 125. The test above keeps the divisor over zero.
        thumb = thumbMin + (thumbMax - thumbMin) * first / (count - rows);
    } else {
        thumb = thumbMin;
        first = 0;
    }
    thumb = std::min(thumb, thumbMax);
}

void LogScroll::Up() {
    if (first < 1) return;
    --first;
    PlaceThumb();
}

void LogScroll::Down() {
    if (first >= count - rows) return;
    ++first;
    PlaceThumb();
}

void LogScroll::FromThumb(int32_t top) {
    thumb = std::clamp(top, thumbMin, std::max(thumbMin, thumbMax));
    const int32_t range = thumbMax - thumbMin;
    first = rows < count && range > 0 ? (count - rows) * (thumb - thumbMin) / range : 0;
}

// thumbTop is kept as a reference, so the window's variable must outlive the thumb.
LogThumb::LogThumb(Tzor_GrBasic* parent, int32_t x, const int32_t& thumbTop, std::function<int32_t()> lowest,
                   std::function<void(int32_t top)> moved, Event released)
    : Tzor_ScrollButton(parent), thumbTop_(thumbTop), lowest_(std::move(lowest)) {
    orientation = Vertical;
    SetBounds(x, thumbTop, 10, 10);
    picture = Painter().FindPic("scr005");
    minPos = thumbTop;
    maxPos = lowest_();
    OnMove = [this, moved = std::move(moved)] { moved(top); };
    OnRelease = std::move(released);
    visible = true;
}

void LogThumb::Update(Tzor_MenuHandler& manager) {
    // The window keeps the thumb's place; a resize moves the range's end.
    maxPos = lowest_();
    // During a drag the thumb's own top leads and OnMove reports it; copying the window's value
    // then would work against the pointer.
    if (!dragging) top = thumbTop_;
    Tzor_ScrollButton::Update(manager);
}
