// A full long-form positioned roster (250 records: 50 players on a scene of 2,800 characters, 200
// units) applied to emptied tables, against the memory floor: the same bytes read once through the
// checked cursor into a plain array.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "handlers/battle_rosters.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t Players = 50, Units = 200, SceneMen = 2800;

// The body as the intake hands it on, without the type byte.
std::string Body() {
    std::string s;
    bytes::PutU16(s, Players + Units);
    for (int32_t i = 0; i < Players + Units; ++i) {
        const bool unit = i >= Players;
        bytes::PutI32(s, unit ? 100000000 + (i - Players) * 100000 + 4321 : 1001 + i * 50);
        s += bytes::Of({1 + i % 2, 10 + i % 200, 20 + i % 200, i % 8});
        bytes::PutI32(s, 1000);
        bytes::PutU16(s, 0);
        bytes::PutU16(s, 0x10);
        bytes::PutU8(s, 0);
        bytes::PutI32(s, 0);
        bytes::PutU8(s, 1);
        bytes::PutI32(s, 2000);
    }
    return s;
}

TKesh_Fight& Battle() {
    static TKesh_Fight& fight = []() -> TKesh_Fight& {
        auto& players = make<Tzor_PlayerManager>();
        auto& men = make<Tzor_ManManager>();
        men.ownId = 1;
        // The roster's players spread over the scene, so each lookup walks a long way.
        for (int32_t k = 0; k < SceneMen; ++k) {
            const int32_t id = 1001 + k;
            players.AddPlayer(id);
            men.AddMan(id);
        }
        return make<TKesh_Fight>();
    }();
    return fight;
}

void Empty(TKesh_Fight& f) {
    for (Human& h : f.fighters) h.inUse = 0;
    for (Human& u : f.units) u.inUse = 0;
}

void RosterOurs(benchmark::State& state) {
    TKesh_Fight& f = Battle();
    const std::string body = Body();
    for (auto _ : state) {
        Empty(f);
        BattleReadRoster(body);
        benchmark::ClobberMemory();
    }
}

void RosterRead(benchmark::State& state) {
    Battle();
    const std::string body = Body();
    std::array<int32_t, Players + Units> out{};
    for (auto _ : state) {
        bytes::Cursor c(body, 2);
        for (int32_t& v : out) {
            v = c.I32();
            c.Skip(22);
        }
        benchmark::DoNotOptimize(out);
    }
}

BENCHMARK(RosterOurs)->Name("roster220/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(RosterRead)->Name("roster220/read")->Unit(benchmark::kMicrosecond);

}  // namespace


