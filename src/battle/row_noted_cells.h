#pragma once
// A square table of per-cell records (row-major) that keeps a note of the rows that may hold something,
// so that the walks of every frame pass over the other rows without reading them. Every way to reach the
// records for writing (element access, data(), begin() and end(), assign()) notes the rows it reaches,
// so no writer can leave its row out; only a walk that reads a noted row whole and finds nothing in it
// clears the row's note. Reading through a const table notes nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Cell, int32_t Side> class RowNotedCells {
public:
    using value_type = Cell;
    // Every row starts noted: nothing has looked at it yet.
    RowNotedCells() : cells_(static_cast<size_t>(Side) * Side) { NoteAll(); }

    size_t size() const { return cells_.size(); }
    Cell& operator[](size_t i) {
        NoteRow(i / Side);
        return cells_[i];
    }
    const Cell& operator[](size_t i) const { return cells_[i]; }
    Cell* data() {
        NoteAll();
        return cells_.data();
    }
    const Cell* data() const { return cells_.data(); }
    Cell* begin() { return data(); }
    Cell* end() { return data() + cells_.size(); }
    const Cell* begin() const { return cells_.data(); }
    const Cell* end() const { return cells_.data() + cells_.size(); }
    void assign(size_t n, const Cell& value) {
        cells_.assign(n, value);
        NoteAll();
    }

    // Row r (0..Side-1) of a table of Side x Side records, for reading.
    const Cell* Row(int32_t r) const { return cells_.data() + static_cast<size_t>(r) * Side; }
    // The first noted row at or after `from`, or `end` when none is before it; `end` when the table is
    // smaller than Side x Side. The walks step through the noted rows with it, a word of notes at a time.
    int32_t NextNotedRow(int32_t from, int32_t end) const {
        end = std::min(end, Side);
        if (from < 0) from = 0;
        if (from >= end || cells_.size() < static_cast<size_t>(Side) * Side) return end;
        for (auto w = static_cast<size_t>(from) >> 6; w < noted_.size(); ++w) {
            uint64_t bits = noted_[w];
            if (w == static_cast<size_t>(from) >> 6) bits &= ~uint64_t{0} << (from & 63);
            if (bits != 0) return std::min(static_cast<int32_t>(w * 64) + __builtin_ctzll(bits), end);
        }
        return end;
    }
    // For the walk that has just read row r whole and found nothing in it.
    void ClearNote(int32_t r) {
        if (r >= 0 && r < Side) noted_[static_cast<size_t>(r) >> 6] &= ~(uint64_t{1} << (r & 63));
    }

private:
    void NoteRow(size_t r) {
        if (r < static_cast<size_t>(Side)) noted_[r >> 6] |= uint64_t{1} << (r & 63);
    }
    void NoteAll() { noted_.fill(~uint64_t{0}); }

    std::vector<Cell> cells_;
    std::array<uint64_t, (static_cast<size_t>(Side) + 63) / 64> noted_{};
};
