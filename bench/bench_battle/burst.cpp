// A burst of 1,000 mixed battle messages in one tick (walks 211, life values 216, status values 225,
// positions 227) through the battle message intake in a battle of 50 fighters and 200 units, against the
// same bodies read by the checked cursor into plain records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "battle_fixture.h"
#include "battle/handlers/battle_messages.h"

namespace {

using benchbattle::Battle;

// Messages is a multiple of the four kinds, so a burst holds 250 of each. A life list takes 1 + 4
// * 8 = 33 bytes and a status list 4 * 7 = 28.
constexpr int32_t Fighters = 50, Units = 200, Messages = 1000, ListRecords = 4;
constexpr int32_t UnitKind = 4321;

// Slot 0 is the own role with id 1. Other slots count on from 1001, so slot 1 is 1002 and slot 49
// is 1050.
int32_t FighterId(int32_t slot) {
    return slot == 0 ? benchbattle::OwnId : benchbattle::FirstPlayerId + slot;
}

// The battle as a battle set-up leaves it: every combatant on its cell with life, an open field whose
// cells know their screen points.
TKesh_Fight& SetUpBattle() {
    // Battle() hands back the same battle while its tag matches, so the slots are cleared first
    // and no earlier run's values stay in them.
    TKesh_Fight& f = Battle();
    for (Human& h : f.fighters)
        h = Human{};
    for (Human& u : f.units)
        u = Human{};
    f.highestCell = TKesh_Fight::HighestCell;
    f.highestCamp = 2;
    for (int32_t r = 0; r <= TKesh_Fight::HighestCell; ++r)
        for (int32_t c = 0; c <= TKesh_Fight::HighestCell; ++c) {
            f.Deploy(r, c)->usable = 1;
            BattleCell& cell = f.Cell(r, c);
            // One column further moves the point 48 right and 16 down, one row further 48 left and
            // 16 down: row 20, column 30 lands on (6480, 800).
            cell.screenX = 6000 + 48 * c - 48 * r;
            cell.screenY = 16 * c + 16 * r;
        }
    for (int32_t k = 0; k < Fighters; ++k) {
        Human& h = f.fighters[static_cast<size_t>(k)];
        h.inUse = 1;
        h.id = h.kind = FighterId(k);
        h.camp = static_cast<uint8_t>(1 + k % 2);
        h.life = h.maxLife = 1000;
        // Fighters fill rows 20 to 69 of column 30. The units below start at column 60, so no two
        // combatants share a start cell.
        h.row = static_cast<uint8_t>(20 + k);
        h.column = 30;
        h.moveRange = 5;
        f.AddFootprint(h.row, h.column, 0, h.camp, 0);
    }
    for (int32_t k = 0; k < Units; ++k) {
        Human& u = f.units[static_cast<size_t>(k)];
        u.inUse = 1;
        u.kind = UnitKind;
        // The id carries the slot above the kind: slot 3 gives 100,304,321. Burst builds its ids
        // with the same call, so they match these units.
        u.id = benchbattle::UnitId(k, UnitKind);
        u.camp = 2;
        u.life = u.maxLife = 1000;
        u.row = static_cast<uint8_t>(20 + k % 100);
        u.column = static_cast<uint8_t>(60 + k / 100);
        f.AddFootprint(u.row, u.column, 0, u.camp, 0);
    }
    f.UpdateUnitCounts();
    f.MergeUnitTables();
    return f;
}

// Builds the messages by arithmetic on the index alone, with no random numbers, so both cases work
// on identical bodies in the same order.
std::vector<std::pair<uint8_t, std::string>> Burst() {
    std::vector<std::pair<uint8_t, std::string>> out;
    for (int32_t k = 0; k < Messages; ++k) {
        const int32_t n = k / 4;
        std::string b;
        switch (k % 4) {
        case 0: {  // a fighter other than the own one walks, within its move range around its start cell
            const int32_t slot = 1 + n % (Fighters - 1);
            bytes::PutI32(b, FighterId(slot));
            // The row is the slot's start row -1 to +1, the column 30 -2 to +2: n = 3 gives slot
            // 4, row 23, column 29. Four id bytes and these three make the 7-byte form that
            // BurstParse checks for.
            b += bytes::Of({20 + slot + (n % 3) - 1, 30 + (n * 7) % 5 - 2, 0});
            out.emplace_back(211, b);
            break;
        }
        case 1:  // life values of fighters and units, kept above 0
            b.push_back(0);
            for (int32_t r = 0; r < ListRecords; ++r) {
                // Even records name fighters, the own one included, and odd records units: n = 0
                // gives fighter 0, unit 1, fighter 2, unit 3.
                bytes::PutI32(b, r % 2 ? benchbattle::UnitId((n + r) % Units, UnitKind)
                                       : FighterId((n + r) % Fighters));
                bytes::PutI32(b, 900 + (n + r) % 100);
            }
            out.emplace_back(216, b);
            break;
        case 2:  // status values of fighters and units
            for (int32_t r = 0; r < ListRecords; ++r) {
                bytes::PutI32(b, r % 2 ? benchbattle::UnitId((n + r) % Units, UnitKind)
                                       : FighterId((n + r) % Fighters));
                // Types run from 1 to 27 and start over: n + r = 27 gives 1 again.
                bytes::PutU8(b, static_cast<uint8_t>(1 + (n + r) % 27));
                bytes::PutU16(b, static_cast<uint16_t>(30000 + (n + r) % 3));
            }
            out.emplace_back(225, b);
            break;
        default:  // a unit takes a new cell and facing
            bytes::PutI32(b, benchbattle::UnitId(n % Units, UnitKind));
            // Rows stay in 20 to 119, columns in 60 to 159 and facings in 0 to 7, so each fits its
            // byte: n = 30 gives row 70, column 150, facing 6.
            b += bytes::Of({20 + (n * 5) % 100, 60 + (n * 3) % 100, n % 8});
            out.emplace_back(227, b);
            break;
        }
    }
    return out;
}

// The intake is passed no battle. It reaches the global one, which therefore has to be set up
// before the loop; that and building the burst stay untimed.
void BurstOurs(benchmark::State& state) {
    TKesh_Fight& f = SetUpBattle();
    const auto burst = Burst();
    for (auto _ : state) {
        for (const auto& [type, body] : burst)
            BattleHandleMessage(type, body);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(f.units[0].row);
}

// What the four messages carry, as plain records.
struct PlainWalk {
    int32_t id = 0;
    uint8_t row = 0, column = 0, style = 0;
};
struct PlainValue {
    int32_t id = 0, value = 0;
};
struct PlainStatus {
    int32_t id = 0;
    uint8_t type = 0;
    uint16_t field = 0;
};
struct PlainPosition {
    int32_t id = 0;
    uint8_t row = 0, column = 0, facing = 0;
};

void BurstParse(benchmark::State& state) {
    const auto burst = Burst();
    std::vector<PlainWalk> walks;
    std::vector<PlainValue> values;
    std::vector<PlainStatus> statuses;
    std::vector<PlainPosition> positions;
    // Room for more than a burst can hold, and clear() keeps the capacity, so no allocation falls
    // into the timed loop.
    walks.reserve(Messages);
    values.reserve(Messages * ListRecords);
    statuses.reserve(Messages * ListRecords);
    positions.reserve(Messages);
    for (auto _ : state) {
        walks.clear();
        values.clear();
        statuses.clear();
        positions.clear();
        for (const auto& [type, body] : burst) {
            bytes::Cursor c(body);
            switch (type) {
            case 211: {
                PlainWalk w;
                w.id = c.I32();
                w.row = c.U8();
                w.column = c.U8();
                if (body.size() == 7) w.style = c.U8();
                walks.push_back(w);
                break;
            }
            case 216:
                c.Skip(1);
                // The record count comes from the body's length: (33 - 1) / 8 = 4. A braced list
                // is evaluated left to right, so the id is read before the value.
                for (size_t k = 0; k < (body.size() - 1) / 8; ++k)
                    values.push_back({c.I32(), c.I32()});
                break;
            case 225:
                for (size_t k = 0; k < body.size() / 7; ++k) {
                    PlainStatus s;
                    s.id = c.I32();
                    s.type = c.U8();
                    s.field = c.U16();
                    statuses.push_back(s);
                }
                break;
            default: {
                PlainPosition p;
                p.id = c.I32();
                p.row = c.U8();
                p.column = c.U8();
                p.facing = c.U8();
                positions.push_back(p);
                break;
            }
            }
        }
        // Nothing else reads the records; without these calls the compiler could drop the stores
        // being measured.
        benchmark::DoNotOptimize(walks.data());
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(statuses.data());
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
}

// One iteration is the whole burst of 1,000 messages, so a result in microseconds is also the mean
// nanoseconds per message.
BENCHMARK(BurstOurs)->Name("burst/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BurstParse)->Name("burst/parse")->Unit(benchmark::kMicrosecond);

}  // namespace
