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

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "features/minigames/vosk_drinkwine.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/dask_number_art.h"
#include "support/drink_art.h"
#include "support/mrg_writer.h"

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

struct Blit {
    const Tzor_MemSur* source;
    PicRect rect;
    int32_t x, y;
    bool keyed;
};

class Recorder final : public BlitObserver {
  public:
    std::vector<Blit> blits;
    void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override {
        blits.push_back({&b.source, b.rect, b.x, b.y, b.useKey});
    }
};

std::vector<Blit> RecordFrame(TVosk_DrinkWine& game) {
    Recorder recorder;
    Tzor_PlainPic::Observer = &recorder;
    game.Draw();
    Tzor_PlainPic::Observer = nullptr;
    return std::move(recorder.blits);
}

void DrinkOurs(benchmark::State& state) {
    TVosk_DrinkWine& game = Game();
    state.counters["blits"] = double(RecordFrame(game).size());
    for (auto _ : state) {
        game.Draw();
        benchmark::ClobberMemory();
    }
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DrinkSdl(benchmark::State& state) {
    TVosk_DrinkWine& game = Game();
    const std::vector<Blit> recorded = RecordFrame(game);
    std::map<std::pair<const Tzor_MemSur*, bool>, SDL_Surface*> surfaces;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 16, SDL_PIXELFORMAT_RGB565);
    struct Replay {
        SDL_Surface* surface;
        SDL_Rect from, to;
    };
    std::vector<Replay> list;
    for (const Blit& b : recorded) {
        const Tzor_MemSur& s = *b.source;
        if (!s.Pixels || s.Width <= 0 || s.Height <= 0) continue;
        const bool keyed = b.keyed && s.KeyFlag;
        auto& surface = surfaces[{b.source, keyed}];
        if (!surface) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, s.Width, s.Height, 16, SDL_PIXELFORMAT_RGB565);
            for (int32_t y = 0; y < s.Height; ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, s.Row(y), size_t(s.Width) * 2);
            SDL_SetColorKey(surface, SDL_TRUE, keyed ? s.KeyColour : 0);
            SDL_SetSurfaceRLE(surface, 1);
        }
        list.push_back({surface, {b.rect.Left, b.rect.Top, b.rect.Right - b.rect.Left, b.rect.Bottom - b.rect.Top},
                        {b.x, b.y, 0, 0}});
    }
    for (auto _ : state) {
        for (Replay& r : list) {
            SDL_Rect to = r.to;
            SDL_BlitSurface(r.surface, &r.from, target, &to);
        }
        benchmark::ClobberMemory();
    }
    state.counters["blits"] = double(list.size());
    state.counters["tick_share"] = benchmark::Counter(
        double(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (auto& [key, surface] : surfaces) SDL_FreeSurface(surface);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(DrinkOurs)->Name("drink/ours");
BENCHMARK(DrinkSdl)->Name("drink/sdl");
BENCHMARK_MAIN();
