// The falling-ball duel's heaviest step: a full well's cascade, searched and settled until nothing more
// vanishes. The well starts full of 2 x 2 blocks whose colours shift from row pair to row pair, so every
// vanishing drops columns into new groups:
//   cascade/ours      Tfyx_MagicBall::CascadeCheck over and over until the well is still (the game's own
//                     search: a fixed queue inside the game object).
//   cascade/stdqueue  the same breadth-first search, the same counting, vanishing and settling, with its
//                     queue a std::queue and the queued cells kept in a std::vector, as a straightforward
//                     version would.
// Both reset the two wells from the same saved board every iteration and report the vanishings.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <queue>
#include <utility>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/fyx_magicball.h"
#include "media/zor_graph.h"
#include "sdl_replay.h"

namespace {

using Board = decltype(Tfyx_MagicBall::Wells);

Tfyx_MagicBall& CascadeGame() {
    static std::unique_ptr<Tfyx_MagicBall> game;
    if (game) return *game;
    SeedClientRandom(20261217);
    FrameTick = 1'000'000;
    game = std::make_unique<Tfyx_MagicBall>(MiniGameArgs{20, 0, 1});
    return *game;
}

const Board& FullWell() {
    static const Board board = [] {
        Board b = CascadeGame().Wells;
        for (int32_t r = 0; r < Tfyx_MagicBall::Rows; ++r)
            for (int32_t c = 0; c < Tfyx_MagicBall::Columns; ++c) {
                Tfyx_Ball& ball = b[0][size_t(r)][size_t(c)];
                ball.Colour = static_cast<uint8_t>(1 + (r / 2 * 3 + c / 2) % 7);
                ball.Filled = ball.Shown = 1;
                ball.Look = 1;
            }
        return b;
    }();
    return board;
}

// The reference search: the game's rules with standard containers.
bool StdQueueSearch(Tfyx_MagicBall& g, int32_t w, int32_t r0, int32_t c0) {
    std::queue<std::pair<int32_t, int32_t>> queue;
    std::vector<std::pair<int32_t, int32_t>> queued;
    queue.push({r0, c0});
    queued.push_back({r0, c0});
    int32_t n = 1;
    while (!queue.empty()) {
        const auto [r, c] = queue.front();
        Tfyx_Ball& cell = g.Cell(w, r, c);
        if (cell.Colour != Tfyx_MagicBall::StoneColour) {
            const std::pair<int32_t, int32_t> around[4] = {{r, c - 1}, {r, c + 1}, {r - 1, c}, {r + 1, c}};
            const bool allowed[4] = {c > 0, c < 7, r > 1, r < 14};
            for (int32_t i = 0; i < 4; ++i) {
                if (!allowed[i]) continue;
                Tfyx_Ball& nb = g.Cell(w, around[i].first, around[i].second);
                if (!nb.Holds() || !nb.Unvisited || nb.Colour != cell.Colour) continue;
                if (queued.size() >= size_t(Tfyx_MagicBall::QueueCapacity)) continue;
                cell.Look = nb.Look = 3;
                queue.push(around[i]);
                queued.push_back(around[i]);
                ++n;
            }
        }
        cell.Unvisited = 0;
        queue.pop();
    }
    for (auto [r, c] : queued) g.Cell(w, r, c).Unvisited = 1;
    if (n < 4) return false;
    std::array<bool, 8> hit{};
    for (auto [r, c] : queued) {
        Tfyx_Ball& b = g.Cell(w, r, c);
        if (!b.Holds() || b.Look != 3) continue;
        b.Filled = b.Shown = 0;
        hit[size_t(c)] = true;
    }
    for (int32_t c = 0; c < 8; ++c) {
        if (!hit[size_t(c)]) continue;
        std::vector<Tfyx_Ball> kept;
        for (int32_t r = 14; r >= 0; --r)
            if (g.Cell(w, r, c).Holds()) kept.push_back(g.Cell(w, r, c));
        for (int32_t r = 14, k = 0; r >= 0; --r, ++k) {
            if (size_t(k) < kept.size()) {
                g.Cell(w, r, c) = kept[size_t(k)];
            } else {
                Tfyx_Ball& b = g.Cell(w, r, c);
                b.Filled = b.Shown = 0;
                b.Look = 2;
            }
        }
    }
    if (n > 5)
        for (int32_t left = n; left > 0; left -= 8) g.PushStones(1 - w, std::min(left, 8));
    g.Score[size_t(w)] += n == 4 ? 300 : n == 5 ? 500 : 3 * n / 2;
    return true;
}

void CascadeOurs(benchmark::State& state) {
    Tfyx_MagicBall& g = CascadeGame();
    int64_t rounds = 0;
    for (auto _ : state) {
        g.Wells = FullWell();
        g.WellState[0] = 2;
        while (g.WellState[0] == 2) {
            g.CascadeCheck(0, FrameTick);
            ++rounds;
        }
        benchmark::DoNotOptimize(g.Wells);
    }
    state.counters["rounds"] = double(rounds) / double(state.iterations());
}

void CascadeStdQueue(benchmark::State& state) {
    Tfyx_MagicBall& g = CascadeGame();
    int64_t rounds = 0;
    for (auto _ : state) {
        g.Wells = FullWell();
        bool again = true;
        while (again) {
            again = false;
            ++rounds;
            for (int32_t c = 0; c < 8 && !again; ++c)
                for (int32_t r = 0; r < 15 && !again; ++r) {
                    const Tfyx_Ball& b = g.Cell(0, r, c);
                    if (b.Holds() && b.Colour != Tfyx_MagicBall::StoneColour) again = StdQueueSearch(g, 0, r, c);
                }
        }
        benchmark::DoNotOptimize(g.Wells);
    }
    state.counters["rounds"] = double(rounds) / double(state.iterations());
}

}  // namespace

BENCHMARK(CascadeOurs)->Name("cascade/ours");
BENCHMARK(CascadeStdQueue)->Name("cascade/stdqueue");
