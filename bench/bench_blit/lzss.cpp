// LZSS unpacking speed: the client's decoder against the plain ring decoder, on data shaped like sprite
// frame packs (8-bit palette indices: transparent margins, runs and rows that repeat with small changes).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "media/lzss.h"
#include "support/lzss_writer.h"

namespace {

const std::string& FrameData() {
    static const std::string data = [] {
        std::mt19937 rng(3);
        std::string out;
        while (out.size() < (1u << 20)) {
            // One frame: 96 x 128 with a transparent margin around a figure.
            std::string row(96, '\0');
            for (int y = 0; y < 128; ++y) {
                int left = 20 + static_cast<int>(rng() % 8), right = 76 - static_cast<int>(rng() % 8);
                for (int x = 0; x < 96; ++x) {
                    if (x < left || x >= right)
                        row[static_cast<size_t>(x)] = 0;
                    else if (rng() % 6 == 0)
                        row[static_cast<size_t>(x)] = static_cast<char>(rng() % 200 + 1);
                }
                out += row;
            }
        }
        return out;
    }();
    return data;
}

const std::string& Packed() {
    static const std::string packed = fixtures::PackLzss(FrameData());
    return packed;
}

template <int32_t (*Decode)(int32_t, const uint8_t*, uint8_t*, int32_t)>
void Unpack(benchmark::State& state) {
    const std::string& packed = Packed();
    std::vector<uint8_t> out(FrameData().size());
    for (auto _ : state) {
        int32_t n = Decode(static_cast<int32_t>(packed.size()), reinterpret_cast<const uint8_t*>(packed.data()),
                           out.data(), static_cast<int32_t>(out.size()));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
    state.counters["ratio"] = static_cast<double>(packed.size()) / static_cast<double>(out.size());
}

BENCHMARK(Unpack<LzssDecode>)->Name("lzss/ours");
BENCHMARK(Unpack<fixtures::ReferenceLzssDecode>)->Name("lzss/reference");

}  // namespace
