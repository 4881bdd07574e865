#pragma once
// The run form of a picture that never changes after loading: per row, the column ranges that hold no
// key pixel, left to right. A keyed draw then walks only these runs and never looks at a transparent
// pixel; the runs name columns, not addresses, so they stay true when the pixels move (a pool compacts)
// or are copied with another pitch (a surface made from the picture).
//
// Pictures written in place after loading (glyph cells, decoded JPEG, composed pictures) keep the plain
// span form instead: a run form no longer matching its pixels would draw the wrong pixels.
#include <cstdint>
#include <vector>

#include "platform/surface.h"

struct PixelRun {
    int32_t left = 0;  // first opaque column
    int32_t right = 0; // one past the last
};

class PixelRuns {
  public:
    PixelRuns() = default;
    // The runs of every row of the view: columns whose pixel is not key.
    PixelRuns(const platform::PixelView& picture, uint16_t key);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint16_t Key() const { return key_; }
    // Runs of row y (0 ≤ y < Height) as [RowBegin(y), RowEnd(y)).
    const PixelRun* RowBegin(int32_t y) const { return runs_.data() + rowStart_[size_t(y)]; }
    const PixelRun* RowEnd(int32_t y) const { return runs_.data() + rowStart_[size_t(y) + 1]; }
    size_t RunCount() const { return runs_.size(); }
    // Rows [FirstRow, EndRow) hold every run; rows outside are fully transparent and never walked.
    int32_t FirstRow() const { return firstRow_; }
    int32_t EndRow() const { return endRow_; }
    // Columns [FirstColumn, EndColumn) hold every run.
    int32_t FirstColumn() const { return firstColumn_; }
    int32_t EndColumn() const { return endColumn_; }
    // The heap memory the run form holds, for the budgets of the caches that keep it.
    size_t MemoryBytes() const {
        return sizeof(*this) + rowStart_.capacity() * sizeof(uint32_t) + runs_.capacity() * sizeof(PixelRun);
    }
    // The raw tables, so that a walk can hold them in registers: the runs of row y are
    // Runs()[RowStarts()[y]] up to Runs()[RowStarts()[y + 1]].
    const uint32_t* RowStarts() const { return rowStart_.data(); }
    const PixelRun* Runs() const { return runs_.data(); }
    // True when the runs describe a picture of that size and key.
    bool Fits(int32_t width, int32_t height, uint16_t key) const {
        return width == width_ && height == height_ && key == key_ && !rowStart_.empty();
    }

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint16_t key_ = 0;
    int32_t firstRow_ = 0;
    int32_t endRow_ = 0;
    int32_t firstColumn_ = 0;
    int32_t endColumn_ = 0;
    std::vector<uint32_t> rowStart_;
    std::vector<PixelRun> runs_;
};
