// Path search speed: the square-grid wave search on a 640 × 480 walk grid whose walls force the longest
// route across it (a serpentine of corridors), against a plain breadth-first search with a queue and a
// parent table. Both refill their grid or their distance table on every search, as a caller must.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "world/zor_findpath.h"

namespace {

constexpr int32_t Columns = 640, Rows = 480;
constexpr int32_t WallStep = 32;  // a wall every 32 columns, open at the top and the bottom in turn

const std::vector<int16_t>& Walls() {
    static const std::vector<int16_t> grid = [] {
        std::vector<int16_t> g(static_cast<size_t>(Columns * Rows), 0);
        for (int32_t c = WallStep, k = 0; c < Columns; c += WallStep, ++k)
            for (int32_t r = 0; r < Rows; ++r) {
                const bool gap = (k % 2 == 0) ? r >= Rows - 2 : r < 2;
                if (!gap) g[static_cast<size_t>(r * Columns + c)] = -1;
            }
        return g;
    }();
    return grid;
}

void Ours(benchmark::State& state) {
    Tzor_FindPath finder;
    finder.SetSize(Columns, Rows);
    finder.SetMaxPathLength(32767);
    const auto& walls = Walls();
    for (auto _ : state) {
        for (int32_t r = 0; r < Rows; ++r)
            for (int32_t c = 0; c < Columns; ++c) finder.SetCell(c, r, walls[static_cast<size_t>(r * Columns + c)]);
        bool ok = finder.Search(0, 0, Columns - 1, 0);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("no route");
    }
    state.counters["cells"] = finder.PathLength();
}

void Bfs(benchmark::State& state) {
    const auto& walls = Walls();
    std::vector<int32_t> parent(walls.size());
    std::vector<int32_t> queue(walls.size());
    std::vector<int32_t> path;
    path.reserve(walls.size());
    const int32_t from = 0, to = Columns - 1;
    for (auto _ : state) {
        std::fill(parent.begin(), parent.end(), -1);
        size_t head = 0, tail = 0;
        queue[tail++] = from;
        parent[from] = from;
        while (head < tail) {
            const int32_t at = queue[head++];
            if (at == to) break;
            const int32_t c = at % Columns, r = at / Columns;
            for (int32_t dr = -1; dr <= 1; ++dr)
                for (int32_t dc = -1; dc <= 1; ++dc) {
                    const int32_t nc = c + dc, nr = r + dr;
                    if (nc < 0 || nc >= Columns || nr < 0 || nr >= Rows) continue;
                    const int32_t n = nr * Columns + nc;
                    if (walls[static_cast<size_t>(n)] != 0 || parent[static_cast<size_t>(n)] >= 0) continue;
                    parent[static_cast<size_t>(n)] = at;
                    queue[tail++] = n;
                }
        }
        path.clear();
        for (int32_t at = to; parent[static_cast<size_t>(at)] >= 0 && at != from; at = parent[static_cast<size_t>(at)])
            path.push_back(at);
        path.push_back(from);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["cells"] = static_cast<double>(path.size());
}

BENCHMARK(Ours)->Name("path/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Bfs)->Name("path/bfs")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
