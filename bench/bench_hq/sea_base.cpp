// The sea-base editor's placement test (the one the cursor figure runs every frame while an element waits
// for its place), here over the largest footprint, a water gate's 1,188 occupied cells of 33 x 36, and a
// layout of 990 placed mines.
//   canplace/ours   the editor's test: its grid keeps the taken cells and the terrain tests' answers 64 cells
//                   to a word (answers asked once per cell, on the first test that reaches it), and a
//                   footprint row is one two-word window against the kind's mask row.
//   canplace/index  a plain byte per cell of the sea, 1 where a sea element may not go (taken by a placed
//                   element or refused by the terrain tests, both filled once when the index is made), and
//                   the gate's footprint cells listed ahead: a direct index, what a competent editor would keep.
// Both keep the terrain answers: the terrain does not change while a layout is edited, and a reference that
// asked the two opaque tests for each of the 1,188 cells every time would measure those 2,376 calls, not the
// test. Measured on one core, interleaved, 20 repetitions, five runs (noisy machine): ours 74-126 ns min,
// 103-141 ns median; the index 723-929 ns min, 838-1,007 ns median (ratio 0.10-0.16). Before the editor kept
// answers both sides asked the tests per cell and sat at 1.9-3.7 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/global.h"
#include "sea/sea_base_edit.h"

namespace {

// Open sea everywhere: only the placed elements can refuse.
void SeaBenchOpenSea(TWemo_SeaZoneEdit& editor) {
    editor.shipBlockedAt = [](int32_t, int32_t) { return false; };
    editor.cellBlocked = [](int32_t, int32_t) { return true; };
}

// 990 big mines on a 45 x 22 lattice, 96 px apart, leaving the gate's test point free.
TWemo_SeaZoneEdit& SeaBenchLayout() {
    TWemo_SeaZoneEdit& editor = make<TWemo_SeaZoneEdit>();
    SeaBenchOpenSea(editor);
    for (int32_t row = 0; row < 22; ++row)
        for (int32_t column = 0; column < 45; ++column) {
            editor.PlaceKind = 2;
            if (editor.CanPlaceAtMap(800 + 96 * column, 300 + 96 * row)) editor.Place();
        }
    return editor;
}

// The point of the test: right of the lattice, so that every cell is looked at.
constexpr int32_t SeaBenchX = 6000, SeaBenchY = 3000;

// The cells a sea element may not take as one byte each, [row * GridColumns + column]: taken by a placed
// element, or refused by the terrain tests (asked once per cell when the index is made), and the gate's
// footprint as a list of (row, column) offsets.
struct SeaBenchIndex {
    std::vector<uint8_t> blocked = std::vector<uint8_t>(size_t{TWemo_SeaZoneEdit::GridColumns} * TWemo_SeaZoneEdit::GridRows);
    std::vector<std::pair<int32_t, int32_t>> gate;
    explicit SeaBenchIndex(const TWemo_SeaZoneEdit& editor) {
        constexpr int32_t Cell = TWemo_SeaZoneEdit::CellSize;
        for (int32_t row = 0; row < TWemo_SeaZoneEdit::GridRows; ++row)
            for (int32_t column = 0; column < TWemo_SeaZoneEdit::GridColumns; ++column)
                if (editor.shipBlockedAt(column * Cell, row * Cell) || !editor.cellBlocked(column, row))
                    blocked[static_cast<size_t>(row) * TWemo_SeaZoneEdit::GridColumns + static_cast<size_t>(column)] = 1;
        for (const TWemo_SZ_Element& e : editor.Elements) {
            const auto [rows, columns] = TWemo_SeaZoneEdit::FootprintSize(e.EditorKind);
            for (int32_t i = 0; i < rows; ++i)
                for (int32_t j = 0; j < columns; ++j) {
                    const int32_t column = e.FootLeft / Cell + j, row = e.FootTop / Cell + i;
                    if (TWemo_SeaZoneEdit::FootprintMask(e.EditorKind, i, j) && column >= 0 && row >= 0 &&
                        column < TWemo_SeaZoneEdit::GridColumns && row < TWemo_SeaZoneEdit::GridRows)
                        blocked[static_cast<size_t>(row) * TWemo_SeaZoneEdit::GridColumns + static_cast<size_t>(column)] = 1;
                }
        }
        const auto [rows, columns] = TWemo_SeaZoneEdit::FootprintSize(6);
        for (int32_t i = 0; i < rows; ++i)
            for (int32_t j = 0; j < columns; ++j)
                if (TWemo_SeaZoneEdit::FootprintMask(6, i, j)) gate.emplace_back(i, j);
    }
    bool CanPlace(int32_t x, int32_t y) const {
        const SeaEditRect spot = TWemo_SeaZoneEdit::FootprintRect(6, x, y);
        for (const auto& [i, j] : gate) {
            const int32_t column = spot.left / 16 + j, row = spot.top / 16 + i;
            if (column < 0 || row < 0 || column >= TWemo_SeaZoneEdit::GridColumns || row >= TWemo_SeaZoneEdit::GridRows) return false;
            if (blocked[static_cast<size_t>(row) * TWemo_SeaZoneEdit::GridColumns + static_cast<size_t>(column)]) return false;
        }
        return true;
    }
};

void CanPlaceOurs(benchmark::State& state) {
    TWemo_SeaZoneEdit& editor = SeaBenchLayout();
    if (editor.ElementCount() != 990) state.SkipWithError("the layout did not fill");
    editor.PlaceKind = 6;
    for (auto _ : state) benchmark::DoNotOptimize(editor.CanPlaceAtMap(SeaBenchX, SeaBenchY));
    destroy<TWemo_SeaZoneEdit>();
}
BENCHMARK(CanPlaceOurs)->Name("canplace/ours");

void CanPlaceIndex(benchmark::State& state) {
    TWemo_SeaZoneEdit& editor = SeaBenchLayout();
    if (editor.ElementCount() != 990) state.SkipWithError("the layout did not fill");
    const SeaBenchIndex index(editor);
    editor.PlaceKind = 6;
    if (!index.CanPlace(SeaBenchX, SeaBenchY) || !editor.CanPlaceAtMap(SeaBenchX, SeaBenchY) ||
        index.CanPlace(800, 300) != editor.CanPlaceAtMap(800, 300))
        state.SkipWithError("the two tests disagree");
    for (auto _ : state) benchmark::DoNotOptimize(index.CanPlace(SeaBenchX, SeaBenchY));
    destroy<TWemo_SeaZoneEdit>();
}
BENCHMARK(CanPlaceIndex)->Name("canplace/index");

}  // namespace
