// Cells of a show picture in eight-pixel blocks.
#include "world/shows/show_cells.h"

#include <algorithm>

#include "media/zor_graph.h"
#include "platform/surface.h"
#include "platform/written_rows.h"

void ShowCellSheet::Reset() {
    ready_ = false;
    source_ = nullptr;
    pic_ = -1;
    blocks_.clear();
    cells_.clear();
}

// Resets first, so each early return leaves the sheet not ready: DrawCell then refuses every cell,
// and the next Prepare comes back here.
bool ShowCellSheet::Rebuild(Tzor_CachePicDB& pictures, int32_t pic, int32_t cellWidth, int32_t cellHeight,
                            int32_t columns, int32_t rows) {
    Reset();
    // A converting display keys before converting: a pixel may turn 0 after the key test and must still
    // be written, which a copy of the drawn pixels cannot tell from a transparent one.
    if (pic < 0 || Rgb555Display || cellWidth <= 0 || cellHeight <= 0 || columns <= 0 || rows <= 0 ||
        cellWidth > 256 || cellHeight > 256 || int64_t(cellWidth) * columns > 4096 || int64_t(cellHeight) * rows > 4096)
        return false;
    // The checks above hold both products to 4096, so they fit, as do the 16-bit fields of a cell.
    const int32_t width = cellWidth * columns, height = cellHeight * rows;
    platform::Surface capture(width, height);
    // The keyed draw leaves transparent pixels untouched, so after this fill a 0 in the capture
    // means transparent.
    capture.Fill(0);
    pictures.DrawPicRect(pic, capture, 0, 0, {0, 0, width, height}, true);
    // A picture that could not be loaded this time is tried again on the next frame.
    if (!pictures.IsLoaded(pic)) return false;
    const platform::PixelView view = capture.View();
    cells_.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            // Starts as an inside-out box that the first opaque pixel turns into a real one; end
            // and right are one past the last.
            int32_t top = cellHeight, end = 0, left = cellWidth, right = 0;
            for (int32_t dy = 0; dy < cellHeight; ++dy) {
                const uint16_t* row = view.Row(r * cellHeight + dy) + c * cellWidth;
                for (int32_t dx = 0; dx < cellWidth; ++dx)
                    if (row[dx] != 0) {
                        top = std::min(top, dy);
                        end = dy + 1;
                        left = std::min(left, dx);
                        right = std::max(right, dx + 1);
                    }
            }
            // A fully transparent cell gets 0 blocks and no rows but still an entry, as DrawCell
            // finds cells by row * columns + column.
            if (end == 0) top = left = right = 0;
            // Rounded up to whole blocks: opaque columns 3 to 11 give left 3, right 12 and (9 + 7)
            // / 8 = 2 blocks.
            const int32_t blocks = (right - left + 7) / 8;
            // Must come before the cell's rows are appended, while the size of blocks_ still marks
            // where they begin.
            cells_.push_back({static_cast<uint32_t>(blocks_.size() / 8), static_cast<uint16_t>(top),
                              static_cast<uint16_t>(end), static_cast<uint16_t>(left), static_cast<uint16_t>(blocks)});
            for (int32_t dy = top; dy < end; ++dy) {
                const uint16_t* row = view.Row(r * cellHeight + dy) + c * cellWidth;
                const size_t at = blocks_.size();
                // The zero fill pads the last block, so 9 copied pixels are followed by 7
                // transparent ones.
                blocks_.resize(at + static_cast<size_t>(blocks) * 8, 0);
                std::copy(row + left, row + right, blocks_.begin() + static_cast<ptrdiff_t>(at));
            }
        }
    source_ = &pictures;
    pic_ = pic;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    columns_ = columns;
    rows_ = rows;
    pictureCount_ = pictures.PictureCount();
    // Counts successful builds only; Reset leaves it alone.
    ++generation_;
    ready_ = true;
    return true;
}

bool ShowCellSheet::DrawCell(platform::Surface& target, int32_t x, int32_t y, int32_t column, int32_t row) {
    return DrawCell(target.View(), x, y, column, row);
}

// Takes the cells DrawCell does not draw itself: those over two blocks wide or crossing the
// target's edge.
void ShowCellSheet::DrawClipped(const platform::PixelView& dst, int32_t x, int32_t y, const CellRows& cell) {
    if (dst.Empty() || x >= dst.width || y >= dst.height || x + cellWidth_ <= 0 || y + cellHeight_ <= 0) return;
    const uint16_t* from = blocks_.data() + size_t(cell.first) * 8;
    const int32_t stride = cell.blocks * 8;
    const int32_t left = x + cell.left;
    platform::NoteWrite(dst.pixels, dst.pitch, left, y + cell.top, stride, cell.end - cell.top);
    // Blocks past the cell's last opaque column hold 0 and leave the destination as it was, but they must
    // lie inside the destination's row.
    if (left >= 0 && y >= 0 && left + stride <= dst.width && y + cell.end <= dst.height) {
        for (int32_t dy = cell.top; dy < cell.end; ++dy, from += stride) {
            uint16_t* to = dst.Row(y + dy) + left;
            for (int32_t b = 0; b < stride; b += 8) BlendShowBlock(to + b, from + b);
        }
        return;
    }
    // With left -3 and a stride of 8, columns 0 to 4 are written from source pixels 3 to 7. This
    // goes pixel by pixel because a whole block would write outside the row.
    const int32_t fromX = std::max(left, 0), toX = std::min(left + stride, dst.width);
    for (int32_t dy = cell.top; dy < cell.end; ++dy, from += stride) {
        const int32_t line = y + dy;
        // Skipping a line still moves from on in the loop header, which keeps source and target
        // rows in step.
        if (line < 0 || line >= dst.height) continue;
        uint16_t* to = dst.Row(line);
        for (int32_t px = fromX; px < toX; ++px)
            if (const uint16_t p = from[px - left]; p != 0) to[px] = p;
    }
}
