// The sea-base editor's placement test for a water gate (1,188 occupied cells of 33 x 36), which runs
// every frame while a gate waits for its place, over a layout of 990 placed mines: the editor's test
// through its occupancy grid, against the same test over a plain byte per cell of the sea (taken or free,
// filled once from the placed elements' footprints) and the gate's footprint cells listed ahead: a direct
// index, what a competent editor would keep.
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

// The taken cells as one byte each, [row * GridColumns + column], and the gate's footprint as a list of
// (row, column) offsets.
struct SeaBenchIndex {
    std::vector<uint8_t> taken = std::vector<uint8_t>(size_t{TWemo_SeaZoneEdit::GridColumns} * TWemo_SeaZoneEdit::GridRows);
    std::vector<std::pair<int32_t, int32_t>> gate;
    explicit SeaBenchIndex(const TWemo_SeaZoneEdit& editor) {
        for (const TWemo_SZ_Element& e : editor.Elements) {
            const auto [rows, columns] = TWemo_SeaZoneEdit::FootprintSize(e.EditorKind);
            for (int32_t i = 0; i < rows; ++i)
                for (int32_t j = 0; j < columns; ++j) {
                    const int32_t column = e.FootLeft / 16 + j, row = e.FootTop / 16 + i;
                    if (TWemo_SeaZoneEdit::FootprintMask(e.EditorKind, i, j) && column >= 0 && row >= 0 &&
                        column < TWemo_SeaZoneEdit::GridColumns && row < TWemo_SeaZoneEdit::GridRows)
                        taken[static_cast<size_t>(row) * TWemo_SeaZoneEdit::GridColumns + static_cast<size_t>(column)] = 1;
                }
        }
        const auto [rows, columns] = TWemo_SeaZoneEdit::FootprintSize(6);
        for (int32_t i = 0; i < rows; ++i)
            for (int32_t j = 0; j < columns; ++j)
                if (TWemo_SeaZoneEdit::FootprintMask(6, i, j)) gate.emplace_back(i, j);
    }
    bool CanPlace(const TWemo_SeaZoneEdit& editor, int32_t x, int32_t y) const {
        const SeaEditRect spot = TWemo_SeaZoneEdit::FootprintRect(6, x, y);
        for (const auto& [i, j] : gate) {
            const int32_t column = spot.left / 16 + j, row = spot.top / 16 + i;
            const int32_t px = spot.left + 16 * j, py = spot.top + 16 * i;
            if (editor.shipBlockedAt(px, py) || !editor.cellBlocked(column, row)) return false;
            if (column < 0 || row < 0 || column >= TWemo_SeaZoneEdit::GridColumns || row >= TWemo_SeaZoneEdit::GridRows) return false;
            if (taken[static_cast<size_t>(row) * TWemo_SeaZoneEdit::GridColumns + static_cast<size_t>(column)]) return false;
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
    if (!index.CanPlace(editor, SeaBenchX, SeaBenchY) || !editor.CanPlaceAtMap(SeaBenchX, SeaBenchY) ||
        index.CanPlace(editor, 800, 300) != editor.CanPlaceAtMap(800, 300))
        state.SkipWithError("the two tests disagree");
    for (auto _ : state) benchmark::DoNotOptimize(index.CanPlace(editor, SeaBenchX, SeaBenchY));
    destroy<TWemo_SeaZoneEdit>();
}
BENCHMARK(CanPlaceIndex)->Name("canplace/index");

}  // namespace
