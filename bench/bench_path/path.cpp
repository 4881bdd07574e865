// Path search speed: the square-grid wave search on a W × 3W/4 walk grid (W = the case's argument: 64,
// 202 and 640 columns, about 3,000, 30,000 and 300,000 cells) whose walls force the longest route across
// it (a serpentine of corridors, a wall every W/20 columns), against a plain breadth-first search with a
// queue and a parent table. Both refill their grid or their distance table on every search, as a caller
// must; both visit every open cell, so both grow in step with the cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "world/zor_findpath.h"

namespace {

// A wall every W/20 columns, open at the bottom and the top in turn.
struct Maze {
    int32_t columns, rows;
    std::vector<int16_t> walls;
    explicit Maze(int32_t width) : columns(width), rows(width * 3 / 4), walls(static_cast<size_t>(columns * rows), 0) {
        const int32_t step = std::max(width / 20, 2);
        for (int32_t c = step, k = 0; c < columns - 1; c += step, ++k)
            for (int32_t r = 0; r < rows; ++r) {
                const bool gap = (k % 2 == 0) ? r >= rows - 2 : r < 2;
                if (!gap) walls[static_cast<size_t>(r * columns + c)] = -1;
            }
    }
};

void Ours(benchmark::State& state) {
    const Maze maze(static_cast<int32_t>(state.range(0)));
    const int32_t Columns = maze.columns, Rows = maze.rows;
    const std::vector<int16_t>& walls = maze.walls;
    Tzor_FindPath finder;
    finder.SetSize(Columns, Rows);
    finder.SetMaxPathLength(32767);
    for (auto _ : state) {
        for (int32_t r = 0; r < Rows; ++r)
            for (int32_t c = 0; c < Columns; ++c) finder.SetCell(c, r, walls[static_cast<size_t>(r * Columns + c)]);
        bool ok = finder.Search(0, 0, Columns - 1, 0);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("no route");
    }
    state.counters["cells"] = finder.PathLength();
    state.SetComplexityN(int64_t{Columns} * Rows);
}

void Bfs(benchmark::State& state) {
    const Maze maze(static_cast<int32_t>(state.range(0)));
    const int32_t Columns = maze.columns, Rows = maze.rows;
    const std::vector<int16_t>& walls = maze.walls;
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
    state.SetComplexityN(int64_t{Columns} * Rows);
}

BENCHMARK(Ours)->Name("path/ours")->Arg(64)->Arg(202)->Arg(640)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(Bfs)->Name("path/bfs")->Arg(64)->Arg(202)->Arg(640)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
