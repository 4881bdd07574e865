// The eagle climb's frame in the middle of a stage scroll (both sky pictures showing, the eagles moving
// down, the figure riding), drawn from the data kit's pictures:
//   eagle/ours  TBigEagle::Draw into the 800 x 600 screen picture: the two sky parts, the life icons, the
//               three 160 x 160 eagles clipped to the play area, the figure and the frame strips.
//   eagle/sdl   the blits that frame made, recorded once (sheet, source rectangle, point) and replayed
//               with SDL_BlitSurface from RGB565 surfaces of the same pixels with a colour key and RLE,
//               into an 800 x 600 RGB565 surface (every surface keyed, the unkeyed skies by 0).
// No font is loaded, so neither case draws text.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/big_eagle.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/big_eagle_art.h"
#include "support/mrg_writer.h"
#include "sdl_replay.h"
#include "world/games_services.h"

namespace {

TBigEagle& EagleGame() {
    static std::unique_ptr<TBigEagle> game;
    if (game) return *game;
    const auto root = std::filesystem::temp_directory_path() / "ql_bench_minigame_eagle";
    std::filesystem::remove_all(root);
    fixtures::WriteMrg(root / "pic/DaskGB2.mrg", fixtures::EagleSkyEntries());
    fixtures::WriteMrg(root / "pic/DaskGame2.mrg", fixtures::EagleSpriteEntries());
    fixtures::WriteMrg(root / "pic/DaskGame.mrg", fixtures::TrainingFrameStripEntries());
    SetRoots(root, root);
    SceneFramePic.SetSize(800, 600);
    SeedClientRandom(20261216);
    FrameTick = 2'000'000;
    game = std::make_unique<TBigEagle>(MiniGameArgs{8});
    auto play = [](TBigEagle& g, uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 20) {
            FrameTick += 20;
            g.Update({});
            g.Draw();
        }
    };
    // Onto the middle eagle, then a jump onto the top one that held still: the stage scroll begins.
    game->Eagles[0].Carries = false;
    game->Eagles[1].Carries = true;
    game->Eagles[1].X = game->Eagles[2].X = 250;
    game->ManX = 295;
    game->ManY = game->Eagles[1].Y + 10;
    game->Eagles[2].Kind = 1;
    play(*game, 20);
    game->MouseDown({});
    for (int32_t i = 0; i < 300 && !game->Advancing; ++i) play(*game, 20);
    play(*game, 1500);
    return *game;
}

void EagleOurs(benchmark::State& state) { benchsupport::DrawFrameOurs(state, EagleGame()); }

void EagleSdl(benchmark::State& state) { benchsupport::DrawFrameSdl(state, EagleGame()); }

}  // namespace

BENCHMARK(EagleOurs)->Name("eagle/ours");
BENCHMARK(EagleSdl)->Name("eagle/sdl");
