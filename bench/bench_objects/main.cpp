// The world-object and world-map frames share one benchmark program.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
