// The own role's busiest message and question: enter_game/ours reads a message-30 body with a full bag
// (515 entries spread over the five pages, nine worn items, the stats block and tail) into a fresh
// role, packing included; enter_game/memcpy copies the same body once. count_slots/ours asks
// CountItemSlots over a full third page; count_slots/loop counts the same item numbers in a plain array.
// itemrows/ours finds the right-click row of every item number in each of the item tables;
// itemrows/std looks the same numbers up with std::lower_bound over the same ranges, sorted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "base/global.h"
#include "devserver/practice_scene.h"
#include "player/item_use_rows.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"

namespace {

const std::array<uint8_t, 5> PageKinds = {1, 10, 30, 34, 40};

void MakeItems() {
    auto& table = make<Tzor_ItemTable>();
    for (int32_t k = 0; k < 5; ++k)
        for (int32_t i = 0; i < 110; ++i) {
            const fixtures::ItemSpec s =
                fixtures::MakeItem(static_cast<uint16_t>(10000 + k * 1000 + i), "x", PageKinds[static_cast<size_t>(k)]);
            table.SetRecord(1 + k * 110 + i, fixtures::ItemRecordBytes(s));
        }
}

std::string FullBody() {
    PracticeRole r;
    for (int32_t i = 0; i < 515; ++i) r.bag.push_back({static_cast<uint16_t>(10000 + (i % 5) * 1000 + i % 110), 0, 1});
    for (auto& w : r.worn) w = {10001, 0, 1};
    return EnterWorldBagPart(r) + EnterWorldStatsPart(r);
}

void EnterGameOurs(benchmark::State& state) {
    MakeItems();
    const std::string body = FullBody();
    for (auto _ : state) {
        Tzor_Role role;
        role.ReadEnterGame(body);
        benchmark::DoNotOptimize(role.totalCount);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
    destroy<Tzor_ItemTable>();
}

void EnterGameMemcpy(benchmark::State& state) {
    const std::string body = FullBody();
    std::string copy(body.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), body.data(), body.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}

void CountSlotsOurs(benchmark::State& state) {
    MakeItems();
    Tzor_Role role;
    for (int32_t i = 0; i < 515; ++i) role.AddItem(static_cast<uint16_t>(12000 + i % 110), 0, 0, 1);
    for (auto _ : state) benchmark::DoNotOptimize(role.CountItemSlots(12005));
    destroy<Tzor_ItemTable>();
}

void CountSlotsLoop(benchmark::State& state) {
    std::array<uint16_t, 515> items{};
    for (size_t i = 0; i < items.size(); ++i) items[i] = static_cast<uint16_t>(12000 + i % 110);
    for (auto _ : state) benchmark::DoNotOptimize(std::count(items.begin(), items.end(), uint16_t{12005}));
}

constexpr IuTable ItemTables[] = {IuTable::FirstGates,  IuTable::MazeCommand,     IuTable::StageOne,
                                   IuTable::StageTwo,    IuTable::Permissions,     IuTable::StageThreeFirst,
                                   IuTable::GroupGates,  IuTable::StageThree};

void ItemRowsOurs(benchmark::State& state) {
    for (IuTable t : ItemTables) FindItemUseRow(t, 0);  // the row index is built once, before the clock
    for (auto _ : state)
        for (IuTable t : ItemTables)
            for (uint32_t item = 0; item <= 65535; ++item) benchmark::DoNotOptimize(FindItemUseRow(t, static_cast<uint16_t>(item)));
    state.SetItemsProcessed(state.iterations() * 65536 * 8);
}

struct StdRange {
    uint16_t first, last;
    const IuRow* row;
};

void ItemRowsStd(benchmark::State& state) {
    std::vector<std::vector<StdRange>> tables;
    for (IuTable t : ItemTables) {
        std::vector<StdRange> ranges;
        for (const IuRow& row : ItemUseTable(t))
            for (const ItemRange& r : row.items) ranges.push_back({r.first, r.last, &row});
        std::sort(ranges.begin(), ranges.end(), [](const StdRange& a, const StdRange& b) { return a.first < b.first; });
        tables.push_back(std::move(ranges));
    }
    for (auto _ : state)
        for (const std::vector<StdRange>& ranges : tables)
            for (uint32_t item = 0; item <= 65535; ++item) {
                auto it = std::lower_bound(ranges.begin(), ranges.end(), item,
                                           [](const StdRange& r, uint32_t v) { return r.last < v; });
                benchmark::DoNotOptimize(it != ranges.end() && it->first <= item ? it->row : nullptr);
            }
    state.SetItemsProcessed(state.iterations() * 65536 * 8);
}

}  // namespace

BENCHMARK(ItemRowsOurs)->Name("itemrows/ours");
BENCHMARK(ItemRowsStd)->Name("itemrows/std");
BENCHMARK(EnterGameOurs)->Name("enter_game/ours");
BENCHMARK(EnterGameMemcpy)->Name("enter_game/memcpy");
BENCHMARK(CountSlotsOurs)->Name("count_slots/ours");
BENCHMARK(CountSlotsLoop)->Name("count_slots/loop");
BENCHMARK_MAIN();
