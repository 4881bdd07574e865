#pragma once
// A picture of equal cells (spark strips, burst frames, text-firework dots) kept as its own copy, cut into
// rows of eight-pixel blocks per cell. The picture cache draws a part of a picture by walking the opaque
// runs of each whole picture row up to the part's right edge; a show draws thousands of small cells a
// frame, so it draws them from these blocks instead, each block one keyed blend without a branch per run.
// What lands on the screen is the same as a keyed DrawPicRect of that cell.
#include <cstdint>
#include <cstring>
#include <vector>

#include "media/mmxutil.h"
#include "media/zor_db_cachepic.h"
#include "platform/surface.h"
#include "platform/written_rows.h"

// Eight pixels: the source's non-zero pixels over the destination's (a keyed draw of eight pixels at once).
// Drawing the same eight again changes nothing, so blocks may overlap.
inline void BlendShowBlock(uint16_t* d, const uint16_t* s) {
    typedef uint16_t Lanes __attribute__((vector_size(16)));
    Lanes from, to;
    std::memcpy(&from, s, 16);
    std::memcpy(&to, d, 16);
    const auto keep = reinterpret_cast<Lanes>(from == 0);
    to = (to & keep) | from;
    std::memcpy(d, &to, 16);
}

class ShowCellSheet {
public:
    // Makes the sheet ready for that picture cut into columns × rows cells of cellWidth × cellHeight;
    // nothing is copied again while the cache, the picture and the grid stay the same. False when the
    // cells cannot be used (no picture, not loaded, a display that converts pixels): draw through the cache.
    bool Prepare(Tzor_CachePicDB& pictures, int32_t pic, int32_t cellWidth, int32_t cellHeight, int32_t columns,
                 int32_t rows) {
        if (ready_ && source_ == &pictures && pic_ == pic && cellWidth_ == cellWidth && cellHeight_ == cellHeight &&
            columns_ == columns && rows_ == rows && pictureCount_ == pictures.PictureCount())
            return true;
        return Rebuild(pictures, pic, cellWidth, cellHeight, columns, rows);
    }
    // Draws cell (column, row) of a prepared sheet with its top-left at (x, y), clipped to the target; false
    // (nothing drawn) for a cell outside the grid, which the caller draws through the cache.
    bool DrawCell(platform::Surface& target, int32_t x, int32_t y, int32_t column, int32_t row);
    bool DrawCell(const platform::PixelView& target, int32_t x, int32_t y, int32_t column, int32_t row) {
        if (!ready_ || static_cast<uint32_t>(column) >= static_cast<uint32_t>(columns_) ||
            static_cast<uint32_t>(row) >= static_cast<uint32_t>(rows_))
            return false;
        const CellRows& cell =
            cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
        const int32_t left = x + cell.left;
        // Most cells lie wholly on the target and take one block a row (a spark's dot, a small text dot) or
        // two (a large text dot).
        if (cell.blocks <= 2 && left >= 0 && y >= 0 && left + 8 * cell.blocks <= target.width &&
            y + cell.end <= target.height) {
            const uint16_t* from = blocks_.data() + size_t(cell.first) * 8;
            platform::NoteWrite(target.pixels, target.pitch, left, y + cell.top, 8 * cell.blocks, cell.end - cell.top);
            if (cell.blocks == 1) {
                for (int32_t dy = cell.top; dy < cell.end; ++dy, from += 8)
                    BlendShowBlock(target.Row(y + dy) + left, from);
                return true;
            }
            for (int32_t dy = cell.top; dy < cell.end; ++dy, from += 16) {
                uint16_t* to = target.Row(y + dy) + left;
                BlendShowBlock(to, from);
                BlendShowBlock(to + 8, from + 8);
            }
            return true;
        }
        DrawClipped(target, x, y, cell);
        return true;
    }
    void Reset();
    // Changes whenever the sheet is made again, so a picture composed from its cells can tell it is stale.
    uint32_t Generation() const { return generation_; }
    int32_t CellWidth() const { return cellWidth_; }
    int32_t CellHeight() const { return cellHeight_; }

private:
    struct CellRows;
    void DrawClipped(const platform::PixelView& target, int32_t x, int32_t y, const CellRows& cell);
    bool Rebuild(Tzor_CachePicDB& pictures, int32_t pic, int32_t cellWidth, int32_t cellHeight, int32_t columns,
                 int32_t rows);
    // Only the part of a cell that holds opaque pixels is kept: its rows [top, end) and, on each, the
    // blocks from the first opaque column on (a spark's dot fits one block where the whole cell takes two).
    struct CellRows {
        uint32_t first = 0;         // index of its first block in blocks_
        uint16_t top = 0, end = 0;  // the rows holding an opaque pixel: [top, end)
        uint16_t left = 0;          // the first column holding an opaque pixel
        uint16_t blocks = 0;        // blocks per kept row
    };
    const Tzor_CachePicDB* source_ = nullptr;
    int32_t pic_ = -1, cellWidth_ = 0, cellHeight_ = 0, columns_ = 0, rows_ = 0, pictureCount_ = 0;
    uint32_t generation_ = 0;
    bool ready_ = false;
    std::vector<uint16_t> blocks_;  // 8 pixels a block, 0 where transparent
    std::vector<CellRows> cells_;
};
