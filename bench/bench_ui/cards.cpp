// The card collection window's per-frame list work at 400 sets of 14 cards: every set line rebuilt from
// the collected flags, the completed sets counted and the ten shown lines tested for their tick
// (cards/ours: the window's own line builder over the stage's flag bytes), against the same work done
// with snprintf's "%-24s%d/%d" over a std::vector<bool> of the flags (cards/snprintf).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "features/events/stage_events.h"
#include "events/card_files.h"

namespace {

constexpr int CbSets = 400;

std::vector<CardSetRecord> CbMakeSets() {
    std::vector<CardSetRecord> sets(CbSets);
    for (int s = 0; s < CbSets; ++s) {
        sets[s].number = static_cast<uint16_t>(s + 1);
        sets[s].name = "set" + std::to_string(s + 1);
        for (int j = 0; j < CardSlots; ++j) sets[s].cards[j] = static_cast<uint16_t>(FirstCardItem + (s + j) % 400);
    }
    return sets;
}

// About two thirds of the cards handed in, every tenth set complete.
bool CbCollected(int s, int j) { return s % 10 == 0 || (s + j) % 3 != 0; }

void CardsOurs(benchmark::State& state) {
    const std::vector<CardSetRecord> sets = CbMakeSets();
    StageEvents events;
    for (int s = 0; s < CbSets; ++s)
        for (int j = 1; j <= CardSlots; ++j)
            if (CbCollected(s, j)) events.SetCardFlag(static_cast<uint16_t>(s * 16 + j), true);
    std::vector<std::string> lines(CbSets);
    for (auto _ : state) {
        for (int s = 0; s < CbSets; ++s) lines[s] = CardSetLine(sets[s], &events);
        int ticks = 0;
        for (int k = 0; k < 10; ++k) {
            const int got = CountCollected(sets[k], &events);
            ticks += got != 0 && got == CountCards(sets[k]);
        }
        benchmark::DoNotOptimize(CountCompletedSets(sets, &events) + ticks);
        benchmark::DoNotOptimize(lines.data());
    }
}

void CardsSnprintf(benchmark::State& state) {
    const std::vector<CardSetRecord> sets = CbMakeSets();
    std::vector<bool> flags(6401);
    for (int s = 0; s < CbSets; ++s)
        for (int j = 1; j <= CardSlots; ++j) flags[static_cast<size_t>(s * 16 + j)] = CbCollected(s, j);
    const auto collected = [&](const CardSetRecord& set) {
        int n = 0;
        for (int j = 1; j <= CardSlots; ++j)
            if (set.cards[j - 1] != 0 && flags[static_cast<size_t>((set.number - 1) * 16 + j)]) ++n;
        return n;
    };
    std::vector<std::string> lines(CbSets);
    for (auto _ : state) {
        int done = 0;
        for (int s = 0; s < CbSets; ++s) {
            const int got = collected(sets[s]), total = CountCards(sets[s]);
            done += got == total;
            if (got == total) {
                lines[s] = sets[s].name;
            } else {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%-24s%d/%d", sets[s].name.c_str(), got, total);
                lines[s] = buf;
            }
        }
        int ticks = 0;
        for (int k = 0; k < 10; ++k) {
            const int got = collected(sets[k]);
            ticks += got != 0 && got == CountCards(sets[k]);
        }
        for (int s = 0; s < CbSets; ++s) done += collected(sets[s]) == CountCards(sets[s]);
        benchmark::DoNotOptimize(done + ticks);
        benchmark::DoNotOptimize(lines.data());
    }
}

}  // namespace

BENCHMARK(CardsOurs)->Name("cards/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(CardsSnprintf)->Name("cards/snprintf")->Unit(benchmark::kMicrosecond);
