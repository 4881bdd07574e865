// A full long-form positioned roster (250 records: 50 players on a scene of 2,800 characters, 200 units)
// through the battle message intake into emptied tables, against the same body read by the checked
// cursor into plain records.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "battle_fixture.h"
#include "battle/handlers/battle_messages.h"

namespace {

using benchbattle::Battle;

constexpr int32_t Players = 50, Units = 200, Records = Players + Units;

// The body after the type byte: the count, then the records of 26 bytes.
std::string Body() {
    // Comes to 2 + 250 * 26 = 6,502 bytes. The order and widths written here must match the reads
    // in RosterParse.
    std::string s;
    bytes::PutU16(s, Records);
    for (int32_t i = 0; i < Records; ++i) {
        const bool unit = i >= Players;
        // Players come first, taking every 50th character id, so the last is 2,450 past the first.
        // Units are numbered from 0 again.
        bytes::PutI32(s, unit ? benchbattle::UnitId(i - Players, 4321) : benchbattle::FirstPlayerId + i * 50);
        // Camp, row, column and facing, one byte each. Record 249 gets camp 2, row 59, column 69,
        // facing 1; records 200 apart share a cell.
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

struct PlainRecord {
    int32_t id = 0;
    uint8_t camp = 0, row = 0, column = 0, facing = 0;
    int32_t life = 0;
    int16_t label = 0;
    uint16_t mask = 0;
    uint8_t aboard = 0;
    int32_t owner = 0;
    uint8_t maxFlag = 0;
    int32_t maxLife = 0;
};

// Only the in-use marks are cleared; everything else in the records keeps its old value.
void Empty(TKesh_Fight& f) {
    for (Human& h : f.fighters)
        h.inUse = 0;
    for (Human& u : f.units)
        u.inUse = 0;
}

void RosterOurs(benchmark::State& state) {
    TKesh_Fight& f = Battle();
    const std::string body = Body();
    for (auto _ : state) {
        // Needed before each message, or later passes would meet the records of the pass before.
        // Its cost is part of the measured time.
        Empty(f);
        BattleHandleMessage(220, body);
        benchmark::ClobberMemory();
    }
}

void RosterParse(benchmark::State& state) {
    Battle();
    const std::string body = Body();
    std::array<PlainRecord, Records> out{};
    for (auto _ : state) {
        // Reading moves the cursor on, so each pass starts a new one at the count.
        bytes::Cursor c(body);
        const uint16_t n = c.U16();
        // The count comes from the body, so the array's size bounds the loop as well.
        for (size_t k = 0; k < n && k < out.size(); ++k) {
            PlainRecord& r = out[k];
            r.id = c.I32();
            r.camp = c.U8();
            r.row = c.U8();
            r.column = c.U8();
            r.facing = c.U8();
            r.life = c.I32();
            r.label = c.I16();
            r.mask = c.U16();
            r.aboard = c.U8();
            r.owner = c.I32();
            r.maxFlag = c.U8();
            r.maxLife = c.I32();
        }
        // Makes the records count as used, so the compiler can't drop the reads.
        benchmark::DoNotOptimize(out);
    }
}

BENCHMARK(RosterOurs)->Name("roster/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(RosterParse)->Name("roster/parse")->Unit(benchmark::kMicrosecond);

}  // namespace
