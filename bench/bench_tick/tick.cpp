// One battle frame of the engine's tick at the tables' full size, 250 fighters and 250 units, every
// animation counter running, against the floor of what a tick must touch: the merged table built once
// (twice only after the tables changed) and each record's counters read and written once. The steps owned elsewhere are left empty.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"

namespace {

TKesh_Fight& Battle() {
    static TKesh_Fight& fight = []() -> TKesh_Fight& {
        make<TKesh>();
        TKesh_Fight& f = make<TKesh_Fight>();
        f.fieldWidth = 4000;
        f.fieldHeight = 2000;
        f.LayOutCells();
        for (int32_t i = 0; i < TKesh_Fight::FighterCount; ++i) {
            Human& h = f.fighters[static_cast<size_t>(i)];
            h.inUse = h.present = 1;
            h.id = h.kind = 1001 + i;
            h.camp = static_cast<uint8_t>(1 + i % 2);
            h.row = static_cast<uint8_t>(i % 100);
            h.column = static_cast<uint8_t>(i / 3);
            h.companionCode = 1;
            h.companionStrength = 5;
        }
        for (int32_t n = 0; n < TKesh_Fight::UnitCount; ++n) {
            Human& u = f.units[static_cast<size_t>(n)];
            u.inUse = u.present = 1;
            u.defeated = 1;  // counters only: the unit step passes them by
            u.kind = 60991;
            u.row = static_cast<uint8_t>(n % 100);
            u.column = static_cast<uint8_t>(100 + n / 3);
        }
        f.UpdateUnitCounts();
        f.MergeUnitTables();
        return f;
    }();
    return fight;
}

// Every counter running again, as the messages between ticks would start them.
void Restart(TKesh_Fight& f) {
    for (auto* table : {&f.fighters, &f.units})
        for (Human& h : *table) {
            h.damageTrailCounter = h.captionCounter = h.hitTextCounter = 1;
            h.risingCounters = {1, 1, 1, 1};
            h.floatCounters = {1, 1, 1, 1};
            h.stanceCounter = 1;
        }
}

void Ours(benchmark::State& state) {
    TKesh_Fight& f = Battle();
    for (auto _ : state) {
        state.PauseTiming();
        Restart(f);
        state.ResumeTiming();
        f.UpdateTick();
        benchmark::ClobberMemory();
    }
}

void Floor(benchmark::State& state) {
    TKesh_Fight& f = Battle();
    for (auto _ : state) {
        state.PauseTiming();
        Restart(f);
        state.ResumeTiming();
        for (auto* table : {&f.fighters, &f.units})
            for (Human& h : *table) {
                h.damageTrail[1] = h.damageTrail[0];
                h.damageTrail[0] = h.pendingDamage;
                ++h.damageTrailCounter;
                ++h.captionCounter;
                ++h.hitTextCounter;
                h.hitTextY -= 4;
                for (uint8_t& c : h.risingCounters) ++c;
                for (uint8_t& c : h.floatCounters) ++c;
            }
        f.MergeUnitTables();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Ours)->Name("tick/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor)->Name("tick/floor")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
