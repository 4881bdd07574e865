// The shark race's heaviest frame: five sharks racing on the branch water (the strip's two copies, the
// sharks cut at the edges, the branches drifting), drawn from the data kit's pictures:
//   sharkrace/ours  TBolk_SharkRace::Draw into the 800 x 600 screen picture.
//   sharkrace/sdl   the blits that frame made, recorded once and replayed with SDL_BlitSurface from
//                   RGB565 surfaces of the same pixels with a colour key and RLE.
// No font is loaded, so neither case draws the ranks or the status line.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <bit>
#include <filesystem>
#include <memory>
#include <string>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/bolk_sharkrace.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "sdl_replay.h"
#include "support/mrg_writer.h"
#include "support/shark_game_art.h"

namespace {

TBolk_SharkRace& RaceGame() {
    static std::unique_ptr<TBolk_SharkRace> race;
    if (race) return *race;
    const auto root = std::filesystem::temp_directory_path() / "ql_bench_minigame_sharkrace";
    std::filesystem::remove_all(root);
    fixtures::WriteMrg(root / "pic/BolkGame.mrg", fixtures::SharkGameEntries());
    SetRoots(root, root);
    SceneFramePic.SetSize(800, 600);
    SeedClientRandom(20261217);
    FrameTick = 3'000'000;
    race = std::make_unique<TBolk_SharkRace>();
    // Five entrants, every section on the branch water.
    std::string setUp = bytes::Of({1, 1, 1});
    for (int32_t i = 0; i < 5; ++i) {
        bytes::PutU8(setUp, static_cast<uint8_t>(i + 1));
        bytes::PutI32(setUp, 100 + i);
        bytes::PutU8(setUp, static_cast<uint8_t>(i % 4 + 1));
        bytes::PutI64(setUp, std::bit_cast<int64_t>(50.0 + i));
    }
    race->HandleMessage(28, setUp);
    for (int32_t step = 0; step < 40; ++step) {
        std::string positions;
        for (int32_t i = 0; i < 5; ++i) {
            bytes::PutI32(positions, 100 + i);
            bytes::PutI64(positions, std::bit_cast<int64_t>(50.0 + i));
            bytes::PutU8(positions, 1);
            bytes::PutU16(positions, static_cast<uint16_t>(step * 10 + i * 25));
        }
        race->HandleMessage(32, positions);
        for (int32_t f = 0; f < 15; ++f) {
            FrameTick += 20;
            race->Update();
            race->Draw();
        }
    }
    return *race;
}

void SharkRaceOurs(benchmark::State& state) { benchsupport::DrawFrameOurs(state, RaceGame()); }

void SharkRaceSdl(benchmark::State& state) { benchsupport::DrawFrameSdl(state, RaceGame()); }

}  // namespace

BENCHMARK(SharkRaceOurs)->Name("sharkrace/ours");
BENCHMARK(SharkRaceSdl)->Name("sharkrace/sdl");
