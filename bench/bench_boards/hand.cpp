// Whether the own hand and its drawn tile win: the table's depth-first split beside the count-based
// check, the same question over the same mix of hands (a third winning, the rest drawn from a narrow
// slice of the wall, as a table sees them after draws and discards). `hand/scored` is the whole win
// check a table runs before it offers the win (the split with the fans and tai), which has no pair.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "games/tablegames/mj_score.h"
#include "support/mahjong_oracle.h"

namespace {

std::vector<MahjongHandView> HandMix() {
    std::mt19937 random(1217);
    std::vector<uint8_t> wall;
    for (int t = 1; t <= 37; ++t)
        if (t % 10 != 0)
            for (int k = 0; k < 4; ++k) wall.push_back(static_cast<uint8_t>(t));
    std::vector<MahjongHandView> views;
    while (views.size() < 512) {
        const size_t from = random() % (wall.size() - 36);
        std::vector<uint8_t> pool(wall.begin() + static_cast<std::ptrdiff_t>(from),
                                  wall.begin() + static_cast<std::ptrdiff_t>(from + 36));
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<uint8_t> tiles(pool.begin(), pool.begin() + 14);
        const bool wins = mahjong_oracle::Wins(tiles.data(), tiles.size());
        // A third of the mix wins.
        if (!wins && views.size() % 3 == 0) continue;
        MahjongHandView v;
        v.drawnTile = tiles.back();
        tiles.pop_back();
        std::sort(tiles.begin(), tiles.end());
        v.hand = tiles;
        v.drawCount = 9;
        v.prevailingWind = 1;
        views.push_back(std::move(v));
    }
    return views;
}

void BM_HandOurs(benchmark::State& state) {
    const std::vector<MahjongHandView> views = HandMix();
    size_t i = 0;
    for (auto _ : state) {
        const MahjongHandView& v = views[i++ % views.size()];
        // The sorted hand with the drawn tile put in its place, as the split reads it.
        uint8_t tiles[14];
        size_t at = 0, n = 0;
        while (at < v.hand.size() && v.hand[at] <= v.drawnTile) tiles[n++] = v.hand[at++];
        tiles[n++] = v.drawnTile;
        while (at < v.hand.size()) tiles[n++] = v.hand[at++];
        MahjongGroups groups{};
        benchmark::DoNotOptimize(DecomposeMahjongHand(tiles, 14, 0, groups));
    }
}
BENCHMARK(BM_HandOurs)->Name("hand/ours");

void BM_HandScored(benchmark::State& state) {
    const std::vector<MahjongHandView> views = HandMix();
    size_t i = 0;
    for (auto _ : state) {
        const MahjongEvaluation e = EvaluateWinningHand(views[i++ % views.size()]);
        benchmark::DoNotOptimize(e.fans.tai);
    }
}
BENCHMARK(BM_HandScored)->Name("hand/scored");

void BM_HandOracle(benchmark::State& state) {
    const std::vector<MahjongHandView> views = HandMix();
    size_t i = 0;
    for (auto _ : state) {
        const MahjongHandView& v = views[i++ % views.size()];
        uint8_t tiles[14];
        std::copy(v.hand.begin(), v.hand.end(), tiles);
        tiles[13] = v.drawnTile;
        benchmark::DoNotOptimize(mahjong_oracle::Wins(tiles, 14));
    }
}
BENCHMARK(BM_HandOracle)->Name("hand/oracle");

}  // namespace
