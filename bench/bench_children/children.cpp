// The children's frame: 2800 walking children stepped and put into the map's draw list in depth order
// (children/ours), against the same step (the manager's own: there is no other way to walk them) and
// then the plain way to list them: the children in view gathered as one 64-bit key each (feet, x, slot:
// unique, so the order needs no stable sort), std::sort, and each added to the draw list (children/sort).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "world/children/child_manager.h"
#include "world/map_drawlist.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t Count = TDask_ChildManager::Capacity;

// A field of children spread over the view, each walking to a point 300 pixels away.
struct Field {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<TDask_ChildManager> kids;
    Field() {
        FrameTick = 10'000;
        men->ownId = 1;
        men->AddMan(1);
        men->OwnCharacter()->mapNumber = 1000;
        uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, static_cast<int32_t>((seed >> 8) & 0xFFFF); };
        for (int32_t i = 0; i < Count; ++i) {
            TDask_ChildMan& c = *kids->GetChild(kids->AddChild(100 + i));
            c.map = 1000;
            c.PlaceAt(next() % 800, next() % 600, 0);
            c.WalkTo(next() % 800, next() % 600);
        }
    }
    // Children that arrived set off again, so every frame steps walkers.
    void Restart() {
        for (int32_t i = 0; i < Count; ++i) {
            TDask_ChildMan& c = *kids->GetChild(i);
            if (c.action == TDask_ChildMan::Standing) c.WalkTo(800 - c.x, 600 - c.y);
        }
    }
};

void Ours(benchmark::State& state) {
    Field field;
    MapDrawList list;
    for (auto _ : state) {
        FrameTick += 20;
        field.kids->Update();
        list.Clear();
        field.kids->AddVisibleToDrawList(0, 0, list, 0);
        benchmark::DoNotOptimize(list.Count());
        state.PauseTiming();
        field.Restart();
        state.ResumeTiming();
    }
    state.counters["listed"] = list.Count();
}

void Sort(benchmark::State& state) {
    Field field;
    MapDrawList list;
    std::vector<uint64_t> keys;
    keys.reserve(Count);
    for (auto _ : state) {
        FrameTick += 20;
        field.kids->Update();
        list.Clear();
        keys.clear();
        // The view of AddVisibleToDrawList's kind 0 at (0, 0), on the own character's map.
        for (int32_t i = 0; i < Count; ++i) {
            const TDask_ChildMan* c = field.kids->GetChild(i);
            if (!c || c->map != 1000 || !c->onMap || c->x < -45 || c->x >= 845 || c->y < 0 || c->y >= 630) continue;
            keys.push_back(uint64_t(c->y) << 40 | uint64_t(c->x + 45) << 20 | uint64_t(i));
        }
        std::sort(keys.begin(), keys.end());
        for (const uint64_t k : keys)
            list.AddSlot(MapDrawKind::Child, int32_t(k & 0xFFFFF), int32_t(k >> 20 & 0xFFFFF) - 45, int32_t(k >> 40));
        benchmark::DoNotOptimize(list.Count());
        state.PauseTiming();
        field.Restart();
        state.ResumeTiming();
    }
    state.counters["listed"] = list.Count();
}

}  // namespace

BENCHMARK(Ours)->Name("children/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Sort)->Name("children/sort")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
