/*
 * Tracks which parts of a target later opaque blits will overwrite, and finds the opaque core of a
 * picture. After Reset, a caller working front to back asks Visible for a box and then reports its
 * opaque rectangle through Cover, which sets bits that later questions see. The bits are stored
 * word column by word column, so both walk the bands of one word in a row. Visible uses mutable
 * scratch vectors, so two calls on the same mask must not overlap.
 */
#include "housing/house_cover.h"

#include <algorithm>
#include <bit>

namespace {

// The first column in [from, limit) whose bit is `set`, else limit.
[[gnu::always_inline]] inline int32_t NextColumn(const uint64_t* words, int32_t from, int32_t limit, bool set) {
    size_t i = static_cast<size_t>(from) >> 6;
    // Inverting the word turns the search for a clear bit into one for a set bit. Bits below the
    // start are masked off: from 70 reads word 1 without its lowest 6 bits.
    uint64_t word = (set ? words[i] : ~words[i]) & (~uint64_t{0} << (from & 63));
    for (;;) {
        // The found bit may lie past the limit inside the same word, hence the minimum.
        if (word) return std::min(limit, static_cast<int32_t>((i << 6) + static_cast<size_t>(std::countr_zero(word))));
        if (static_cast<int32_t>(++i << 6) >= limit) return limit;
        word = set ? words[i] : ~words[i];
    }
}

bool SameColumns(const std::vector<PicRect>& a, const std::vector<PicRect>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const PicRect& p, const PicRect& q) { return p.Left == q.Left && p.Right == q.Right; });
}

}  // namespace

void KCoverMask::Reset(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Both sizes round up: 100 x 10 pixels need 2 words and 3 bands, the last band with 2 rows.
    words_ = (width_ + 63) >> 6;
    bands_ = (height_ + (1 << BandShift) - 1) >> BandShift;
    bits_.assign(static_cast<size_t>(bands_) * static_cast<size_t>(words_), 0);
    row_.assign(static_cast<size_t>(words_), 0);
}

PicRect KCoverMask::Clip(const PicRect& r) const {
    return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width_), std::min(r.Bottom, height_)};
}

void KCoverMask::Visible(const PicRect& box, std::vector<PicRect>& out) const {
    const PicRect b = Clip(box);
    if (b.Empty()) return;
    const size_t w0 = static_cast<size_t>(b.Left) >> 6, w1 = static_cast<size_t>(b.Right - 1) >> 6;
    // The masks cut the first and last word to the box. For Left 70 and Right 100 both ends fall
    // in word 1, and the two masks together keep its bits 6 to 35.
    const uint64_t headMask = ~uint64_t{0} << (b.Left & 63), tailMask = ~uint64_t{0} >> (63 - ((b.Right - 1) & 63));
    const auto maskOf = [&](size_t w) { return (w == w0 ? headMask : ~uint64_t{0}) & (w == w1 ? tailMask : ~uint64_t{0}); };
    const int32_t firstBand = b.Top >> BandShift, endBand = ((b.Bottom - 1) >> BandShift) + 1;
    // Most boxes are covered all over: the columns' bands, read in a row, answer them at once.
    uint64_t gaps = 0;
    for (size_t w = w0; w <= w1; ++w) {
        const uint64_t* column = Column(w);
        uint64_t all = ~uint64_t{0};
        for (int32_t band = firstBand; band < endBand; ++band) all &= column[band];
        gaps |= ~all & maskOf(w);
    }
    if (!gaps) return;
    // Holds the rectangles of the band above that may still grow. They move to out when a band
    // shows other columns, when a band is fully covered, or at the end.
    open_.clear();
    for (int32_t band = firstBand; band < endBand; ++band) {
        // Clipped to the box, so a box starting at row 5 yields rectangles from row 5 and not from
        // row 4, where its band begins.
        const int32_t top = std::max(b.Top, band << BandShift), bottom = std::min(b.Bottom, (band + 1) << BandShift);
        uint64_t bandGaps = 0;
        for (size_t w = w0; w <= w1; ++w) {
            row_[w] = Column(w)[band];
            bandGaps |= ~row_[w] & maskOf(w);
        }
        if (!bandGaps) {
            if (!open_.empty()) {
                out.insert(out.end(), open_.begin(), open_.end());
                open_.clear();
            }
            continue;
        }
        spans_.clear();
        for (int32_t x = b.Left; (x = NextColumn(row_.data(), x, b.Right, false)) < b.Right;) {
            const int32_t end = NextColumn(row_.data(), x, b.Right, true);
            spans_.push_back({x, top, end, bottom});
            x = end;
        }
        // Bands with the same visible columns make one rectangle: fewer, taller blits.
        if (SameColumns(spans_, open_)) {
            for (PicRect& r : open_) r.Bottom = bottom;
        } else {
            out.insert(out.end(), open_.begin(), open_.end());
            // The old rectangles end up in spans_, which the next band with gaps clears before
            // use.
            open_.swap(spans_);
        }
    }
    if (!open_.empty()) out.insert(out.end(), open_.begin(), open_.end());
}

void KCoverMask::Cover(const PicRect& rect) {
    const PicRect r = Clip(rect);
    if (r.Empty()) return;
    constexpr int32_t rows = 1 << BandShift;
    // Only the bands all of whose rows lie inside (the last band of the target may be shorter).
    const int32_t first = (r.Top + rows - 1) >> BandShift, end = r.Bottom == height_ ? bands_ : r.Bottom >> BandShift;
    const size_t w0 = static_cast<size_t>(r.Left) >> 6, w1 = static_cast<size_t>(r.Right - 1) >> 6;
    const uint64_t headMask = ~uint64_t{0} << (r.Left & 63), tailMask = ~uint64_t{0} >> (63 - ((r.Right - 1) & 63));
    for (size_t w = w0; w <= w1; ++w) {
        const uint64_t mask = (w == w0 ? headMask : ~uint64_t{0}) & (w == w1 ? tailMask : ~uint64_t{0});
        uint64_t* column = Column(w);
        for (int32_t band = first; band < end; ++band) column[band] |= mask;
    }
}

PicRect LargestOpaqueRect(const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch, uint16_t key) {
    PicRect best{};
    if (!pixels || width <= 0 || height <= 0) return best;
    int64_t bestArea = 0;
    // Per row, the run of opaque pixels up each column; the largest rectangle standing on the row is
    // found with a stack of rising columns.
    std::vector<int32_t> up(static_cast<size_t>(width) + 1, 0), stack;
    stack.reserve(static_cast<size_t>(width) + 1);
    for (int32_t y = 0; y < height; ++y) {
        // The pitch is in bytes, so the row address is worked out on a byte pointer.
        const uint16_t* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        for (int32_t x = 0; x < width; ++x) up[static_cast<size_t>(x)] = row[x] != key ? up[static_cast<size_t>(x)] + 1 : 0;
        stack.clear();
        // Runs one past the width: the extra column keeps height 0 and so empties the stack at the
        // end of the row.
        for (int32_t x = 0; x <= width; ++x) {
            // With heights 2, 3, 1 in row 5, column 2 pops height 3 (area 3) and then height 2,
            // which reaches back to column 0 (area 4) and gives {0, 4, 2, 6}.
            while (!stack.empty() && up[static_cast<size_t>(stack.back())] >= up[static_cast<size_t>(x)]) {
                const int32_t h = up[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int32_t left = stack.empty() ? 0 : stack.back() + 1;
                if (int64_t{h} * (x - left) > bestArea) {
                    bestArea = int64_t{h} * (x - left);
                    best = {left, y + 1 - h, x, y + 1};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}
