#pragma once
// What stays visible of a run of keyed blits drawn back to front, so that a pass can skip the pixels a
// later, opaque blit overwrites anyway. The blits are visited front to back: each first asks which parts
// of its box are not covered yet, then covers the parts it is sure to overwrite (a rectangle of opaque
// pixels). Coverage is kept per band of four rows as one bit per column; a band counts as covered at a
// column only when all of its rows are, so the answer is exact in columns and errs towards drawing in
// rows.
#include <cstdint>
#include <vector>

#include "media/mmxutil.h"

class KCoverMask {
public:
    static constexpr int32_t BandShift = 2;

    // A target of width x height pixels, nothing covered.
    void Reset(int32_t width, int32_t height);
    // Appends to out the parts of the box (target pixels, clipped here) not covered yet, as rectangles:
    // nothing when it is wholly covered, the clipped box itself when nothing covers it.
    void Visible(const PicRect& box, std::vector<PicRect>& out) const;
    // The rectangle (target pixels) is overwritten by opaque pixels.
    void Cover(const PicRect& rect);

private:
    PicRect Clip(const PicRect& r) const;
    // The bands of one word of columns lie next to each other: a box reads a few short runs.
    uint64_t* Column(size_t word) { return bits_.data() + word * static_cast<size_t>(bands_); }
    const uint64_t* Column(size_t word) const { return bits_.data() + word * static_cast<size_t>(bands_); }

    int32_t width_ = 0, height_ = 0, words_ = 0, bands_ = 0;
    std::vector<uint64_t> bits_;
    mutable std::vector<uint64_t> row_;          // scratch of Visible: one band's words
    mutable std::vector<PicRect> spans_, open_;  // scratch of Visible
};

// The largest rectangle of pixels other than key in the picture (empty when there is none).
PicRect LargestOpaqueRect(const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch, uint16_t key);
