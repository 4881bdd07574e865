#include "hud/log_scroll.h"

#include <algorithm>

void LogScroll::ToEnd() {
    first = count > rows ? count - rows : 0;
    PlaceThumb();
}

void LogScroll::PlaceThumb() {
    if (rows < count) {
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
