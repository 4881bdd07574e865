// The board and table games: move generation, hand evaluation and a table frame, each beside its reference.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
