// Chinese chess move trees to depth 3 from the start: over the client's move rules (perft/ours) and over
// the practice server's plain generator (perft/reference), both counting 79,666 positions.
#include <benchmark/benchmark.h>

#include "chess_perft.h"

namespace {

void PerftOurs(benchmark::State& state) {
    const chessperft::OursPosition start = chessperft::OursFrom(chessperft::RefStart());
    uint64_t n = 0;
    for (auto _ : state) {
        n = chessperft::OursPerft(start, 3);
        benchmark::DoNotOptimize(n);
    }
    if (n != 79'666) state.SkipWithError("the client's rules miscount the tree");
    state.counters["leaves"] = static_cast<double>(n);
}
BENCHMARK(PerftOurs)->Name("perft/ours")->Unit(benchmark::kMillisecond);

void PerftReference(benchmark::State& state) {
    const chessperft::RefPosition start = chessperft::RefStart();
    uint64_t n = 0;
    for (auto _ : state) {
        n = chessperft::RefPerft(start, 3);
        benchmark::DoNotOptimize(n);
    }
    if (n != 79'666) state.SkipWithError("the plain generator miscounts the tree");
    state.counters["leaves"] = static_cast<double>(n);
}
BENCHMARK(PerftReference)->Name("perft/reference")->Unit(benchmark::kMillisecond);

}  // namespace
