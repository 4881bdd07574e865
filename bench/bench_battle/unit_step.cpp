// One battle sub-tick of unit steps at the cap of 250 combatants, 50 fighters and 200 units, against the
// memory floor: every combatant record and each unit's neighbour cells read once. The units are of the
// one kind that acts in every sub-tick of its battle mode, so each of them takes the whole step (target
// scan over all 250 combatants, attack set-up or walk); their gauges are refilled before every sub-tick.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/global.h"
#include "battle_fixture.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "battle/unit_step.h"

namespace {

constexpr int32_t Fighters = 50, Units = 200;

// The program's one global battle, set up for this case; made again when another case put its own in
// its place.
TKesh_Fight& Battle() {
    if (TKesh_Fight* f = find<TKesh_Fight>(); f && f->setup.extra == benchbattle::UnitStepTag) return *f;
    TKesh_Fight& f = make<TKesh_Fight>();
    f.setup.extra = benchbattle::UnitStepTag;
    f.battleKind = 29;
    f.computingClient = true;
    f.random = WireRandom(7);
    for (int32_t i = 0; i < Fighters; ++i) {
        Human& h = f.fighters[static_cast<size_t>(i)];
        h.inUse = h.present = 1;
        h.id = h.kind = 1001 + i;
        h.life = h.maxLife = 1000;
        h.camp = 1;
        h.row = static_cast<uint8_t>(20 + (i * 7) % 200);
        h.column = static_cast<uint8_t>(20 + (i * 13) % 200);
    }
    for (int32_t n = 0; n < Units; ++n) {
        Human& u = f.units[static_cast<size_t>(n)];
        u.inUse = u.present = 1;
        u.kind = 60991;
        u.id = 100000001 + n;
        u.life = u.maxLife = 1000;
        u.camp = 2;
        u.row = static_cast<uint8_t>(20 + (n * 11) % 200);
        u.column = static_cast<uint8_t>(20 + (n * 17) % 200);
        u.moveRange = 3;
        BattleSetUnitBehaviour(f, n);
        u.behaviour = f.behaviourProfiles[static_cast<size_t>(n)];
    }
    f.UpdateUnitCounts();
    f.MergeUnitTables();
    return f;
}

// What the tick does between sub-ticks: the gauges full again, the actions over.
void Refill(TKesh_Fight& f) {
    for (int32_t n = 0; n < Units; ++n) {
        Human& u = f.units[static_cast<size_t>(n)];
        u.gauge = 35;
        u.actionState = 0;
    }
}

void Ours(benchmark::State& state) {
    TKesh_Fight& f = Battle();
    for (auto _ : state) {
        Refill(f);
        const BattleCandidates candidates(f);
        for (int32_t n = 0; n < f.usedUnits; ++n) BattleUnitStep(f, n, candidates);
        benchmark::ClobberMemory();
    }
}

void Touch(benchmark::State& state) {
    TKesh_Fight& f = Battle();
    for (auto _ : state) {
        Refill(f);
        int64_t sum = 0;
        for (int32_t i = 0; i < Fighters + Units; ++i) {
            const Human& m = f.merged[static_cast<size_t>(i)];
            sum += m.row + m.column + m.camp + m.life + m.present + m.defeated + m.carried;
        }
        for (int32_t n = 0; n < Units; ++n) {
            const Human& u = f.units[static_cast<size_t>(n)];
            sum += u.gauge + u.kind + u.behaviour[0];
            for (int32_t dr = -1; dr <= 1; ++dr)
                for (int32_t dc = -1; dc <= 1; ++dc)
                    sum += f.Cell(u.row + dr, u.column + dc).totalOccupancy;
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(Ours)->Name("unitstep/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Touch)->Name("unitstep/touch")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
