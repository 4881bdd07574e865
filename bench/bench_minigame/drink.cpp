// The drinking contest's frame in the middle of a game (the player's cup filling under the held button,
// the opponent between pours, both gauges part full), drawn from the data kit's pictures:
//   drink/ours  TVosk_DrinkWine::Draw into the 800 x 600 screen picture: the 640 x 480 background, the
//               two gauges and the cups, keyed sheets walked through their run form.
//   drink/sdl   the blits that frame made, recorded once (sheet, source rectangle, point) and replayed
//               with SDL_BlitSurface from RGB565 surfaces of the same pixels with a colour key and RLE,
//               into an 800 x 600 RGB565 surface. As in the battle frame's reference, every surface
//               carries a key (the sheet's, or 0 for the unkeyed background).
// The frame draws no text in this state, so both cases hold the same work.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/vosk_drinkwine.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/dask_number_art.h"
#include "support/drink_art.h"
#include "support/mrg_writer.h"
#include "sdl_replay.h"

namespace {

// The game at the bench's moment, made once.
TVosk_DrinkWine& Game() {
    static std::unique_ptr<TVosk_DrinkWine> game;
    if (game) return *game;
    const auto root = std::filesystem::temp_directory_path() / "ql_bench_minigame";
    std::filesystem::remove_all(root);
    fixtures::WriteMrg(root / "pic/DaskGame.mrg", fixtures::DrinkSpriteEntries());
    fixtures::WriteMrg(root / "pic/DaskGB.mrg", fixtures::DrinkBackgroundEntries());
    SetRoots(root, root);
    SceneFramePic.SetSize(800, 600);
    SeedClientRandom(20261216);
    FrameTick = 1'000'000;
    game = std::make_unique<TVosk_DrinkWine>(MiniGameArgs{1, 1, 150});
    auto play = [](TVosk_DrinkWine& g, uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) {
            FrameTick += 20;
            g.Update({});
            g.Draw();
        }
    };
    play(*game, 2100);
    game->MouseDown({});
    play(*game, 1300);
    game->MouseUp({});
    play(*game, 700);
    game->MouseDown({});
    play(*game, 900);
    return *game;
}

void DrinkOurs(benchmark::State& state) { benchsupport::DrawFrameOurs(state, Game()); }

void DrinkSdl(benchmark::State& state) { benchsupport::DrawFrameSdl(state, Game()); }

}  // namespace

BENCHMARK(DrinkOurs)->Name("drink/ours");
BENCHMARK(DrinkSdl)->Name("drink/sdl");
BENCHMARK_MAIN();
