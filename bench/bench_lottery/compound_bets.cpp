// Compound bets of the number lottery.
//   wheel/ours      two groups of 21 at k = 3 (1,768,900 groups) enumerated and written as ticket lines
//                   into 4096-line chunks by the worker's own loop (WriteLineChunks), without the queue.
//   wheel/stdperm   the same groups and lines the textbook way: std::prev_permutation over a selection
//                   mask for each group, snprintf for each line.
//   wheel/worker    the real worker thread on the same bet, drained by this thread until it is done:
//                   the chunk hand-over included.
//   inline924/ours  a full wheel of 12 numbers listed inside the click: 924 lines appended to the kit's
//                   list with the two totals rewritten after each line, as the window does (target 5 ms).
//   drain/frame     one frame's share of a worker's output (DrainLinesPerFrame lines) appended to the list,
//                   reported as a share of the 20 ms tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "events/b_num_lottery.h"
#include "events/compound_bets.h"
#include "ui/kit_listbox.h"
#include "ui/zor_menu.h"

namespace {

constexpr double TickSeconds = 0.020;

std::vector<uint8_t> GroupOne() {
    std::vector<uint8_t> v;
    for (uint8_t n = 49; n > 28; --n) v.push_back(n);
    return v;
}
std::vector<uint8_t> GroupTwo() {
    std::vector<uint8_t> v;
    for (uint8_t n = 1; n <= 21; ++n) v.push_back(n);
    return v;
}

void Wheel_ours(benchmark::State& state) {
    const ComposeBet bet = TwoGroupsBet(GroupOne(), 3, GroupTwo());
    uint64_t groups = 0;
    for (auto _ : state) {
        groups += WriteLineChunks(
            bet, TB_AddComposeNums::ChunkLines,
            [](LineChunk&& chunk) {
                benchmark::DoNotOptimize(chunk.text.data());
                return true;
            },
            [] { return true; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(groups));
}
BENCHMARK(Wheel_ours)->Name("wheel/ours")->Unit(benchmark::kMillisecond);

void Wheel_stdperm(benchmark::State& state) {
    const std::vector<uint8_t> one = GroupOne(), two = GroupTwo();
    std::string chunk;
    chunk.reserve(TB_AddComposeNums::ChunkLines * TicketLineLength);
    uint64_t groups = 0;
    for (auto _ : state) {
        std::vector<bool> maskOne(one.size(), false);
        std::fill(maskOne.begin(), maskOne.begin() + 3, true);
        do {
            uint8_t g[6];
            size_t at = 0;
            for (size_t i = 0; i < one.size(); ++i) if (maskOne[i]) g[at++] = one[i];
            std::vector<bool> maskTwo(two.size(), false);
            std::fill(maskTwo.begin(), maskTwo.begin() + 3, true);
            do {
                size_t at2 = 3;
                for (size_t i = 0; i < two.size(); ++i) if (maskTwo[i]) g[at2++] = two[i];
                char line[32];
                std::snprintf(line, sizeof line, "%02d ,%02d ,%02d ,%02d ,%02d ,%02d", g[0], g[1], g[2], g[3], g[4], g[5]);
                chunk.append(line, TicketLineLength);
                if (chunk.size() == TB_AddComposeNums::ChunkLines * TicketLineLength) {
                    benchmark::DoNotOptimize(chunk.data());
                    chunk.clear();
                }
                ++groups;
            } while (std::prev_permutation(maskTwo.begin(), maskTwo.end()));
        } while (std::prev_permutation(maskOne.begin(), maskOne.end()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(groups));
}
BENCHMARK(Wheel_stdperm)->Name("wheel/stdperm")->Unit(benchmark::kMillisecond);

void Wheel_worker(benchmark::State& state) {
    const ComposeBet bet = TwoGroupsBet(GroupOne(), 3, GroupTwo());
    uint64_t groups = 0;
    for (auto _ : state) {
        TB_AddComposeNums worker;
        worker.Fill(bet);
        worker.Start();
        size_t bytes = 0;
        while (!worker.Done()) groups += worker.Drain(1u << 20, [&](std::string_view line) { bytes += line.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<int64_t>(groups));
}
BENCHMARK(Wheel_worker)->Name("wheel/worker")->Unit(benchmark::kMillisecond)->UseRealTime();

// The kit's list in a bare window, as the ticket window holds it, with the two total labels.
struct TicketListStage {
    Tzor_Form window;
    TB_ListBox* list = new TB_ListBox(&window);
    Tzor_Form countValue, amountValue;
    void AddLine(std::string_view line) {
        list->AddLine(line);
        countValue.SetCaption(std::to_string(list->LineCount));
        amountValue.SetCaption(std::to_string(static_cast<uint64_t>(list->LineCount) * 2000));
    }
};

void Inline924_ours(benchmark::State& state) {
    TicketListStage stage;
    const std::vector<uint8_t> numbers = {12, 3, 45, 7, 19, 28, 33, 1, 40, 22, 9, 16};
    for (auto _ : state) {
        stage.list->Clear();
        const ComposeBet bet = FullWheelBet(numbers);
        stage.countValue.SetCaption(std::to_string(GroupCount(bet)));
        ForEachGroup(bet, [&](const LottoTicket& group) { stage.AddLine(TicketLine(group)); });
    }
    if (stage.list->LineCount != 924) state.SkipWithError("not 924 lines");
}
BENCHMARK(Inline924_ours)->Name("inline924/ours")->Unit(benchmark::kMicrosecond);

void DrainFrame(benchmark::State& state) {
    TicketListStage stage;
    std::vector<std::string> lines;
    ForEachGroup(TwoGroupsBet(GroupOne(), 3, GroupTwo()), [&](const LottoTicket& group) {
        if (lines.size() < TB_SelectNumForm::DrainLinesPerFrame) lines.push_back(TicketLine(group));
    });
    for (auto _ : state) {
        state.PauseTiming();
        stage.list->Clear();
        state.ResumeTiming();
        for (const std::string& line : lines) stage.list->AddLine(line);
        stage.countValue.SetCaption(std::to_string(stage.list->LineCount));
        stage.amountValue.SetCaption(std::to_string(static_cast<uint64_t>(stage.list->LineCount) * 2000));
    }
    state.counters["tick_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * TickSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DrainFrame)->Name("drain/frame")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
