// A headquarters siege's building list: a list of 1,500 buildings with their first hits (240), then the
// hits that destroy them all (242), each building opening its 2 x 2 cells, through the battle message
// intake; against the same two bodies read by the checked cursor into plain records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/siege_records.h"
#include "battle_fixture.h"
#include "features/vosk_kbuildingnpc.h"
#include "battle/handlers/battle_messages.h"

namespace {

using benchbattle::Battle;

constexpr int32_t Buildings = 1500, StartHits = 30;
// Walls (no rules of their own) and key buildings with damage stages, alternating.
constexpr uint16_t WallKind = 45001, KeyKind = 45024;

uint16_t CodeOf(int32_t i) { return static_cast<uint16_t>(1 + i % 90); }

// The layout and the footprints the battle's set-up gives the buildings: 2 x 2 cells on a 50-column
// grid of 5-cell steps.
TKesh_Fight& SetUpSiege() {
    TKesh_Fight& f = Battle();
    auto* layout = find<TVosk_KBuildingNPC>();
    if (!layout) layout = &make<TVosk_KBuildingNPC>();
    layout->working.clear();
    for (int32_t i = 0; i < Buildings; ++i)
        layout->working.push_back({i % 2 ? KeyKind : WallKind, CodeOf(i), 0});
    f.setup.battleNumber = 0;
    for (int32_t i = 0; i < Buildings; ++i) {
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(i)];
        b.anchorRow = static_cast<uint16_t>(1 + 5 * (i / 50));
        b.anchorColumn = static_cast<uint16_t>(1 + 5 * (i % 50));
        b.rowCount = b.columnCount = 2;
    }
    return f;
}

std::string ListBody() {
    std::string b(1, '\1');
    for (int32_t i = 0; i < Buildings; ++i) {
        bytes::PutI32(b, SiegeIdOf(i, CodeOf(i)));
        bytes::PutU8(b, StartHits);
    }
    return b;
}

std::string HitsBody() {
    std::string b;
    for (int32_t i = 0; i < Buildings; ++i) {
        bytes::PutI32(b, SiegeIdOf(i, CodeOf(i)));
        bytes::PutU8(b, 0);
    }
    return b;
}

void SiegeOurs(benchmark::State& state) {
    TKesh_Fight& f = SetUpSiege();
    const std::string list = ListBody(), hits = HitsBody();
    for (auto _ : state) {
        f.keyBuildingsLeft = Buildings / 2;
        BattleHandleMessage(240, list);
        BattleHandleMessage(242, hits);
        benchmark::ClobberMemory();
    }
    if (f.keyBuildingsLeft != 0) state.SkipWithError("the hits did not destroy every key building");
    benchmark::DoNotOptimize(f.siegeBuildings[0].state);
}

struct PlainHits {
    int32_t id = 0;
    uint8_t hits = 0;
};

void SiegeParse(benchmark::State& state) {
    const std::string list = ListBody(), hits = HitsBody();
    std::vector<PlainHits> listed, hit;
    listed.reserve(Buildings);
    hit.reserve(Buildings);
    uint8_t camp = 0;
    for (auto _ : state) {
        listed.clear();
        hit.clear();
        bytes::Cursor l(list);
        camp = l.U8();
        for (size_t k = 0; k < list.size() / 5; ++k) {
            PlainHits p;
            p.id = l.I32();
            p.hits = l.U8();
            listed.push_back(p);
        }
        bytes::Cursor h(hits);
        for (size_t k = 0; k < hits.size() / 5; ++k) {
            PlainHits p;
            p.id = h.I32();
            p.hits = h.U8();
            hit.push_back(p);
        }
        benchmark::DoNotOptimize(listed.data());
        benchmark::DoNotOptimize(hit.data());
        benchmark::DoNotOptimize(camp);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(SiegeOurs)->Name("siege/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(SiegeParse)->Name("siege/parse")->Unit(benchmark::kMicrosecond);

}  // namespace
