// The headquarters benchmarks: a siege frame (siege.cpp) and the sea base's placement test (sea_base.cpp).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
