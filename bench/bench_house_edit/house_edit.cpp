// A drag in the house layout editor placing 60 pieces along a row of free cells with the blocked-cell
// overlay on: the editor blocks each new piece's footprint on the working grid (drag/ours), against
// rebuilding the whole 11,438-byte working grid from every record after each placement (drag/full).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "housing/house_draw.h"
#include "housing/house_editor.h"
#include "housing/rald_house_interior.h"
#include "support/house_kind_files.h"

namespace {

constexpr int32_t DragPieces = 60;

struct DragHouse {
    TRALD_KDraw draw;
    KHouseEditor editor{draw};
    DragHouse() {
        std::vector<fixtures::KindRecipe> kinds(78);
        for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {0, 1, 1, {{static_cast<uint16_t>(500 + k), 0, 0}}};
        draw.engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({}), fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                           fixtures::TestInteriorKindKeys);
        draw.engine->Grid.SetSpans({1920, 960});
        draw.floorMap = 23005;
        draw.houseStyleClass = 1;
        draw.floor = {10, 10, 40, 40, "23001"};
        editor.Attach();
    }
    // A fresh editing run with stock for the whole drag, the small cabinet chosen.
    void Start(bool overlay) {
        std::array<int32_t, KHouseEditor::Categories> stock{};
        stock[1] = DragPieces;
        editor.Open(stock, {});
        if (overlay != draw.engine->OverlayOn) editor.ToggleOverlay();
        editor.ChooseHouseCategory(1);
    }
};

DragHouse& House() {
    static DragHouse house;
    return house;
}

void BM_DragOurs(benchmark::State& state) {
    DragHouse& h = House();
    for (auto _ : state) {
        state.PauseTiming();
        h.Start(true);
        state.ResumeTiming();
        for (int32_t i = 0; i < DragPieces; ++i) h.editor.PlaceAtCell(10 + i % 30, 10 + 2 * (i / 30));
        benchmark::DoNotOptimize(h.draw.engine->Grid.BlockBits.data());
    }
}
BENCHMARK(BM_DragOurs)->Name("drag/ours")->Unit(benchmark::kMicrosecond);

void BM_DragFull(benchmark::State& state) {
    DragHouse& h = House();
    for (auto _ : state) {
        state.PauseTiming();
        h.Start(false);
        state.ResumeTiming();
        for (int32_t i = 0; i < DragPieces; ++i) {
            h.editor.PlaceAtCell(10 + i % 30, 10 + 2 * (i / 30));
            h.editor.RebuildWorkingBlockingGrid();
        }
        benchmark::DoNotOptimize(h.draw.engine->Grid.BlockBits.data());
    }
}
BENCHMARK(BM_DragFull)->Name("drag/full")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
