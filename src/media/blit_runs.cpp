/*
 * Scans a picture once into a flat run list with per-row start offsets, gathering the bounds of
 * the opaque area.
 */
#include "media/blit_runs.h"

#include <algorithm>

PixelRuns::PixelRuns(const platform::PixelView& picture, uint16_t key)
    : width_(picture.Empty() ? 0 : picture.width), height_(picture.Empty() ? 0 : picture.height), key_(key) {
    rowStart_.reserve(size_t(height_) + 1);
    rowStart_.push_back(0);
    for (int32_t y = 0; y < height_; ++y) {
        const uint16_t* row = picture.Row(y);
        int32_t x = 0;
        while (x < width_) {
            while (x < width_ && row[x] == key) ++x;
            const int32_t left = x;
            while (x < width_ && row[x] != key) ++x;
            // A row K K A B K, with K the key, yields the single run {2, 4}; trailing key pixels
            // yield none.
            if (x > left) {
                if (runs_.empty() || left < firstColumn_) firstColumn_ = left;
                endColumn_ = std::max(endColumn_, x);
                runs_.push_back({left, x});
            }
        }
        // rowStart_.back() is still the count before this row, so this must precede the push
        // below.
        if (runs_.size() > rowStart_.back()) {
            if (endRow_ == 0) firstRow_ = y;
            endRow_ = y + 1;
        }
        rowStart_.push_back(uint32_t(runs_.size()));
    }
    runs_.shrink_to_fit();
}
