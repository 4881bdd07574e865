// Scene text lookup: GetText over a 50,000-entry index whose texts were unscrambled in place when the
// block was read, the copy into the caller's text included (gettext/ours), beside a std::unordered_map
// from number to the already plain text (gettext/map). Ours reads one 6-byte entry of a direct table
// (300 KB less than 8-byte spans for these 150,001 numbers, and no node to follow) whose offset alone
// tells a plain text from an absent or stored one. Both copy into the caller's text, which holds the
// previous text: the map's string assignment calls the library copy, whose call and size dispatch were
// most of ours too (a profile gave the copy three quarters of ours); ours writes a short text over the
// caller's characters with two overlapping word moves (medians 0.57-0.58 of the map's, interleaved on
// one core of a loaded machine; 0.93-0.96 there with the library copy).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "support/event_writer.h"
#include "world/scene_events/vosk_event.h"

namespace {

constexpr uint32_t BenchTextCount = 50'000;

std::vector<std::pair<uint32_t, std::string>> BenchTexts() {
    std::vector<std::pair<uint32_t, std::string>> texts;
    texts.reserve(BenchTextCount);
    for (uint32_t i = 0; i < BenchTextCount; ++i) texts.emplace_back(i * 3 + 1, "text number " + std::to_string(i));
    return texts;
}

void GetTextOurs(benchmark::State& state) {
    static TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
    static const bool loaded = pack.TextBlock().Load(fixtures::TextBlockEntry(BenchTexts(), 0x5C, true));
    if (!loaded) state.SkipWithError("text block refused");
    uint32_t i = 0;
    std::string text;
    for (auto _ : state) {
        pack.GetText(int32_t((i++ % BenchTextCount) * 3 + 1), text);
        benchmark::DoNotOptimize(text.data());
    }
}

void GetTextMap(benchmark::State& state) {
    static const std::unordered_map<uint32_t, std::string> map = [] {
        std::unordered_map<uint32_t, std::string> m;
        for (auto& [n, t] : BenchTexts()) m.emplace(n, t);
        return m;
    }();
    uint32_t i = 0;
    std::string text;
    for (auto _ : state) {
        auto it = map.find((i++ % BenchTextCount) * 3 + 1);
        if (it != map.end()) text = it->second;
        benchmark::DoNotOptimize(text.data());
    }
}

}  // namespace

BENCHMARK(GetTextOurs)->Name("gettext/ours");
BENCHMARK(GetTextMap)->Name("gettext/map");
BENCHMARK_MAIN();
