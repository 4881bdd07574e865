// The move range of one unit decision: the ring fill of range 13 on the largest battlefield (251 x 251
// cells) with 250 occupants of another camp around the mover, against a breadth-first search with a
// std::deque over the same cells that computes the same steps (each cell from its four neighbours once
// every nearer cell is final).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "battle/kesh_fight.h"
#include "battle/movement.h"

namespace {

// The square around the mover spans cells 112 to 138 both ways, well inside 0 to 250, so neither
// fill is clipped at the edge of the field.
constexpr int32_t Centre = 125, Range = 13, Occupants = 250;

TKesh_Fight& Field() {
    // The lambda runs on the first call only and its battle is never freed, so both cases time the
    // same ground and occupants.
    static TKesh_Fight& fight = []() -> TKesh_Fight& {
        // A battle state of its own, apart from the one the other cases of this program make.
        TKesh_Fight& f = *new TKesh_Fight();
        f.highestCell = 250;
        f.highestCamp = 2;
        for (auto& d : f.deployment)
            d = {1, 0, 0, 1};
        // The fixed seed gives the same sequence in every run. Results come from bits 16 and up,
        // because the low bits of a generator modulo 2^32 repeat after short periods.
        uint32_t seed = 12345;
        const auto next = [&seed](int32_t n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(n));
        };
        // Rough ground and the occupants scattered over the cells round the mover.
        for (int32_t k = 0; k < 120; ++k)
            f.Deploy(Centre - 20 + next(41), Centre - 20 + next(41))->moveCost = 2;
        // Rows and columns fall in 105 to 145, wider than the filled square, so some occupants
        // stand outside it; two may also draw the same cell.
        for (int32_t k = 0; k < Occupants; ++k)
            f.AddFootprint(Centre - 20 + next(41), Centre - 20 + next(41), 0, 2, 1);
        return f;
    }();
    return fight;
}

void BreadthFirst(TKesh_Fight& f, int32_t a, int32_t b, uint8_t camp, int32_t range) {
    const int32_t g = f.highestCell;
    const int32_t top = std::max(a - range, 0), bottom = std::min(a + range, g);
    const int32_t left = std::max(b - range, 0), right = std::min(b + range, g);
    const int32_t width = right - left + 1;
    std::vector<uint8_t> seen(static_cast<size_t>((bottom - top + 1) * width), 0);
    // Hands back a reference, so one helper both tests and sets the flag. It does no bounds check:
    // call inside() first.
    const auto mark = [&](int32_t i, int32_t j) -> uint8_t& {
        return seen[static_cast<size_t>((i - top) * width + (j - left))];
    };
    const auto inside = [&](int32_t i, int32_t j) {
        return i >= top && i <= bottom && j >= left && j <= right;
    };
    static constexpr int32_t Around[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    f.Cell(a, b).moveStep = 1;
    for (int32_t i = top; i <= bottom; ++i)
        for (int32_t j = left; j <= right; ++j)
            f.Cell(i, j).moveStep = 99;
    std::deque<std::pair<int32_t, int32_t>> queue;
    mark(a, b) = 1;
    // An unusable neighbour is still marked and queued, so the search goes on past it while its
    // own step stays 99.
    for (const auto& d : Around) {
        const int32_t i = a + d[0], j = b + d[1];
        if (!inside(i, j)) continue;
        mark(i, j) = 1;
        queue.emplace_back(i, j);
        if (!f.Deploy(i, j)->usable) continue;
        f.Cell(i, j).moveStep = f.Deploy(i, j)->moveCost;
        BattleAddCellOccupancy(f, i, j, camp);
    }
    while (!queue.empty()) {
        const auto [i, j] = queue.front();
        queue.pop_front();
        const int32_t k = BattleCellDistance(i, j, a, b);
        // The start's neighbours got step and occupancy above; doing them again here would add
        // their occupancy twice.
        if (k >= 2 && f.Deploy(i, j)->usable) {
            BattleCell& cell = f.Cell(i, j);
            // u holds the best neighbour's step, not this cell's. While it is 99, the next usable
            // neighbour is taken whatever its step. With cost 2 and neighbours 99, 3, 2, 99 the
            // cell gets 101, then 5, then 4, and the last one changes nothing.
            int32_t u = cell.moveStep;
            bool changed = false;
            for (const auto& d : Around) {
                const int32_t ni = i + d[0], nj = j + d[1];
                if (!inside(ni, nj) || !f.Deploy(ni, nj)->usable) continue;
                const int32_t s = f.Cell(ni, nj).moveStep;
                if (s < u || u == 99) {
                    cell.moveStep = static_cast<uint16_t>(std::min(s + f.Deploy(i, j)->moveCost, 65535));
                    changed = true;
                    u = s;
                }
            }
            // Waits until the four neighbours are compared, so a cell improved several times is
            // added once.
            if (changed) BattleAddCellOccupancy(f, i, j, camp);
        }
        if (k == range) continue;
        for (const auto& d : Around) {
            const int32_t ni = i + d[0], nj = j + d[1];
            // Only cells one further out are queued, which keeps the queue ordered by distance, so
            // nearer cells are final before this one is read.
            if (!inside(ni, nj) || mark(ni, nj) || BattleCellDistance(ni, nj, a, b) != k + 1) continue;
            // Marked on entry to the queue, since two nearer cells can share this neighbour.
            mark(ni, nj) = 1;
            queue.emplace_back(ni, nj);
        }
    }
}

// Copies the 27 x 27 steps row by row. There is no clipping, so Centre and Range must keep the
// square on the field.
std::vector<uint16_t> Square(TKesh_Fight& f) {
    std::vector<uint16_t> out;
    for (int32_t i = Centre - Range; i <= Centre + Range; ++i)
        for (int32_t j = Centre - Range; j <= Centre + Range; ++j)
            out.push_back(f.Cell(i, j).moveStep);
    return out;
}

bool SameAnswer(TKesh_Fight& f) {
    BattleMarkMoveRange(f, Centre, Centre, 1, 0, Range);
    // Copied before the second fill, which writes its steps into the same cells. Occupancy is not
    // compared.
    const std::vector<uint16_t> ours = Square(f);
    BreadthFirst(f, Centre, Centre, 1, Range);
    return ours == Square(f);
}

void Ours(benchmark::State& state) {
    TKesh_Fight& f = Field();
    // Checked outside the timed loop; after an error the loop runs no iterations, so a wrong fill
    // yields no timing.
    if (!SameAnswer(f)) state.SkipWithError("the two fills disagree");
    for (auto _ : state) {
        BattleMarkMoveRange(f, Centre, Centre, 1, 0, Range);
        benchmark::ClobberMemory();
    }
}

void Bfs(benchmark::State& state) {
    TKesh_Fight& f = Field();
    if (!SameAnswer(f)) state.SkipWithError("the two fills disagree");
    for (auto _ : state) {
        // The time includes allocating the seen flags and the queue on each pass.
        BreadthFirst(f, Centre, Centre, 1, Range);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Ours)->Name("movefill/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Bfs)->Name("movefill/bfs")->Unit(benchmark::kMicrosecond);

}  // namespace
