#pragma once
// The scrolling tile cache: a grid of cells, each holding an object (a tile picture, owned by the
// cache's user) and a loaded flag, whose origin moves over a larger tiled picture. When the view
// scrolls by a few tiles the cells are exchanged rather than reloaded: the tiles still in view keep
// their objects, and the objects of the tiles that left the view are reused for those that came in.
//
// The user fixes which tile a cell stands for relative to the origin (the scene background: cell (c, r)
// shows tile (origin column + c - 1, origin row + r - 1)); moving the origin moves every cell's tile.
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/errors.h"

// Base of the cell objects that the clearing variants reset; what the index and flags mean belongs to
// the derived class.
class Tzor_CahPic {
public:
    virtual ~Tzor_CahPic() = default;
    int32_t Index = 0;
    uint8_t States[3] = {0, 0, 0};

    void SetStates(uint8_t value) { States[0] = States[1] = States[2] = value; }
    void Clear() {
        Index = 0;
        SetStates(0);
    }
};

template <class T> struct CacheCell {
    uint8_t Loaded = 0;
    T* Object = nullptr;
};

template <class T> class Tzor_CacheArray {
public:
    using Cell = CacheCell<T>;

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t OriginColumn() const { return originColumn_; }
    int32_t OriginRow() const { return originRow_; }

    // A new grid of empty cells; at least 3 × 3, else GeneralError("invalid row, col") and the grid
    // stays as it was.
    void SetSize(int32_t columns, int32_t rows) {
        if (columns < 3 || rows < 3) throw GeneralError("invalid row, col");
        cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), Cell{});
        columns_ = columns;
        rows_ = rows;
    }

    // Cell access outside the grid raises GeneralError("invalid index") and changes nothing.
    void SetObject(int32_t column, int32_t row, T* object) { At(column, row).Object = object; }
    void SetLoaded(int32_t column, int32_t row, bool loaded) { At(column, row).Loaded = loaded ? 1 : 0; }
    const Cell& GetCell(int32_t column, int32_t row) const { return cells_[Offset(column, row)]; }

    // Moves the origin and marks every cell not loaded.
    void Reset(int32_t column, int32_t row) { ResetAll(column, row, false); }
    // As Reset, and clears every cell's object.
    void ResetClearing(int32_t column, int32_t row)
        requires std::derived_from<T, Tzor_CahPic>
    {
        ResetAll(column, row, true);
    }

    void SwapCells(int32_t column, int32_t row, int32_t column2, int32_t row2) {
        std::swap(At(column, row), At(column2, row2));
    }

    // Moves the origin to (column, row). Cells whose tile stays in view move with it; the cells that came
    // into view are marked not loaded (and cleared by ScrollClearing). A jump of a whole grid or more
    // in either direction is a Reset.
    void Scroll(int32_t column, int32_t row) { ScrollBy(column, row, false); }
    void ScrollClearing(int32_t column, int32_t row)
        requires std::derived_from<T, Tzor_CahPic>
    {
        ScrollBy(column, row, true);
    }

private:
    size_t Offset(int32_t column, int32_t row) const {
        if (column < 0 || column >= columns_ || row < 0 || row >= rows_) throw GeneralError("invalid index");
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }
    Cell& At(int32_t column, int32_t row) { return cells_[Offset(column, row)]; }

    void ResetAll(int32_t column, int32_t row, bool clearing) {
        originColumn_ = column;
        originRow_ = row;
        for (Cell& c : cells_) Vacate(c, clearing);
    }

    void Vacate(Cell& c, bool clearing) {
        c.Loaded = 0;
        if constexpr (std::derived_from<T, Tzor_CahPic>) {
            if (clearing && c.Object) c.Object->Clear();
        }
    }

    void ScrollBy(int32_t column, int32_t row, bool clearing) {
        const int64_t dx = int64_t(column) - originColumn_, dy = int64_t(row) - originRow_;
        if (dx == 0 && dy == 0) return;
        if (std::llabs(dx) >= columns_ || std::llabs(dy) >= rows_) {
            ResetAll(column, row, clearing);
            return;
        }
        const auto sx = static_cast<int32_t>(dx), sy = static_cast<int32_t>(dy);
        // Each cell takes the one dx, dy further on. Walking towards the shift means a cell is always
        // taken before its own place is written, so swaps alone do it and the cells that leave the view
        // land, with their objects, where the view grew.
        for (int32_t k = 0; k < rows_; ++k) {
            const int32_t r = sy >= 0 ? k : rows_ - 1 - k;
            const int32_t fromRow = r + sy;
            if (fromRow < 0 || fromRow >= rows_) continue;
            for (int32_t m = 0; m < columns_; ++m) {
                const int32_t c = sx >= 0 ? m : columns_ - 1 - m;
                const int32_t fromColumn = c + sx;
                if (fromColumn < 0 || fromColumn >= columns_) continue;
                SwapCells(c, r, fromColumn, fromRow);
            }
        }
        for (int32_t r = 0; r < rows_; ++r) {
            const bool newRow = (sy > 0 && r >= rows_ - sy) || (sy < 0 && r < -sy);
            for (int32_t c = 0; c < columns_; ++c) {
                const bool newColumn = (sx > 0 && c >= columns_ - sx) || (sx < 0 && c < -sx);
                if (newRow || newColumn) Vacate(At(c, r), clearing);
            }
        }
        originColumn_ = column;
        originRow_ = row;
    }

    std::vector<Cell> cells_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    int32_t originColumn_ = 0;
    int32_t originRow_ = 0;
};
